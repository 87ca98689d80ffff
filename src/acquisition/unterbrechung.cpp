#include "acquisition/unterbrechung.h"

#include "acquisition/gehaltenewiegung.h"
#include "frame/datenbestand.h"
#include "frame/datenschreiben.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "frame/wiederholungsprotokoll.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/werte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace unterbrechung {

namespace {

QString merkdatei() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("Wiegung.offen"));
}

// In the operator's language, as the remark that the weighing's list shows.
QString unterbrechungstext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("unterbrechung"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

// Another program's lock on the weighing left open: the mark is tried again before the next
// weighing's row, which may be every tick while that row waits too.
Wiederholungsprotokoll gesperrt;
const bool zuruecksetzbar = prozesszustand::anmelden([] { gesperrt = {}; });

// The line that ends the weighing's mark, with the tries the lock cost.
void markierungsende(const QString& zeile) {
    gesperrt.abschliessen(zeile, [](const auto& z) { return gesperrteVersuche(z.mal); });
}

} // namespace

bool merkdateiSchreiben(const QString& ziel, const QByteArray& inhalt) {
    const QString neu = ziel + QStringLiteral(".neu");
    {
        QFile datei(neu);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        if (datei.write(inhalt) != inhalt.size() || !datei.flush()) {
            datei.remove();
            return false;
        }
    }
    // A rename over the old file replaces it in one step.
    if (QFile::rename(neu, ziel)) return true;
    QFile::remove(ziel);
    if (QFile::rename(neu, ziel)) return true;
    QFile::remove(neu);
    return false;
}

void anmerkungSchreiben(const QString& datenbank, qint32 lnummer, const QString& anmerkung) {
    try {
        db::ausfuehren(datenbank,
                       QStringLiteral("Update Wiegungen set Anmerkung = ? where Lnummer = ?"),
                       {anmerkung, lnummer});
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::schema) throw;
    }
}

QString gesperrteVersuche(int mal) {
    return unterbrechungstext("8", "(die Datei war bei %1 Versuchen gesperrt)").arg(mal);
}

QString gemerkteDatenbank(const QString& datenbank) {
    const QString relativ = QDir(programm.programmpfad).relativeFilePath(datenbank);
    return relativ.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relativ) ? datenbank
                                                                                    : relativ;
}

// Older files name the main database by its absolute path, which after a copy or move of the
// program folder is the old folder's: a main database is this folder's wherever it was named.
QString genannteDatenbank(const QString& eintrag) {
    if (eintrag.isEmpty()) return {};
    if (QDir::isRelativePath(eintrag)) return QDir(programm.programmpfad).filePath(eintrag);
    if (QFileInfo(eintrag).fileName().compare(QFileInfo(hauptdatenbank()).fileName(),
                                              Qt::CaseInsensitive) == 0)
        return hauptdatenbank();
    return eintrag;
}

// Key, number and database of the weighing, one per line.
void wiegungOffen(qint32 wiegunglnummer, qint32 wiegungnummer) {
    // Without it, a weighing that the program's end cuts off goes unmarked at the next start.
    if (!merkdateiSchreiben(merkdatei(), QStringLiteral("%1\n%2\n%3\n")
                                             .arg(wiegunglnummer)
                                             .arg(wiegungnummer)
                                             .arg(gemerkteDatenbank(wiegungsdatenbank()))
                                             .toUtf8()))
        schreibfehlerHinweisen(merkdatei(), Fehler(fehlernummer::pfadDateiZugriff));
}

void wiegungGeschlossen() {
    QFile::remove(merkdatei());
}

void wiegungGeschlossen(qint32 wiegunglnummer) {
    QFile datei(merkdatei());
    if (!datei.open(QIODevice::ReadOnly)) return;
    bool gelesen = false;
    const qint32 genannt = QString::fromUtf8(datei.readLine()).trimmed().toInt(&gelesen);
    datei.close();
    if (gelesen && genannt == wiegunglnummer) wiegungGeschlossen();
}

void offeneWiegungMarkieren(Anlass anlass) {
    QFile datei(merkdatei());
    if (!datei.open(QIODevice::ReadOnly)) return;
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u'\n');
    datei.close();
    bool schluesselOk = false;
    const qint32 lnummer = zeilen.value(0).toInt(&schluesselOk);
    const QString nummer = zeilen.value(1);
    const QString datenbankdatei = genannteDatenbank(zeilen.value(2));
    const bool voll = anlass == Anlass::speicherfehler;
    const QString grund = voll ? unterbrechungstext("1", "nicht gespeichert")
                               : unterbrechungstext("2", "Programmende während der Wiegung");
    if (schluesselOk && !datenbankdatei.isEmpty()) {
        // A power cut can take the weighing's row with the commits not yet on the disk: the log
        // says so instead of a mark that was not made.
        bool vorhanden = true;
        schritt([&] {
            vorhanden = !istNull(db::wert(
                datenbankdatei, QStringLiteral("Select Lnummer from Wiegungen where Lnummer = ?"),
                {lnummer}));
        });
        if (!vorhanden) {
            markierungsende(unterbrechungstext(
                                "3", "Wiegung %1 nicht abgeschlossen (%2): nicht in der Datenbank")
                                .arg(nummer, grund));
            wiegungGeschlossen();
            return;
        }
        try {
            db::Transaktion markieren(datenbankdatei);
            db::ausfuehren(datenbankdatei,
                           QStringLiteral("Update Wiegungen set Ok = 0 where Lnummer = ?"),
                           {lnummer});
            db::ausfuehren(datenbankdatei,
                           QStringLiteral("Update Gewichte set Ok = 0 where Wiegung = ?"),
                           {lnummer});
            anmerkungSchreiben(datenbankdatei, lnummer,
                               voll ? unterbrechungstext("5", "Nicht abgeschlossen: die Wiegung "
                                                              "konnte nicht gespeichert werden.")
                                    : unterbrechungstext("6", "Nicht abgeschlossen: das Programm "
                                                              "endete während der Wiegung."));
            markieren.commit();
        } catch (const Fehler& fehler) {
            // Another program's lock: the mark follows at the next try, the file stays for it.
            if (fehler.gesperrt()) {
                gesperrt.eingetreten([&] {
                    return unterbrechungstext("7", "Wiegung %1 nicht abgeschlossen (%2): die "
                                                   "Datei ist gesperrt, sie wird beim nächsten "
                                                   "Start markiert")
                        .arg(nummer, grund);
                });
                return;
            }
            // The failed save has told of the full disk already; the mark waits for room.
            if (voll) return;
            // Nothing is marked: the file stays, and the mark is tried again.
            schreibfehlerHinweisen(datenbankdatei, fehler);
            return;
        }
        markierungsende(
            unterbrechungstext("4", "Wiegung %1 nicht abgeschlossen (%2): als nicht Ok markiert")
                .arg(nummer, grund));
    }
    wiegungGeschlossen();
}

void beimStart() {
    gehalteneWiegung::uebernehmen();
    gehalteneWiegung::nachtragen();
    offeneWiegungMarkieren();
}

QString beimEnde() {
    const QString hinweis = gehalteneWiegung::beimEnde();
    offeneWiegungMarkieren();
    return hinweis;
}

} // namespace unterbrechung
