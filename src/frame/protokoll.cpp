#include "frame/protokoll.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/uhr.h"

#include <QDir>
#include <QFile>

namespace {
// A runtime error that a handler's wrapper caught goes to the event log as well.
const bool laufzeitfehlerImProtokoll = (ereignis::setProtokoll(&protokollschreiben), true);
} // namespace

QString protokolldatei() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("kelon1.dat"));
}

void protokollschreiben(const QString& text) {
    // One reading of the clock, so that a line written at midnight keeps date and time together.
    const QDateTime zeitpunkt = uhr::jetzt();
    // A plain insert: lines are written within the scale tick.
    db::ausfuehren(protokolldatei(),
                   QStringLiteral("INSERT INTO Protokoll (status, Benutzer, Datum, zeit, Text) "
                                  "VALUES (0, 'nicht zugeordnet', ?, ?, ?)"),
                   {zeitpunkt.toString(QStringLiteral("yyyyMMdd")),
                    zeitpunkt.toString(QStringLiteral("HHmmss")), text});
}

void protokolldateiPruefen() {
    const QString ordner = anwendung::programmordner();
    const QString datei = anwendung::pfad(ordner, QStringLiteral("kelon1.dat"));
    if (!QFile::exists(datei)) return;
    QString ursache;
    try {
        db::wert(datei, QStringLiteral("Select count(*) from Protokoll where 0 = 1"));
        return;
    } catch (const Fehler& fehler) {
        // Only damage is mended here; a locked or protected log is reported where it is written.
        if (fehler.nummer() == fehlernummer::unbekanntesFormat)
            ursache = QStringLiteral("die Datei ist keine lesbare Datenbank");
        else if (fehler.nummer() == fehlernummer::tabelleFehlt)
            ursache = QStringLiteral("die Tabelle 'Protokoll' fehlt");
        else
            return;
    }
    db::schliessen(datei);
    const QString beiseite =
        anwendung::pfad(ordner, QStringLiteral("kelon1_") +
                                    uhr::jetzt().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                                    QStringLiteral(".dat"));
    const QString vorlage = anwendung::pfad(ordner, QStringLiteral("kelon1.exe"));
    const auto name = [](const QString& pfad) { return QDir::toNativeSeparators(pfad); };
    if (!QFile::rename(datei, beiseite)) {
        meldung::MsgBox(QStringLiteral("Das Ereignisprotokoll '%1' ist beschädigt (%2) und kann "
                                       "nicht umbenannt werden: der Programmordner ist "
                                       "schreibgeschützt.")
                            .arg(name(datei), ursache),
                        meldung::Critical, anwendung::titel);
        return;
    }
    const bool neu = QFile::copy(vorlage, datei);
    if (neu) QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    meldung::MsgBox(
        QStringLiteral("Das Ereignisprotokoll '%1' war beschädigt (%2). Es wurde als '%3' "
                       "beiseitegelegt")
                .arg(name(datei), ursache, name(beiseite)) +
            (neu ? QStringLiteral(" und aus '%1' neu angelegt.").arg(name(vorlage))
                 : QStringLiteral(". Ein neues kann nicht angelegt werden: die Vorlage '%1' "
                                  "fehlt.")
                       .arg(name(vorlage))),
        meldung::Exclamation, anwendung::titel);
}
