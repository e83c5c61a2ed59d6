/*
 * Collects a search text and a case choice and leaves the searching to whoever handles its find
 * signal. The signal carries the text alone, so a handler that cares about letter case has to ask
 * caseSensitivity() when it runs.
 */
#include "widgets/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    label->setBuddy(m_text);
    auto* next = new QPushButton(QStringLiteral("&Find Next"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    // As the default button it is also pressed by Enter in the text field. Nothing here accepts or
    // closes the dialog, so the search can be repeated.
    next->setDefault(true);
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_matchCase->setChecked(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(next, 0, 2);
    grid->addWidget(m_matchCase, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(next, &QPushButton::clicked, this, [this] { emit find(m_text->text()); });
}

QString FindDialog::findText() const {
    return m_text->text();
}

Qt::CaseSensitivity FindDialog::caseSensitivity() const {
    return m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace corvane
