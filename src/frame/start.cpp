#include "frame/start.h"

#include "frame/befundtext.h"
#include "frame/fehlerursache.h"
#include "frame/hilfsfunktionen.h"
#include "frame/lesefehler.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/ausgabedatei.h"
#include "platform/dateipruefung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "platform/zeichenketten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {
// The start's texts about kelon.mdb, in the language of the last run: the box and the event log
// say the same.
QString datenbanktext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("frmstart"), QStringLiteral("kelonmdb"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}
void beschaedigtProtokollieren(const QString& name, const QString& befund) {
    protokollschreiben(
        datenbanktext("beschaedigt", "Die Datenbank '%1' ist beschädigt: %2").arg(name, befund));
}

// The button through which the last backup is restored.
QString einstellungsknopf() {
    return textladen(QStringLiteral("haupt"), QStringLiteral("cmdeinstellungen"),
                     QStringLiteral("caption"), QStringLiteral("Einstellungen"));
}
} // namespace

void kontrollevorlage() {
    if (dateivorhanden(anwendung::programmordner(), QStringLiteral("kelon.neu"))) return;
    const QString text = QStringLiteral("'kelon.neu' ") + textladen({}, {}, {});
    protokollschreiben(text);
    rueckmeldung::frage(text, meldung::Critical, sprache.titelbedienungsfehler);
    programmbeenden();
}

namespace {

// A file the engine cannot work on at all gives the program nothing to start on, not even the
// restore: the way back is a new database from the template, which the start makes, with the
// damaged file kept beside it as it was, and the last backup restored into the new one.
void unbrauchbareBeiseitelegen(const QString& datei, const QString& befund,
                               const QString& einstellungsknopf) {
    const QString beiseite = anwendung::pfad(
        QFileInfo(datei).absolutePath(),
        QStringLiteral("kelon_beschaedigt_") +
            uhr::jetzt().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".mdb"));
    const QString name = QDir::toNativeSeparators(datei);
    const int antwort = rueckmeldung::frage(
        datenbanktext("unbrauchbar",
                      "Die Datenbank '%1' ist beschädigt (%2) und kann nicht geöffnet werden.\n\n"
                      "Soll sie als '%3' beiseitegelegt und aus der Vorlage 'kelon.neu' neu "
                      "angelegt werden? Stellen Sie danach über \"%4\" die letzte Sicherung "
                      "wieder her.")
            .arg(name, befund, QDir::toNativeSeparators(beiseite), einstellungsknopf),
        meldung::YesNo | meldung::Critical | meldung::DefaultButton2, anwendung::titel);
    if (antwort != meldung::Yes) programmbeenden();
    db::schliessen(datei);
    QFile::remove(datei + QStringLiteral("-shm"));
    if (!QFile::rename(datei, beiseite)) {
        const QString text =
            datenbanktext("nichtBeiseite", "Die Datenbank '%1' kann nicht umbenannt werden: der "
                                           "Programmordner ist schreibgeschützt.")
                .arg(name);
        protokollschreiben(text);
        rueckmeldung::frage(text, meldung::Critical, anwendung::titel);
        programmbeenden();
    }
    // A log the damaged file left goes with it, so that the new file does not take it.
    QFile::rename(datei + QStringLiteral("-wal"), beiseite + QStringLiteral("-wal"));
    protokollschreiben(datenbanktext("beiseite", "Die beschädigte Datenbank '%1' wurde als "
                                                 "'%2' beiseitegelegt")
                           .arg(name, QDir::toNativeSeparators(beiseite)));
}

} // namespace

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
        if (::unlink(QFile::encodeName(datei).constData()) != 0) {
            const Fehler fehler = Fehler::ausSystem(errno, datei);
            throw Fehler(fehler.nummer(), datenbanktext("leerUnentfernbar", "Die leere Datenbank "
                                                                            "'%1' kann nicht "
                                                                            "entfernt werden: %2")
                                              .arg(name, fehlerursache(fehler.nummer(), {})));
        }
        protokollschreiben(text);
        rueckmeldung::frage(text, meldung::Exclamation, anwendung::titel);
        return;
    }
    const QString befunden = datenbankdatei::vorDemOeffnenPruefen(datei);
    if (befunden.isEmpty()) return;
    // A file the check could not read is not offered to be set aside as damaged: it stays as it
    // is, and the program ends with the cause.
    if (const datenbankdatei::Befundart art = datenbankdatei::befundart(befunden);
        art.art == datenbankdatei::Befundart::nichtGeprueft) {
        const QString text =
            datenbanktext("unlesbar", "Die Datenbank '%1' kann nicht gelesen werden: %2\n\nSie "
                                      "bleibt, wie sie ist; das Programm wird beendet.")
                .arg(name, mitPunkt(fehlerursache(art.nummer, art.detail)));
        protokollschreiben(text);
        rueckmeldung::frage(text, meldung::Critical, anwendung::titel);
        programmbeenden();
    }
    const QString befund = befundtext(befunden);
    beschaedigtProtokollieren(name, befund);
    unbrauchbareBeiseitelegen(datei, befund, einstellungsknopf());
}

void hauptdatenbankGanzPruefen(QObject* fenster) {
    const QString datei = anwendung::pfad(anwendung::programmordner(), QStringLiteral("kelon.mdb"));
    auto* pruefung = new Dateipruefung(datei, fenster);
    // Damage that a list meets first waits for the finding: one box tells it, the check's.
    auto schadenpruefung = std::make_shared<Schadenpruefung>(datei);
    QObject::connect(
        pruefung, &Dateipruefung::geprueft, fenster,
        [datei, schadenpruefung](const QString& befunden) {
            if (befunden.isEmpty()) {
                schadenpruefung->befunden(false);
                return;
            }
            const QString name = QDir::toNativeSeparators(datei);
            // A file the check could not read (another program's lock) is not said to be damaged.
            if (const datenbankdatei::Befundart art = datenbankdatei::befundart(befunden);
                art.art == datenbankdatei::Befundart::nichtGeprueft) {
                const QString text =
                    datenbanktext("nichtGeprueft", "Die Datenbank '%1' konnte nicht ganz geprüft "
                                                   "werden: %2\n\nSie wird beim nächsten Start "
                                                   "wieder geprüft.")
                        .arg(name, mitPunkt(fehlerursache(art.nummer, art.detail)));
                protokollschreiben(text);
                rueckmeldung::hinweis(QStringLiteral("kelonmdb"), text, meldung::Exclamation,
                                      anwendung::titel);
                schadenpruefung->befunden(false);
                return;
            }
            const QString befund = befundtext(befunden);
            beschaedigtProtokollieren(name, befund);
            // A list that meets the damage later tells it no more; the box of one that met it first
            // is this one, which says the finding and the way out.
            schadenpruefung->befunden(true);
            rueckmeldung::hinweis(QStringLiteral("kelonmdb"),
                                  datenbanktext("befund",
                                                "Die Datenbank '%1' ist beschädigt (%2).\n\n"
                                                "Stellen Sie über \"%3\" die letzte Sicherung "
                                                "wieder her.")
                                      .arg(name, befund, einstellungsknopf()),
                                  meldung::Critical, anwendung::titel);
        });
}

void programmbeenden(int code) {
    // Nothing may keep the program from ending here: every failure is logged and passed over.
    const QString status = anwendung::pfad(programm.programmpfad, QStringLiteral("Status.dat"));
    if (const int systemfehler = ganzSchreiben(status, "0\r\n").systemfehler)
        fehlerProtokollieren(
            QStringLiteral("%1 nicht geschrieben: %2")
                .arg(QDir::toNativeSeparators(status),
                     fehlerursache(Fehler(Fehler::ausSystem(systemfehler, status).nummer()))));
    try {
        db::alleSchliessen();
    } catch (const Fehler& fehler) {
        schrittfehlerProtokollieren(fehler, std::source_location::current());
    } catch (const std::exception& fehler) {
        fehlerProtokollieren(QStringLiteral("Datenbanken beim Programmende nicht geschlossen: %1")
                                 .arg(QString::fromLocal8Bit(fehler.what())));
    } catch (...) {
        fehlerProtokollieren(
            QStringLiteral("Datenbanken beim Programmende nicht geschlossen: unbekannter Fehler"));
    }
    anwendung::sofortBeenden(code);
}
