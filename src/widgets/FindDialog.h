#pragma once

#include <QDialog>

class QLineEdit;

// A modeless find dialog: each "Find Next" asks its owner for the next match of the text.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);
    QString findText() const;

signals:
    void find(const QString& text);

private:
    QLineEdit* m_text;
};
