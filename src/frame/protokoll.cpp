#include "frame/protokoll.h"

#include "frame/befundtext.h"
#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"
#include "frame/programmzustand.h"
#include "frame/texte.h"
#include "frame/vorlagekopie.h"
#include "platform/anwendung.h"
#include "platform/dateipruefung.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "platform/zeichenketten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {
// A runtime error that a handler's wrapper caught goes to the event log as well.
const bool laufzeitfehlerImProtokoll = (ereignis::setProtokoll(&protokollschreiben), true);
} // namespace

QString protokolldatei() {
    return anwendung::pfad(programm.programmpfad, QStringLiteral("kelon1.dat"));
}

namespace {

struct Protokollzeile {
    QString datum;
    QString zeit;
    QString text;
};

// Lines the log could not take yet (another program holds it, its volume is full, it is
// read-only), oldest first: each write tries them first, so that the order holds. Bounded, so
// that a log that stays closed for days cannot fill the memory; what is dropped is counted.
struct Rueckstand {
    QList<Protokollzeile> zeilen;
    qint64 verworfen = 0;
};
Rueckstand rueckstand;
constexpr qsizetype hoechstensWartend = 10'000;
const bool rueckstandZuruecksetzbar = prozesszustand::anmelden([] { rueckstand = {}; });

const QString nichtGeschriebenHinweis = QStringLiteral("protokollNichtGeschrieben");

QString protokolltext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("ereignisprotokoll"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

void einfuegen(const Protokollzeile& zeile) {
    // Never waits for another program's lock: lines are written within the scale tick.
    const db::OhneWarten ohneWarten(protokolldatei());
    db::ausfuehren(protokolldatei(),
                   QStringLiteral("INSERT INTO Protokoll (status, Benutzer, Datum, zeit, Text) "
                                  "VALUES (0, 'nicht zugeordnet', ?, ?, ?)"),
                   {zeile.datum, zeile.zeit, zeile.text});
}

// The operator learns once that lines wait, and why; the standard error output keeps each line
// in case the program ends before the log takes it.
void nichtGeschrieben(const Protokollzeile& zeile, const Fehler& fehler, bool erstes) {
    qWarning().noquote() << "Ereignisprotokoll nicht geschrieben:" << fehler.what() << zeile.datum
                         << zeile.zeit << zeile.text;
    if (!erstes) return;
    QString ursache = fehlerursache(fehler).trimmed();
    if (ursache.endsWith(u'.')) ursache.chop(1);
    rueckmeldung::hinweis(
        nichtGeschriebenHinweis,
        protokolltext("1", "Das Ereignisprotokoll '%1' kann nicht geschrieben werden: %2. Seine "
                           "Zeilen werden aufbewahrt und nachgetragen, sobald es wieder geht.")
            .arg(QDir::toNativeSeparators(protokolldatei()), ursache),
        meldung::Exclamation, anwendung::titel);
}

} // namespace

void protokollschreiben(const QString& text) {
    // One reading of the clock, so that a line written at midnight keeps date and time together.
    const QDateTime zeitpunkt = uhr::jetzt();
    const bool warteten = !rueckstand.zeilen.isEmpty();
    if (rueckstand.zeilen.size() >= hoechstensWartend) {
        rueckstand.zeilen.removeFirst();
        ++rueckstand.verworfen;
    }
    rueckstand.zeilen.append({zeitpunkt.toString(QStringLiteral("yyyyMMdd")),
                              zeitpunkt.toString(QStringLiteral("HHmmss")), text});
    const qsizetype wartend = rueckstand.zeilen.size();
    while (!rueckstand.zeilen.isEmpty()) {
        try {
            einfuegen(rueckstand.zeilen.first());
        } catch (const Fehler& fehler) {
            nichtGeschrieben(rueckstand.zeilen.last(), fehler, !warteten);
            return;
        }
        rueckstand.zeilen.removeFirst();
    }
    if (!warteten) return;
    rueckmeldung::hinweisSchliessen(nichtGeschriebenHinweis);
    const qint64 verworfen = std::exchange(rueckstand.verworfen, 0);
    QString nachgetragen =
        protokolltext("2", "%1 Zeilen des Ereignisprotokolls nachgetragen").arg(wartend - 1);
    if (verworfen > 0) nachgetragen += protokolltext("3", ", %1 ältere verloren").arg(verworfen);
    protokollschreiben(nachgetragen);
}

void protokollschreibenNebenher(const QString& text) {
    const QString datei = protokolldatei();
    if (db::rueckschreibenAufgeschoben(datei)) {
        protokollschreiben(text);
        return;
    }
    db::rueckschreibenAufschieben(datei, true);
    protokollschreiben(text);
    db::aufDiePlatte({datei}, qApp, [](const std::optional<Fehler>& fehler) {
        // The next line's commit waits for the disk and takes this one with it: a disk that
        // fails it too is said as every line's failure is.
        if (fehler)
            protokollschreiben(
                QStringLiteral(
                    "Ereignisprotokoll: Fehler %1 beim Schreiben auf den Datenträger (%2)")
                    .arg(fehler->nummer())
                    .arg(fehler->beschreibung()));
    });
}

namespace {

// Sets the damaged log `datei` aside under a name with the date and time and makes a new one from
// its template; returns the message that names them both and `ursache`, the finding. The new log
// keeps the message as its first line.
QString protokollBeiseitelegen(const QString& datei, const QString& ursache) {
    const QString ordner = QFileInfo(datei).absolutePath();
    db::schliessen(datei);
    const QString beiseite =
        anwendung::pfad(ordner, QStringLiteral("kelon1_") +
                                    uhr::jetzt().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                                    QStringLiteral(".dat"));
    const QString vorlage = anwendung::pfad(ordner, QStringLiteral("kelon1.exe"));
    const auto name = [](const QString& pfad) { return QDir::toNativeSeparators(pfad); };
    // Without a log that takes lines, the standard error output keeps the failure: the damaged
    // file may not be written into, and there is no other.
    const auto ohneProtokoll = [](const QString& text) {
        qWarning().noquote() << text;
        return text;
    };
    if (!QFile::rename(datei, beiseite))
        return ohneProtokoll(protokolltext("unbeweglich", "Das Ereignisprotokoll '%1' ist "
                                                          "beschädigt (%2) und kann nicht "
                                                          "umbenannt werden: der Programmordner "
                                                          "ist schreibgeschützt.")
                                 .arg(name(datei), ursache));
    // A log the damaged file left goes with it, so that the new file does not take it.
    QFile::remove(datei + QStringLiteral("-shm"));
    QFile::rename(datei + QStringLiteral("-wal"), beiseite + QStringLiteral("-wal"));
    QString text;
    try {
        vorlageKopieren(vorlage, datei, {QStringLiteral("Protokoll")},
                        QFile::ReadOwner | QFile::WriteOwner);
        text = protokolltext("neu", "Das Ereignisprotokoll '%1' war beschädigt (%2). Es wurde "
                                    "als '%3' beiseitegelegt und aus '%4' neu angelegt.")
                   .arg(name(datei), ursache, name(beiseite), name(vorlage));
    } catch (const Fehler& fehler) {
        return ohneProtokoll(
            protokolltext("nichtNeu", "Das Ereignisprotokoll '%1' war beschädigt (%2). Es wurde "
                                      "als '%3' beiseitegelegt. Ein neues kann nicht angelegt "
                                      "werden: %4")
                .arg(name(datei), ursache, name(beiseite), mitPunkt(fehlerursache(fehler))));
    }
    protokollschreiben(text);
    return text;
}

} // namespace

void protokolldateiPruefen() {
    const QString datei = protokolldatei();
    if (!QFile::exists(datei)) return;
    // The header, the length and the schema; the rest of the file is judged beside the window
    // (protokolldateiGanzPruefen). A file the look could not read is reported where it is written.
    QString ursache;
    if (const QString befund = datenbankdatei::vorDemOeffnenPruefen(datei); !befund.isEmpty()) {
        if (datenbankdatei::befundart(befund).art == datenbankdatei::Befundart::nichtGeprueft)
            return;
        ursache = befundtext(befund);
    } else {
        try {
            db::wert(datei, QStringLiteral("Select count(*) from Protokoll where 0 = 1"));
            return;
        } catch (const Fehler& fehler) {
            // Only damage is mended here; a locked or protected log is reported where it is
            // written.
            if (fehler.art() == Fehlerart::format)
                ursache = textladen(QStringLiteral("Datenbank"), QStringLiteral("befund"),
                                    QStringLiteral("keineDatenbank"),
                                    QStringLiteral("die Datei ist keine Datenbank"));
            else if (fehler.art() == Fehlerart::schema)
                ursache = textladen(QStringLiteral("Datenbank"), QStringLiteral("befund"),
                                    QStringLiteral("tabelleFehlt"),
                                    QStringLiteral("die Tabelle „%1“ fehlt"))
                              .arg(QStringLiteral("Protokoll"));
            else
                return;
        }
    }
    rueckmeldung::frage(protokollBeiseitelegen(datei, ursache), meldung::Exclamation,
                        anwendung::titel);
}

void protokolldateiGanzPruefen(QObject* fenster) {
    const QString datei = protokolldatei();
    if (!QFile::exists(datei)) return;
    auto* pruefung = new Dateipruefung(datei, fenster);
    QObject::connect(pruefung, &Dateipruefung::geprueft, fenster, [datei](const QString& befund) {
        if (befund.isEmpty()) return;
        const datenbankdatei::Befundart art = datenbankdatei::befundart(befund);
        // A file the check could not read is not damaged: the next start checks it again.
        if (art.art == datenbankdatei::Befundart::nichtGeprueft) {
            protokollschreiben(protokolltext("nichtGeprueft",
                                             "Das Ereignisprotokoll '%1' konnte nicht ganz "
                                             "geprüft werden: %2")
                                   .arg(QDir::toNativeSeparators(datei),
                                        mitPunkt(fehlerursache(art.nummer, art.detail))));
            return;
        }
        // No error leaves the slot: one that stops the mending is logged.
        schritt([&] {
            rueckmeldung::hinweis(QStringLiteral("kelon1dat"),
                                  protokollBeiseitelegen(datei, befundtext(befund)),
                                  meldung::Exclamation, anwendung::titel);
        });
    });
}
