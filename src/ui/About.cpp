/*
 * Builds the about box, a fixed text above an OK button that closes the dialog as accepted.
 */
#include "ui/About.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    // Decoded as Latin-1, where the byte \xDF is one complete character; taken as UTF-8 it would
    // be an invalid sequence.
    auto* text = new QLabel(QString::fromLatin1("Corvane v1.9b - 20130116\xDF\n\n"
                                                "A serial-port console for boards, modems,\n"
                                                "instruments and DMX nodes."),
                            this);
    text->setObjectName(QStringLiteral("ProductName"));
    text->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setAccessibleName(QStringLiteral("OK"));
    // As the default button it also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

} // namespace corvane
