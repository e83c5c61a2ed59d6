#pragma once

#include <QLabel>

namespace corvane {

// A label that shows a state or a count (a status bar panel, a counter). Screen readers read what
// it is together with what it says ("Connection: Connected"), and what it is alone while it is
// empty; they are told whenever the text changes.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& description, QWidget* parent = nullptr);

    // The name screen readers read for the current text.
    QString spokenName() const;
};

} // namespace corvane
