#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace corvane {

// A short, static guide to the keys and the macro language.
class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);

private:
    QPlainTextEdit* HelpMemo = nullptr;
};

} // namespace corvane
