/*
 * Builds a fixed-size dialog with one scaled picture and a close button, then fills it from a
 * picture list on request. The constructor only lays out the widgets, so laden has to return true
 * before the dialog is shown. A click on the picture or the button rejects it.
 */
#include "mainwindow/frmvorschau.h"

#include "frame/einstellungswerte.h"
#include "mainwindow/bildbereich.h"
#include "platform/anwendung.h"
#include "platform/bitmap.h"
#include "platform/fehler.h"
#include "platform/twips.h"
#include "widgets/bildfeld.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"

#include <QDir>
#include <QPushButton>

Frmvorschau::Frmvorschau(QWidget* parent)
    : QDialog(parent), m_img1(new Bildfeld(this)),
      m_cmdschliessen(new QPushButton(QStringLiteral("&Schließen"), this)) {
    setObjectName(QStringLiteral("frmvorschau"));
    setFixedSize(twips::pixel(9795), twips::pixel(7830));
    m_img1->setObjectName(QStringLiteral("img1"));
    m_img1->setGeometry(twips::rechteck(60, 60, 9705, 7305));
    m_img1->setScaledContents(true);
    m_cmdschliessen->setObjectName(QStringLiteral("cmdschliessen"));
    // In twips the button ends at 8070 + 1695 = 9765, flush with the picture's right edge at 60 +
    // 9705.
    m_cmdschliessen->setGeometry(twips::rechteck(8070, 7440, 1695, 375));
    connect(m_img1, &Bildfeld::clicked, this, &QDialog::reject);
    connect(m_cmdschliessen, &QPushButton::clicked, this, &QDialog::reject);
}

bool Frmvorschau::laden(const Bildbereich& bilder, int position) {
    // Declared outside the try so the handler can name the file; still empty if the texts fail
    // first.
    QString datei;
    try {
        formulartexteladen(this);
        formularzentrieren(this);
        // Positions count from 1: with three pictures, 1 to 3 pass, while 0 and 4 return false
        // without a log line.
        if (bilder.bilderanzahl() <= 0 || position < 1 || position > bilder.bilderanzahl())
            return false;
        datei = anwendung::pfad(einstellungen.bildpfad, bilder.bilddateiname(position).trimmed());
        m_img1->setBild(bitmapLaden(datei));
        return true;
    } catch (const Fehler& fehler) {
        // A picture that cannot be read opens no preview; the event log names it and the cause.
        fehlerProtokollieren(QStringLiteral("Vorschau nicht geöffnet: %1 (%2)")
                                 .arg(QDir::toNativeSeparators(datei), fehler.beschreibung()));
        return false;
    }
}

#include "moc_frmvorschau.cpp"
