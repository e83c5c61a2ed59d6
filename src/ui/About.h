#pragma once

#include <QDialog>

namespace corvane {

// The about box, shown modally.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace corvane
