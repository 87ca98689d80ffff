/*
 * Carries out a restore from the path check to the closing message. ausfuehren resolves and tests
 * the path, then hands over to gesamt or importieren; both ask first, announce the run through
 * beginnen and let rücksicherung place a checked staging copy in the data folder. From there the
 * copy is either renamed over the main database or read for new weighings, and pictures lying
 * beside the chosen file can follow. A failed copy is reported on the spot and travels on as
 * fehlerstatus 1, so later steps can still run. Other Fehler exceptions reach ausfuehren and end
 * the run as Abbruch.
 */
#include "backup/ruecksicherungslauf.h"

#include "backup/bildkopie.h"
#include "backup/freigabe.h"
#include "backup/programmdatenbank.h"
#include "backup/sicherungsorte.h"
#include "backup/wiegungsimport.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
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
#include "schema/datenbankaktualisieren.h"
#include "schema/schritte.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// The texts are filed under the restore window's form name, so the run and its window share one
// set of messages.
QString ruecklaufText(const char* control, const char* eigenschaft) {
    return textladen(QStringLiteral("rsichern"), QString::fromUtf8(control),
                     QString::fromUtf8(eigenschaft));
}

// Asks the questions in order and stops at the first answer other than Yes. No is the preselected
// button, so a hasty Enter refuses. The number of questions is the length of the list: gesamt
// passes two, importieren one.
bool zweimalJa(std::initializer_list<const char*> fragen) {
    for (const char* frage : fragen) {
        if (meldung::MsgBox(ruecklaufText("ok", frage),
                            meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                            sprache.titelsicherheitsabfrage) != meldung::Yes)
            return false;
    }
    return true;
}

// The date range as the weighings store their dates.
QString datumstext(int datum) {
    // Padding to eight digits lets dates be compared as text in the same order as numbers:
    // 20240131 stays "20240131" and 0 becomes "00000000", which sorts before every other date.
    return QString::number(datum).rightJustified(8, u'0').left(8);
}

} // namespace

// The path is tested as it stands: "/bak/Kelon.mdb" passes, but with a blank after it the ending
// no longer matches.
bool Ruecksicherungslauf::pfadGueltig(const QString& pfad) {
    return pfad.size() >= 5 && pfad.endsWith(QLatin1String("KELON.MDB"), Qt::CaseInsensitive);
}

bool Ruecksicherungslauf::quelleZulaessig(const QString& pfad, bool bilder) {
    const QString datei = pfad.trimmed();
    const QString name = QDir::toNativeSeparators(datei);
    // A relative path is refused like a missing file, because it would be looked up from whatever
    // working directory the program happens to have. isFile() also turns away a folder.
    if (QDir::isRelativePath(datei) || !QFileInfo(datei).isFile()) {
        meldung::MsgBox(ruecklaufText("ok", "fehlt").arg(name), meldung::Critical,
                        sprache.titelbedienungsfehler);
        return false;
    }
    // An empty result means that no protected folder is touched. Otherwise it names the folder,
    // which the message shows beside the file.
    const QString geschuetzt = sicherungsorte::geschuetzterOrdner(datei, bilder);
    if (geschuetzt.isEmpty()) return true;
    meldung::MsgBox(ruecklaufText("ok", "programmordner").arg(name, geschuetzt), meldung::Critical,
                    sprache.titeleingabefehler);
    return false;
}

// Either separator is accepted: in "D:\bak\KELON.MDB" the last one is at 6, so the name starts at
// 7. Without a separator lastIndexOf gives -1, and adding 1 returns the whole text.
QString Ruecksicherungslauf::dateiname(const QString& pfad) {
    const QString getrimmt = pfad.trimmed();
    return getrimmt.mid(getrimmt.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
}

void Ruecksicherungslauf::anzeigen(const QString& text, bool sofort) {
    if (status) status(text, sofort);
}

// Takes the hourglass away before the message box opens. The callers restore the cursor again at
// their end, which Qt ignores when no override is left. The method returns normally, so the caller
// goes on, and fehlerstatus is the lasting trace of the failure.
void Ruecksicherungslauf::kopierfehlerMelden(const Fehler& fehler) {
    QGuiApplication::restoreOverrideCursor();
    protokollschreiben(QStringLiteral("Rücksichern: Fehler %1 (%2)")
                           .arg(fehler.nummer())
                           .arg(fehler.beschreibung()));
    if (fehler.art() == Fehlerart::speicherVoll)
        meldung::MsgBox(ruecklaufText("fehler", "full"), meldung::Critical,
                        sprache.titelbedienungsfehler);
    else
        meldung::MsgBox(ruecklaufText("fehler", "sonst") + u' ' + QString::number(fehler.nummer()) +
                            u'\n' + fehlerursache(fehler),
                        meldung::Critical, sprache.titelinformation);
    fehlerstatus = 1;
}

// Clears fehlerstatus at the start, so it has to run before the steps whose failures are to be
// kept. Callers go by fehlerstatus, not by the returned version, to tell whether the copy can be
// used.
int Ruecksicherungslauf::rücksicherung(const QString& pfad, const QString& datenbank) {
    fehlerstatus = 0;
    const QString quelle = pfad.trimmed();
    const QString ziel = anwendung::pfad(programm.datenpfad, datenbank);
    const QString text = QStringLiteral(" Kopieren: ") + quelle + QStringLiteral(" -> ") + ziel;
    anzeigen(text, false);
    try {
        // Copied and checked in one pass, which takes long at a large database, and its settings
        // row read: the window keeps painting and shows that it goes on.
        Einstellungsstand stand;
        // The work captures the local variables by reference, and `stand` is read right after this
        // call. The call must therefore not return before the work is finished.
        imHintergrund(
            QStringLiteral("Rücksichern"),
            [&](Fortschritt& fortschritt) {
                fortschritt.schritt(text, 0);
                datenbankdatei::kopieren(quelle, ziel);
                stand = einstellungsstandLesen(ziel);
            },
            QApplication::activeWindow());
        return programmdatenbankPruefen(quelle, stand);
    } catch (const Fehler& fehler) {
        kopierfehlerMelden(fehler);
        return 0;
    }
}

void Ruecksicherungslauf::kopieren(const QString& datenbank1, const QString& datenbank2) {
    const QString ziel = anwendung::pfad(programm.datenpfad, datenbank2);
    try {
        // Closed before the rename, because a connection still open would keep working on the
        // replaced file instead of the new one.
        db::schliessen(ziel);
        datenbankdatei::ersetzen(anwendung::pfad(programm.datenpfad, datenbank1), ziel);
    } catch (const Fehler& fehler) {
        kopierfehlerMelden(fehler);
    }
}

// Copies on the calling thread, so the status is drawn at once. A failure is reported and sets
// fehlerstatus, but the caller's loop goes on with the next picture.
void Ruecksicherungslauf::bildKopieren(const QString& ordner, const QString& bild) {
    const QString ziel = anwendung::pfad(einstellungen.bildpfad, bild);
    anzeigen(QStringLiteral(" Kopieren: ") + anwendung::pfad(ordner, bild) +
                 QStringLiteral(" -> ") + ziel,
             true);
    // The leading :: picks the free function. Without it the member of the same name would match
    // these two arguments and call itself without end.
    try {
        ::bildKopieren(anwendung::pfad(ordner, bild), ziel);
    } catch (const Fehler& fehler) {
        kopierfehlerMelden(fehler);
    }
}

namespace {

// The staging copy goes when the run is over, whatever became of it: renamed over the database
// by a full restore, read by an import, or left by a failure.
class Zwischenkopie {
public:
    // Creates no file, it just remembers the path. It is set up before rücksicherung is called, so
    // that a copy broken off halfway is removed too.
    explicit Zwischenkopie(QString name) : m_pfad(anwendung::pfad(programm.datenpfad, name)) {}
    // The connection is closed before its file is deleted. The three suffixes are SQLite's side
    // files; one left behind could be taken for part of a later copy with the same name. After a
    // successful rename the main file is already gone, and remove() just returns false.
    ~Zwischenkopie() {
        db::schliessen(m_pfad);
        for (const char* anhang : {"", "-journal", "-wal", "-shm"})
            QFile::remove(m_pfad + QLatin1String(anhang));
    }
    // A copied object would delete the staging file while the first one still needs it.
    Zwischenkopie(const Zwischenkopie&) = delete;
    Zwischenkopie& operator=(const Zwischenkopie&) = delete;

private:
    QString m_pfad;
};

} // namespace

// Pushes an override cursor that each way out has to take back: gesamt and importieren do so at
// their end, ausfuehren when an exception cuts them short.
void Ruecksicherungslauf::beginnen(const QString& was, const QString& pfad) {
    protokollschreibenNebenher(was + QDir::toNativeSeparators(pfad.trimmed()));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (gestartet) gestartet();
}

Ruecksicherungslauf::Ende Ruecksicherungslauf::gesamt(const Ruecksicherungsauftrag& auftrag,
                                                      const QString& name) {
    fehlerstatus = 0;
    // Without a main database there is nothing to overwrite, so the questions and the release are
    // both skipped. The release waits for both answers, since a refused run must leave the views
    // working.
    if (dateivorhanden(programm.datenpfad, programm.datenbankname)) {
        if (!zweimalJa({"2", "3"})) {
            fehlerstatus = 1;
            return Ende::Abgelehnt;
        }
        datenbankfreigeben(begonnen);
    }
    beginnen(QStringLiteral("Rücksichern von "), auftrag.pfad);
    // The added letter keeps the copy apart from the database in the same folder: "KELON.MDB" is
    // staged as "KELON.MDBr".
    const QString staging = name + u'r';
    const Zwischenkopie zwischenkopie(staging);
    rücksicherung(auftrag.pfad, staging);
    // The old database is touched just after the copy has been made and checked without an error.
    if (fehlerstatus == 0) {
        anzeigen(QStringLiteral(" Kopieren: ") + staging + QStringLiteral(" -> ") +
                     programm.datenbankname,
                 true);
        kopieren(staging, programm.datenbankname);
    }
    // Depends on the box alone, so the pictures are copied even when the database failed.
    // fehlerstatus stays 1 in that case, and the closing text still reports an incomplete restore.
    if (auftrag.bildergesamt) {
        const QString ordner = QFileInfo(auftrag.pfad.trimmed()).absolutePath();
        for (const QString& bild :
             QDir(ordner).entryList({QStringLiteral("*.BMP")}, QDir::Files, QDir::Unsorted))
            if (bild.trimmed().size() > 5) bildKopieren(ordner, bild);
    }
    QGuiApplication::restoreOverrideCursor();
    protokollschreiben(fehlerstatus == 1 ? QStringLiteral("Rücksichern nicht vollständig")
                                         : QStringLiteral("Rücksichern abgeschlossen"));
    meldung::MsgBox(ruecklaufText("ok", fehlerstatus == 1 ? "nein" : "ja"), meldung::Information,
                    sprache.titelinformation);
    return Ende::Durchgelaufen;
}

Ruecksicherungslauf::Ende Ruecksicherungslauf::importieren(const Ruecksicherungsauftrag& auftrag,
                                                           const QString& name) {
    if (dateivorhanden(programm.datenpfad, programm.datenbankname)) {
        if (!zweimalJa({"2a"})) return Ende::Abgelehnt;
        // The main database is not released here as in gesamt, because the import writes into it.
        if (begonnen) begonnen();
    }
    beginnen(QStringLiteral("Wiegungen importieren von "), auftrag.pfad);
    const QString staging = name + u'r';
    const Zwischenkopie zwischenkopie(staging);
    const int version = rücksicherung(auftrag.pfad, staging);
    bool uebernommen = false;
    if (fehlerstatus == 0) {
        // The upgrade works on the staging copy, so the chosen backup file itself is left
        // unchanged.
        const QString quelle = anwendung::pfad(programm.datenpfad, staging);
        // A copy of this program's version is taken as it is: its opening for an upgrade would
        // wait for the disk on the window's thread.
        if (version < aktualisierung::aktuelleVersion) kopieAktualisieren(quelle);
        // Long at a large database: the window keeps painting and shows how far it got.
        QList<qint64> nummern;
        const QString ziel = hauptdatenbank();
        anzeigen(QStringLiteral(" Wiegungen importieren"), false);
        imHintergrund(
            QStringLiteral("Wiegungen importieren"),
            [&](Fortschritt& fortschritt) {
                nummern = wiegungsimport::importieren(ziel, quelle, datumstext(auftrag.von),
                                                      datumstext(auftrag.bis), fortschritt);
            },
            QApplication::activeWindow());
        // Reached when the import returned without an exception. From here on fehlerstatus can
        // become 1 through a picture only, which is how the closing message tells "importbilder"
        // from "importnein".
        zaehler = qint32(nummern.size());
        uebernommen = true;
        // The pictures follow the commit: a failed one leaves the weighings in place.
        if (auftrag.bildereinzeln) {
            const QString ordner = QFileInfo(auftrag.pfad.trimmed()).absolutePath();
            for (qint64 nummer : nummern) {
                const QString muster =
                    (QStringLiteral("00000") + QString::number(nummer)).right(5) +
                    QStringLiteral("???.BMP");
                for (const QString& bild :
                     QDir(ordner).entryList({muster}, QDir::Files, QDir::Unsorted))
                    bildKopieren(ordner, bild);
            }
        }
        meldung::MsgBox(QString::number(zaehler) + u' ' + ruecklaufText("ok1", "ja"),
                        meldung::Information, sprache.titelinformation);
    }
    QGuiApplication::restoreOverrideCursor();
    // The last word says what the import did, not that a backup was restored: a picture that
    // failed after the commit leaves the weighings taken over.
    meldung::MsgBox(ruecklaufText("ok", !uebernommen        ? "importnein"
                                        : fehlerstatus == 1 ? "importbilder"
                                                            : "importja"),
                    meldung::Information, sprache.titelinformation);
    return Ende::Durchgelaufen;
}

// What is not an existing folder goes back unchanged, blanks included. In a folder the name filter
// ignores case, so "KELON.MDB" is found on a case-sensitive file system too, and the spelling
// found there is used.
QString Ruecksicherungslauf::sicherungsdatei(const QString& pfad) {
    const QString eingabe = pfad.trimmed();
    if (eingabe.isEmpty() || !QFileInfo(eingabe).isDir()) return pfad;
    const QDir ordner(eingabe);
    const QStringList gefunden = ordner.entryList({QStringLiteral("kelon.mdb")}, QDir::Files);
    return ordner.filePath(gefunden.isEmpty() ? QStringLiteral("kelon.mdb") : gefunden.first());
}

Ruecksicherungslauf::Ende Ruecksicherungslauf::ausfuehren(const Ruecksicherungsauftrag& angegeben) {
    fehlerstatus = 0;
    // Works on its own copy of the order, so that the checks, the staging, the picture folder and
    // the remembered path all use the resolved file.
    Ruecksicherungsauftrag auftrag = angegeben;
    auftrag.pfad = sicherungsdatei(angegeben.pfad);
    if (!pfadGueltig(auftrag.pfad)) {
        meldung::MsgBox(ruecklaufText("ok", "1"), meldung::Critical, sprache.titelbedienungsfehler);
        return Ende::Abgelehnt;
    }
    if (!quelleZulaessig(auftrag.pfad,
                         auftrag.gesamt ? auftrag.bildergesamt : auftrag.bildereinzeln)) {
        fehlerstatus = 1;
        return Ende::Abgelehnt;
    }
    const QString name = dateiname(auftrag.pfad);
    Ende ende = Ende::Abgelehnt;
    try {
        ende = auftrag.gesamt ? gesamt(auftrag, name) : importieren(auftrag, name);
    } catch (const Fehler& fehler) {
        // The exception has skipped the restore at the end of gesamt or importieren, so the
        // hourglass is taken back before the message. The staging copy has already been removed
        // while the stack unwound.
        QGuiApplication::restoreOverrideCursor();
        const QString text = ruecklaufText("fehler", "sonst") + u' ' +
                             QString::number(fehler.nummer()) + u'\n' + fehlerursache(fehler);
        protokollschreiben(text);
        meldung::MsgBox(text, meldung::Critical, sprache.titelbedienungsfehler);
        return Ende::Abbruch;
    }
    // A refused or broken-off run keeps the path remembered earlier. A run with failed copies
    // still counts as through and stores its own.
    if (ende == Ende::Durchgelaufen)
        sicherungsorte::letztenPfadMerken(QStringLiteral("Rsichern"), auftrag.pfad);
    return ende;
}
