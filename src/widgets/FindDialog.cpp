#include "FindDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("Find what:"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setAccessibleName(QStringLiteral("Find what"));
    row->addWidget(m_text, 1);
    auto* next = new QPushButton(QStringLiteral("Find Next"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    next->setDefault(true);
    row->addWidget(next);
    connect(next, &QPushButton::clicked, this, [this] { emit find(m_text->text()); });
}

QString FindDialog::findText() const {
    return m_text->text();
}
