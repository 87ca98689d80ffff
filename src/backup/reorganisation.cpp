#include "backup/reorganisation.h"

#include "backup/freigabe.h"
#include "frame/befundtext.h"
#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"
#include "frame/hilfsfunktionen.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/sanduhr.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/meldungen.h"

#include <QDir>
#include <QFile>

namespace {

const QString sicherungsdatei = QStringLiteral("KELON.SIC");

// The reorganisation's messages in the user's language, German where the text table has none.
QString reorganisationstext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("reorganisation"), QStringLiteral("meldung"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

void abgebrochen() {
    meldung::MsgBox(
        reorganisationstext("abgebrochen", "ACHTUNG: Die Reorganisation wurde abgebrochen."),
        meldung::Exclamation, sprache.titelinformation);
}

// Logged first, also where it stops the reorganisation before it began.
void fehlerMelden(const Fehler& fehler) {
    protokollschreiben(QStringLiteral("Datenbankreorganisation: Fehler %1 (%2)")
                           .arg(fehler.nummer())
                           .arg(fehler.beschreibung()));
    if (fehler.art() == Fehlerart::speicherVoll) {
        meldung::MsgBox(reorganisationstext("voll", "Ihre Festplatte ist voll."), meldung::Critical,
                        sprache.titelbedienungsfehler);
        abgebrochen();
        meldung::MsgBox(
            reorganisationstext("platz", "Zum Reorganisieren der Datenbank brauchen Sie mindestens "
                                         "so viel freien Festplattenspeicher wie für die Datenbank "
                                         "selbst."),
            meldung::Information, sprache.titelinformation);
        return;
    }
    meldung::MsgBox(reorganisationstext(
                        "fehler", "Fehler beim Reorganisieren der Datenbank: %1\nim Datenpfad: %2")
                            .arg(programm.datenbankname.trimmed(), programm.datenpfad.trimmed()) +
                        u'\n' + fehlerursache(fehler),
                    meldung::Critical, sprache.titelinformation);
    abgebrochen();
}

} // namespace

bool reorg() {
    const QString sic = anwendung::pfad(programm.datenpfad, sicherungsdatei);
    try {
        Sanduhr sanduhr;
        if (dateivorhanden(programm.datenpfad, sicherungsdatei)) QFile::remove(sic);
        // A connection left open would write its log beside the new file when it closes. The
        // check beside the program is the copy's to stop, off the window's thread.
        db::verbindungSchliessen(hauptdatenbank());
        // The compaction would leave some damage behind and carry other: a damaged database is
        // left as it is, for the restore of the last backup.
        const QString datei = hauptdatenbank();
        // The judge's finding, said on this thread: its words come from the text table.
        QString befund;
        try {
            // Long at a large database: the window keeps painting and shows that it goes on. The
            // source is judged in the pass that copies it; a check after it only names damage.
            imHintergrund(QStringLiteral("Datenbankreorganisation"), [&](Fortschritt& fortschritt) {
                fortschritt.schritt(QDir::toNativeSeparators(datei), 0);
                const auto pruefen = [&] {
                    befund = datenbankdatei::ganzPruefen(datei);
                    if (!befund.isEmpty()) throw datenbankdatei::befundfehler(datei, befund);
                };
                bool geprueft = false;
                try {
                    geprueft = datenbankdatei::kopieren(datei, sic, datenbankdatei::Art::kompakt);
                } catch (const Fehler&) {
                    // A copy that fails on a damaged file is named by the judge's finding.
                    pruefen();
                    throw;
                }
                if (!geprueft) pruefen();
                datenbankdatei::ersetzen(sic, datei);
            });
        } catch (const Fehler& fehler) {
            // A check that could not read the file says why, as its error; it found no damage.
            if (befund.isEmpty() || fehler.art() != Fehlerart::format) throw;
            throw Fehler(fehlernummer::unbekanntesFormat,
                         textladen(QStringLiteral("reorganisation"), QStringLiteral("datenbank"),
                                   QStringLiteral("beschaedigt"),
                                   QStringLiteral("Die Datenbank '%1' ist beschädigt (%2) und "
                                                  "wird nicht reorganisiert. Stellen Sie die "
                                                  "letzte Sicherung wieder her."))
                             .arg(QDir::toNativeSeparators(datei), befundtext(befund)));
        }
    } catch (const Fehler& fehler) {
        // The database stays as it was; the copy would only fill the disk.
        QFile::remove(sic);
        fehlerMelden(fehler);
        return false;
    }
    meldung::MsgBox(
        reorganisationstext("ok", "Die Datenbank '%1' wurde ordnungsgemäß reorganisiert, das "
                                  "Programm wird beendet.")
            .arg(anwendung::pfad(programm.datenpfad.trimmed(), programm.datenbankname.trimmed())),
        meldung::Information, sprache.titelinformation);
    return true;
}

void datenbankReorganisieren(const std::function<void()>& hauptfensterSchliessen) {
    protokollschreibenNebenher(QStringLiteral("Datenbankreorganisation"));
    try {
        // Every view lets go, not only those whose columns the settings row has: a query that
        // finds nothing leaves the lists bound to the others without a row to read.
        ansichtenFreigeben(freigabeabfrage);
        hauptfensterSchliessen();
    } catch (const Fehler& fehler) {
        // Nothing may stop the program from ending here: the failure is reported and the
        // database is left alone.
        fehlerMelden(fehler);
        return;
    }
    reorg();
}
