/*
 * Tells the operator why the main database could not be brought to the current version or used,
 * logs the same text and then ends the program. One case, a column that exists already, returns to
 * the caller instead. The wording comes from the text table by key, and paths, versions and causes
 * are filled in after that look-up, so a translated text must keep the same placeholders.
 */
#include "schema/aktualisierungsfehler.h"

#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/zeichenketten.h"
#include "schema/schritte.h"
#include "schema/schrittoperationen.h"

#include <QDir>
#include <QFile>

namespace aktualisierung {

namespace {
// The upgrade's texts in the user's language; German where the text table has none.
QString text(const char* schluessel, const char* deutsch) {
    // The German text holds umlauts and is therefore read as UTF-8; the keys are plain ASCII, for
    // which Latin-1 is enough.
    return textladen(QStringLiteral("Aktualisierung"), QStringLiteral("meldung"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

// The operator's box, written to the event log first: the program ends after most of them, and
// the log is what is left of the failure then.
void melden(const QString& meldungstext, int flags = meldung::Critical) {
    protokollschreiben(meldungstext);
    // Only the exact value Information gets the information title; any other flags, combined ones
    // included, show the operating-error title.
    rueckmeldung::frage(meldungstext, flags,
                        flags == meldung::Information ? sprache.titelinformation
                                                      : sprache.titelbedienungsfehler);
}
} // namespace

// Shows the message for the error and ends the program early, except for a column that exists
// already: then the start goes on with the database as it is.
void fehlerMelden(const Fehler& fehler, short version) {
    // Added to the messages that end the program, except the one for sperreNichtMoeglich, whose
    // own text already asks for the restart.
    const QString neustart =
        QStringLiteral("\n\n") + text("neustart", "Das Programm muss neu gestartet werden.");
    // Both values go into one arg call, which fills the placeholders in a single pass. A path such
    // as C:\a%2b stays as it is; with two chained calls the cause would also be put into the path.
    const auto nichtGeoeffnet = [](const QString& ursache) {
        return text("nichtGeoeffnet", "Die Datenbank '%1' kann nicht geöffnet werden.\n\n%2")
            .arg(hauptdatenbank(), ursache);
    };
    // The caller raises version only after a step has been committed, so it still names the
    // version the failed step started from: a failure on the way from 41 to 42 arrives as 41 and
    // is reported as 42.
    const QString zielversion = QString::number(version + 1);
    switch (fehler.nummer()) {
    case fehlernummer::feldVorhanden:
        melden(text("felder", "Die Versionsnummer Ihrer Datenbank entspricht nicht den "
                              "Tabellenfeldern.\n\n%1")
                   .arg(mitPunkt(fehlerursache(fehler))));
        // Returns instead of breaking, because break leads to programmbeenden below.
        return;
    case fehlernummer::datentraegerFehler:
    case fehlernummer::unbekanntesFormat:
        melden(nichtGeoeffnet(mitPunkt(fehlerursache(fehler))) + neustart);
        break;
    case fehlernummer::dateiNichtOeffenbar:
    case fehlernummer::tabelleGesperrt:
        // The fixed list of possible causes takes the place of the error's own description here.
        melden(nichtGeoeffnet(text("ursachen", "Mögliche Ursachen sind:\n"
                                               "-Die Datenbank ist schreibgeschützt\n"
                                               "-Die Datenbank ist bereits geöffnet\n"
                                               "-Sie haben keine Berechtigung, auf dieses "
                                               "Laufwerk zu schreiben")) +
               neustart);
        break;
    case fehlernummer::sperreNichtMoeglich:
        // Shown as information, not as a critical error, since ending and restarting the program
        // is the expected way on.
        melden(text("sperre", "Für die Anpassung der Datenbank '%1' auf die Datenbankversion %2 "
                              "muss das Programm beendet und neu gestartet werden.\n\nDiese "
                              "Meldung kann auch mehrmals auftreten.")
                   .arg(hauptdatenbank(), zielversion),
               meldung::Information);
        break;
    default:
        // The error number is shown only in this general message, where no case of its own
        // explains the failure. It is turned into text because the single-pass arg takes strings.
        melden(text("allgemein", "Bei der Anpassung der Datenbank '%1' auf die Datenbankversion "
                                 "%2 ist ein Fehler %3 aufgetreten.\n\n%4")
                   .arg(hauptdatenbank(), zielversion, QString::number(fehler.nummer()),
                        mitPunkt(fehlerursache(fehler))) +
               neustart);
        break;
    }
    programmbeenden();
}

// Names the version the whole upgrade aims at, not the next one as fehlerMelden does, since no
// step was kept: with a file at 40 and a program at 45 the message says 45.
void gesperrtMelden() {
    melden(text("gesperrt", "Die Datenbank '%1' ist von einem anderen Programm gesperrt. Sie "
                            "wurde nicht auf die Datenbankversion %2 gebracht und ist "
                            "unverändert.\n\nBeenden Sie das andere Programm und starten Sie "
                            "dieses neu.")
               .arg(hauptdatenbank(), QString::number(aktuelleVersion)));
    programmbeenden();
}

// Reached when reading the version finds no settings row; hauptdateiAufStand then returns before
// it runs a step.
void ohneEinstellungszeileMelden() {
    melden(text("ohneEinstellungen",
                "Die Datenbank '%1' hat keine Einstellungen: die Tabelle 'Einstellungen' hat keine "
                "Zeile.\n\nErsetzen Sie die Datei durch eine Sicherung.")
               .arg(hauptdatenbank()));
    programmbeenden();
}

void neuereVersionMelden(short version, const QString& vorlage) {
    const QString datei = hauptdatenbank();
    QString ablehnung;
    // An empty vorlage means that the file was there before this start, so it is only named and
    // left in place.
    if (vorlage.isEmpty()) {
        ablehnung = text("neuer", "Die Datenbank '%1' hat die Datenbankversion %2, dieses "
                                  "Programm kennt höchstens die Version %3.\n\nSie bleibt, wie "
                                  "sie ist; das Programm wird beendet.")
                        .arg(QDir::toNativeSeparators(datei))
                        .arg(version)
                        .arg(aktuelleVersion);
    } else {
        ablehnung =
            text("vorlageNeuer", "Die Vorlage '%1' hat die Datenbankversion %2, dieses Programm "
                                 "kennt höchstens die Version %3. '%4' wird nicht aus ihr "
                                 "angelegt; das Programm wird beendet.")
                .arg(QDir::toNativeSeparators(vorlage))
                .arg(version)
                .arg(aktuelleVersion)
                .arg(QDir::toNativeSeparators(datei));
        // The connection is closed first, since Windows does not delete a file that is still open
        // and SQLite may still be using the files beside it.
        db::schliessen(datei);
        // The write-ahead log and shared-memory files go with the database, so that a file made
        // later under the same name does not meet a stale log. Where one does not exist, remove
        // just returns false.
        for (const char* endung : {"", "-wal", "-shm"})
            QFile::remove(datei + QLatin1String(endung));
    }
    // Done here and not through melden because this box carries the program's own title; the log
    // entry still comes before the box.
    protokollschreiben(ablehnung);
    rueckmeldung::frage(ablehnung, meldung::Critical, anwendung::titel);
    programmbeenden();
}

} // namespace aktualisierung
