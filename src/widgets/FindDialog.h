#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace corvane {

// A modeless find dialog: each "Find Next" asks its owner for the next match of the text.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);
    QString findText() const;
    // "Match case", ticked at first: letter case must match unless the user says otherwise.
    Qt::CaseSensitivity caseSensitivity() const;

signals:
    void find(const QString& text);

private:
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
};

} // namespace corvane
