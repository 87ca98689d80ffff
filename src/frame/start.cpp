#include "frame/start.h"

#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The start's texts about kelon.mdb, in the language of the last run: the box and the event log
// say the same.
QString datenbanktext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("frmstart"), QStringLiteral("kelonmdb"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}
} // namespace

void kontrollevorlage() {
    if (dateivorhanden(anwendung::programmordner(), QStringLiteral("kelon.neu"))) return;
    meldung::MsgBox(QStringLiteral("'kelon.neu' ") + textladen({}, {}, {}), meldung::Critical,
                    sprache.titelbedienungsfehler);
    programmbeenden();
}

void hauptdatenbankPruefen() {
    const QString datei = anwendung::pfad(anwendung::programmordner(), QStringLiteral("kelon.mdb"));
    const QFileInfo info(datei);
    if (!info.exists()) return;
    const QString name = QDir::toNativeSeparators(datei);
    if (info.size() == 0 && QFileInfo(datei + QStringLiteral("-wal")).size() == 0) {
        const QString text = datenbanktext("leer", "Die Datenbank '%1' ist leer (0 Bytes). Sie "
                                                   "wird aus der Vorlage 'kelon.neu' neu angelegt.")
                                 .arg(name);
        QFile::remove(datei + QStringLiteral("-shm"));
        if (!QFile::remove(datei))
            throw Fehler(
                fehlernummer::zugriffVerweigert,
                QStringLiteral("Die leere Datenbank '%1' kann nicht entfernt werden").arg(name));
        schritt([&] { protokollschreiben(text); });
        meldung::MsgBox(text, meldung::Exclamation, anwendung::titel);
        return;
    }
    // At a million weighings the quick check of every page takes some 20 s: the start waits for
    // it no longer than this, and a backup checks the whole file.
    constexpr int fristMs = 3000;
    const datenbankdatei::Startbefund pruefung =
        datenbankdatei::vorDemOeffnenPruefen(datei, fristMs);
    if (!pruefung.vollstaendig) {
        schritt([&] {
            protokollschreiben(datenbanktext("abgebrochen",
                                             "Startprüfung der Datenbank '%1' nach %2 s ohne "
                                             "Befund beendet, nicht bis zum Ende der Datei")
                                   .arg(name)
                                   .arg(fristMs / 1000));
        });
    }
    const QString befund = pruefung.befund;
    if (befund.isEmpty()) return;
    schritt([&] {
        protokollschreiben(datenbanktext("beschaedigt", "Die Datenbank '%1' ist beschädigt: %2")
                               .arg(name, befund));
    });
    const QString einstellungsknopf =
        textladen(QStringLiteral("haupt"), QStringLiteral("cmdeinstellungen"),
                  QStringLiteral("caption"), QStringLiteral("Einstellungen"));
    const int antwort = meldung::MsgBox(
        datenbanktext("frage", "Die Datenbank '%1' ist beschädigt (%2).\n\nWenn das Programm "
                               "trotzdem startet, schreibt es in die beschädigte Datei. Stellen "
                               "Sie dann über \"%3\" die letzte Sicherung wieder her.\n\n"
                               "Trotzdem starten?")
            .arg(name, befund, einstellungsknopf),
        meldung::YesNo | meldung::Critical | meldung::DefaultButton2, anwendung::titel);
    if (antwort != meldung::Yes) programmbeenden();
}

void programmbeenden(int code) {
    // Nothing may keep the program from ending here: every failure is passed over.
    QFile status(anwendung::pfad(programm.programmpfad, QStringLiteral("Status.dat")));
    if (status.open(QIODevice::WriteOnly | QIODevice::Truncate)) status.write("0\r\n");
    status.close();
    try {
        db::alleSchliessen();
    } catch (...) {
    }
    anwendung::sofortBeenden(code);
}
