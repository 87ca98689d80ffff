#include "acquisition/gehaltenewiegung.h"

#include "acquisition/unterbrechung.h"
#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegungsstand.h"
#include "evaluation/gewichtberechnen.h"
#include "evaluation/messpunkte.h"
#include "evaluation/punkteberechnen.h"
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/wiederholungsprotokoll.h"
#include "platform/anwendung.h"
#include "platform/currency.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/einzelzeile.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "platform/werte.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

namespace gehalteneWiegung {

namespace {

const QString dateiname = QStringLiteral("Wiegung.gehalten");

// A file of an earlier run that waits to be filed.
struct Wartend {
    QString pfad;
    qint32 nummer = 0;
    Wiederholungsprotokoll gesperrt; // tried at every tick while another program holds the file
};

struct Zustand {
    QList<Wartend> wartend;
    QByteArray zuletztGesichert; // what the file holds, so that an unchanged hand is not written
    Wiederholungsprotokoll sichernFehlgeschlagen;
    bool startLaeuft = false;                    // the program's window is not up yet
    QList<std::pair<QString, QString>> zuZeigen; // key and text of messages held for it
};
Zustand zustand;
const bool zuruecksetzbar = prozesszustand::anmelden([] { zustand = {}; });

QString pfad(const QString& name) {
    return anwendung::pfad(programm.programmpfad, name);
}

QString anzeigename(const QString& datei) {
    return QDir::toNativeSeparators(datei);
}

QString text(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("gehalten"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}

void protokollzeile(const QString& zeile) {
    protokollschreiben(zeile);
}

// The line that ends a file's wait, with the tries the lock cost.
void abschlusszeile(Wartend& w, const QString& zeile) {
    w.gesperrt.abschliessen(zeile,
                            [](const auto& z) { return unterbrechung::gesperrteVersuche(z.mal); });
}

// A file whose weighing is not filed holds a vehicle's only record: the operator is told, once
// the program's window is up, in a box that waits for no answer.
void melden(const QString& datei, const QString& meldung) {
    zustand.zuZeigen.append({QStringLiteral("gehalteneWiegung:") + datei, meldung});
    if (!zustand.startLaeuft) startGelaufen();
}

QJsonValue alsJson(const QVariant& wert) {
    if (wert.isNull()) return QJsonValue::Null;
    if (wert.metaType() == QMetaType::fromType<Currency>())
        return wert.value<Currency>().alsDouble();
    return QJsonValue::fromVariant(wert);
}

QByteArray inhalt(const Wiegungsstand& s) {
    QJsonObject o;
    o[QStringLiteral("nummer")] = s.wiegungnummer;
    // Below 0 while the weighing's row itself is held.
    o[QStringLiteral("lnummer")] = s.wiegunglnummer;
    o[QStringLiteral("datenbank")] = unterbrechung::gemerkteDatenbank(wiegungsdatenbank());
    o[QStringLiteral("messwertetabelle")] = messwertetabelle();
    // The direction as the barriers told it so far; -1 while they have not.
    o[QStringLiteral("richtung")] = s.richtungbekannt != 0 ? s.wiegerichtung : -1;
    // What the program already found against the weighing (records lost, say).
    o[QStringLiteral("grund")] = s.abbruchgrund;
    if (s.wiegungszeile) {
        QJsonObject zeile;
        for (const auto& [spalte, wert] : s.wiegungszeile->gesetzteSpalten())
            zeile[spalte] = alsJson(wert);
        o[QStringLiteral("zeile")] = zeile;
    }
    QJsonArray achsen;
    for (const Wiegungsstand::Achszeile& achse : s.achszeilen)
        achsen.append(QJsonObject{{QStringLiteral("schluessel"), achse.schluessel},
                                  {QStringLiteral("achse"), achse.achse},
                                  {QStringLiteral("messverfahren"), achse.messverfahren},
                                  {QStringLiteral("dynamisch"), achse.dynamisch}});
    o[QStringLiteral("achsen")] = achsen;
    QJsonArray punkte;
    for (const Messpunkt& punkt : s.messpunktpuffer) {
        QJsonArray ecken;
        if (punkt.ecken)
            for (double ecke : *punkt.ecken)
                ecken.append(ecke);
        punkte.append(QJsonArray{punkt.gewicht, punkt.status, punkt.messwert, punkt.l1, punkt.l2,
                                 punkt.zeit ? QJsonValue(*punkt.zeit) : QJsonValue(),
                                 punkt.ecken ? QJsonValue(ecken) : QJsonValue()});
    }
    o[QStringLiteral("punkte")] = punkte;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// What a file holds, read back; empty when it is not whole.
struct Gelesen {
    qint32 nummer = 0;
    qint32 lnummer = 0;
    QString datenbank;
    QString messwertetabelle;
    short richtung = -1;
    QString grund;
    std::optional<QJsonObject> zeile;
    QList<Wiegungsstand::Achszeile> achsen;
    QList<Messpunkt> punkte;
};

bool ganzzahl(const QJsonValue& wert) {
    return wert.isDouble() && wert.toDouble() == double(qint64(wert.toDouble()));
}

std::optional<Gelesen> lesen(const QByteArray& daten) {
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(daten, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject()) return std::nullopt;
    const QJsonObject o = dokument.object();
    Gelesen g;
    const QJsonValue nummer = o.value(QStringLiteral("nummer"));
    const QJsonValue lnummer = o.value(QStringLiteral("lnummer"));
    if (!ganzzahl(nummer) || !ganzzahl(lnummer) || lnummer.toInt() == 0 ||
        !o.value(QStringLiteral("datenbank")).isString() ||
        !o.value(QStringLiteral("messwertetabelle")).isString() ||
        !o.value(QStringLiteral("achsen")).isArray() ||
        !o.value(QStringLiteral("punkte")).isArray())
        return std::nullopt;
    g.nummer = nummer.toInt();
    g.lnummer = lnummer.toInt();
    g.datenbank = o.value(QStringLiteral("datenbank")).toString();
    g.messwertetabelle = o.value(QStringLiteral("messwertetabelle")).toString();
    const QJsonValue richtung = o.value(QStringLiteral("richtung"));
    if (!ganzzahl(richtung) || richtung.toInt() < -1 || richtung.toInt() > 1) return std::nullopt;
    g.richtung = short(richtung.toInt());
    if (!o.value(QStringLiteral("grund")).isString()) return std::nullopt;
    g.grund = o.value(QStringLiteral("grund")).toString();
    if (o.contains(QStringLiteral("zeile"))) {
        if (!o.value(QStringLiteral("zeile")).isObject()) return std::nullopt;
        g.zeile = o.value(QStringLiteral("zeile")).toObject();
    }
    // A weighing whose row is held has it in the file.
    if (g.lnummer < 0 && !g.zeile) return std::nullopt;
    for (const QJsonValue& wert : o.value(QStringLiteral("achsen")).toArray()) {
        const QJsonObject achse = wert.toObject();
        if (!ganzzahl(achse.value(QStringLiteral("schluessel"))) ||
            !ganzzahl(achse.value(QStringLiteral("achse"))) ||
            !ganzzahl(achse.value(QStringLiteral("messverfahren"))) ||
            !achse.value(QStringLiteral("dynamisch")).isBool())
            return std::nullopt;
        g.achsen.append({achse.value(QStringLiteral("schluessel")).toInt(),
                         short(achse.value(QStringLiteral("achse")).toInt()),
                         short(achse.value(QStringLiteral("messverfahren")).toInt()),
                         achse.value(QStringLiteral("dynamisch")).toBool()});
    }
    for (const QJsonValue& wert : o.value(QStringLiteral("punkte")).toArray()) {
        const QJsonArray p = wert.toArray();
        if (p.size() != 7 || !ganzzahl(p[0]) || !ganzzahl(p[1]) || !p[2].isDouble() ||
            !ganzzahl(p[3]) || !ganzzahl(p[4]) || !(p[5].isNull() || ganzzahl(p[5])) ||
            !(p[6].isNull() || (p[6].isArray() && p[6].toArray().size() == 4)))
            return std::nullopt;
        Messpunkt punkt;
        punkt.gewicht = p[0].toInt();
        punkt.status = short(p[1].toInt());
        punkt.messwert = p[2].toDouble();
        punkt.l1 = short(p[3].toInt());
        punkt.l2 = short(p[4].toInt());
        if (!p[5].isNull()) punkt.zeit = p[5].toInt();
        if (p[6].isArray()) {
            std::array<double, 4> ecken{};
            for (int i = 0; i < 4; ++i)
                ecken[i] = p[6].toArray().at(i).toDouble();
            punkt.ecken = ecken;
        }
        g.punkte.append(punkt);
    }
    return g;
}

// The files of earlier runs, "Wiegung.gehalten.<n>", by n.
QList<std::pair<int, QString>> nummerierteDateien() {
    static const QRegularExpression muster(
        QStringLiteral("^%1\\.(\\d+)$").arg(QRegularExpression::escape(dateiname)));
    QList<std::pair<int, QString>> dateien;
    for (const QString& name :
         QDir(programm.programmpfad).entryList({dateiname + QStringLiteral(".*")}, QDir::Files)) {
        const QRegularExpressionMatch treffer = muster.match(name);
        if (treffer.hasMatch()) dateien.append({treffer.captured(1).toInt(), pfad(name)});
    }
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

// Kept under a name that says so, and told.
void beschaedigtAufbewahren(const QString& datei) {
    const QString ziel =
        pfad(QStringLiteral("Wiegung_beschaedigt_%1.gehalten")
                 .arg(uhr::jetzt().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"))));
    const bool aufbewahrt = QFile::rename(datei, ziel);
    const QString meldung = text("5", "Die Datei '%1' mit einer Wiegung, die auf eine gesperrte "
                                      "Datei wartete, ist beschädigt und kann nicht gelesen "
                                      "werden; sie ist als '%2' aufbewahrt.")
                                .arg(anzeigename(datei), anzeigename(aufbewahrt ? ziel : datei));
    protokollzeile(meldung);
    melden(datei, meldung);
}

// A file that stays for the next start.
void bleibt(Wartend& w, const QString& grund) {
    const QString meldung = text("8", "Die Wiegung aus '%1' konnte nicht nachgetragen werden: %2; "
                                      "die Datei bleibt für den nächsten Start")
                                .arg(anzeigename(w.pfad), grund);
    abschlusszeile(w, meldung);
    melden(w.pfad, meldung);
}

// Each axle's weight from its used points by its method, and the weighing's gross with the
// figures that follow from it, and its direction where the barriers told it (-1: as it is), as the
// close-out computes them: a measured vehicle is not filed as 0 kg. Its verdict is not given.
// Through the views the close-out uses, within the caller's transaction.
void gewichteBerechnen(qint32 lnummer, short richtung) {
    Datenansicht* wiegung = datenbestand().datwiegungen1;
    wiegung->setRecordSource(QStringLiteral("Select * from Wiegungen where Lnummer = ") +
                             QString::number(lnummer));
    wiegung->refresh();
    const Sperre gewichte(datenbestand().gewichtesperre);
    const Sperre messwerte(datenbestand().messwertesperre);
    Datenansicht* achsen = datenbestand().datgewichte;
    achsen->setRecordSource(QStringLiteral("Select * from Gewichte where Wiegung = ") +
                            QString::number(lnummer) + QStringLiteral(" order by achse"));
    achsen->refresh();
    Datensatzgruppe& achse = achsen->recordset();
    Achszaehlung zaehlung;
    for (achse.moveFirst(); !achse.eof(); achse.moveNext()) {
        const int schluessel = CLng(achse.field(QStringLiteral("Lnummer")));
        punkteberechnen(schluessel, CInt(achse.field(QStringLiteral("Messverfahren"))),
                        einstellungen.messverfahrenalt);
        gewichtberechnen(schluessel, {}, richtung, 0, 0, zaehlung, &wiegung->recordset());
        datenbestand().gewichtesperre = 1;
        datenbestand().messwertesperre = 1;
    }
}

enum class Ergebnis { abgelegt, gesperrt, aufgegeben };

// One file's weighing into its database, in one commit that is on the disk before the file goes.
Ergebnis ablegen(Wartend& w, QList<qint32>& abgelegt) {
    QFile datei(w.pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        // The system's cause, in the operator's words.
        bleibt(w, fehlerursache(Fehler(Fehler::ausSystem(errno, w.pfad).nummer())));
        return Ergebnis::aufgegeben;
    }
    const std::optional<Gelesen> g = lesen(datei.readAll());
    datei.close();
    if (!g) {
        beschaedigtAufbewahren(w.pfad);
        return Ergebnis::aufgegeben;
    }
    const QString datenbank = unterbrechung::genannteDatenbank(g->datenbank);
    qint32 lnummer = g->lnummer;
    qint32 nummer = g->nummer;
    qint32 achsen = 0;
    qint32 punktzahl = 0;
    try {
        const db::Dauerhaft dauerhaft(datenbank);
        const db::OhneWarten ohneWarten(datenbank);
        db::Transaktion ablage(datenbank);
        if (lnummer < 0) {
            // Another program, or a copy of this one, may have given the number meanwhile.
            if (CLng(db::wert(datenbank,
                              QStringLiteral("SELECT count(*) FROM Wiegungen WHERE nummer = ?"),
                              {nummer})) > 0)
                nummer =
                    CLng(db::wert(datenbank, QStringLiteral("SELECT max(nummer) FROM Wiegungen"))) +
                    1;
            Einzelzeile zeile = Einzelzeile::neu(datenbank, QStringLiteral("Wiegungen"));
            for (auto spalte = g->zeile->constBegin(); spalte != g->zeile->constEnd(); ++spalte)
                zeile.setField(spalte.key(), spalte.value().toVariant());
            zeile.setField(QStringLiteral("nummer"), nummer);
            lnummer = qint32(zeile.einfuegen());
        } else if (CLng(db::wert(datenbank,
                                 QStringLiteral("SELECT count(*) FROM Wiegungen WHERE Lnummer = ?"),
                                 {lnummer})) == 0) {
            // Deleted elsewhere while it was recorded: the rest of it is not stored, as then.
            abschlusszeile(w, text("9", "Wiegung %1 aus '%2' nicht nachgetragen: sie wurde an "
                                        "anderer Stelle gelöscht")
                                  .arg(nummer)
                                  .arg(anzeigename(w.pfad)));
            QFile::remove(w.pfad);
            return Ergebnis::abgelegt;
        }
        QHash<qint32, qint32> schluessel;
        for (const Wiegungsstand::Achszeile& achse : g->achsen)
            schluessel.insert(achse.schluessel,
                              wiegeablauf::achszeileEinfuegen(datenbank, lnummer, achse));
        QList<Messpunkt> punkte = g->punkte;
        for (Messpunkt& punkt : punkte)
            punkt.gewicht = schluessel.value(punkt.gewicht, punkt.gewicht);
        wiegeablauf::messpunkteEinfuegen(datenbank, g->messwertetabelle, punkte);
        if (datenbank == wiegungsdatenbank()) gewichteBerechnen(lnummer, g->richtung);
        // The program never judged it: it did not see its close-out through.
        db::ausfuehren(datenbank, QStringLiteral("UPDATE Wiegungen SET Ok = 0 WHERE Lnummer = ?"),
                       {lnummer});
        db::ausfuehren(datenbank, QStringLiteral("UPDATE Gewichte SET Ok = 0 WHERE Wiegung = ?"),
                       {lnummer});
        QString anmerkung = text("1", "Nachgetragen: das Programm endete, während die Wiegung auf "
                                      "eine von einem anderen Programm gesperrte Datei wartete.");
        if (!g->grund.isEmpty()) anmerkung += u' ' + g->grund;
        if (nummer != g->nummer)
            anmerkung += u' ' + text("2", "Ihre Nummer %1 war inzwischen vergeben.").arg(g->nummer);
        unterbrechung::anmerkungSchreiben(datenbank, lnummer, anmerkung);
        // The log names the whole weighing as it now lies in the file.
        achsen = CLng(db::wert(datenbank,
                               QStringLiteral("SELECT count(*) FROM Gewichte WHERE Wiegung = ?"),
                               {lnummer}));
        punktzahl = CLng(db::wert(datenbank,
                                  QStringLiteral("SELECT count(*) FROM %1 WHERE Gewicht IN "
                                                 "(SELECT Lnummer FROM Gewichte WHERE Wiegung = ?)")
                                      .arg(g->messwertetabelle),
                                  {lnummer}));
        ablage.commit();
    } catch (const Fehler& fehler) {
        if (fehler.gesperrt()) {
            w.gesperrt.eingetreten([&] {
                return text("6", "Wiegung %1 aus '%2' wartet auf die Datei '%3', die ein anderes "
                                 "Programm gesperrt hält; sie wird nachgetragen, sobald die "
                                 "Datei frei ist")
                    .arg(g->nummer)
                    .arg(anzeigename(w.pfad), anzeigename(datenbank));
            });
            return Ergebnis::gesperrt;
        }
        bleibt(w, fehlerursache(fehler));
        return Ergebnis::aufgegeben;
    }
    const QString zeile =
        nummer == g->nummer
            ? text("3", "Wiegung %1 nachgetragen, die das Programm bei seinem Ende für eine "
                        "gesperrte Datei in Händen hielt (%2 Achsen, %3 Messpunkte): als nicht "
                        "Ok markiert")
                  .arg(nummer)
                  .arg(achsen)
                  .arg(punktzahl)
            : text("4", "Wiegung %1 als Wiegung %2 nachgetragen, die das Programm bei seinem Ende "
                        "für eine gesperrte Datei in Händen hielt; die Nummer %1 war inzwischen "
                        "vergeben (%3 Achsen, %4 Messpunkte): als nicht Ok markiert")
                  .arg(g->nummer)
                  .arg(nummer)
                  .arg(achsen)
                  .arg(punktzahl);
    abschlusszeile(w, zeile);
    QFile::remove(w.pfad);
    unterbrechung::wiegungGeschlossen(lnummer);
    abgelegt.append(lnummer);
    return Ergebnis::abgelegt;
}

} // namespace

void sichern(const Wiegungsstand& s) {
    const QByteArray neu = inhalt(s);
    if (neu == zustand.zuletztGesichert) return;
    if (!unterbrechung::merkdateiSchreiben(pfad(dateiname), neu)) {
        zustand.sichernFehlgeschlagen.eingetreten([&] {
            return text("10", "Wiegung %1: was sie für eine gesperrte Datei in Händen hält, kann "
                              "nicht in '%2' aufbewahrt werden")
                .arg(s.wiegungnummer)
                .arg(anzeigename(pfad(dateiname)));
        });
        return;
    }
    zustand.zuletztGesichert = neu;
    zustand.sichernFehlgeschlagen.beendet([&](const Wiederholungsprotokoll::Zaehlung& z) {
        return text("12", "Wiegung %1: in '%2' aufbewahrt, nach %3 vergeblichen Versuchen")
            .arg(s.wiegungnummer)
            .arg(anzeigename(pfad(dateiname)))
            .arg(z.mal);
    });
}

void entfernen() {
    QFile::remove(pfad(dateiname));
    zustand.zuletztGesichert.clear();
}

void uebernehmen() {
    QList<std::pair<int, QString>> dateien = nummerierteDateien();
    const QString letzte = pfad(dateiname);
    if (QFile::exists(letzte)) {
        const QString ziel =
            letzte + u'.' + QString::number(dateien.isEmpty() ? 1 : dateien.last().first + 1);
        if (QFile::rename(letzte, ziel)) dateien = nummerierteDateien();
    }
    zustand = {};
    zustand.startLaeuft = true;
    for (const auto& [n, datei] : dateien) {
        Wartend w;
        w.pfad = datei;
        QFile f(datei);
        if (f.open(QIODevice::ReadOnly))
            if (const std::optional<Gelesen> g = lesen(f.readAll())) w.nummer = g->nummer;
        zustand.wartend.append(w);
    }
}

QList<qint32> nachtragen() {
    QList<qint32> abgelegt;
    while (!zustand.wartend.isEmpty()) {
        if (ablegen(zustand.wartend.first(), abgelegt) == Ergebnis::gesperrt) break;
        zustand.wartend.removeFirst();
    }
    return abgelegt;
}

void startGelaufen() {
    zustand.startLaeuft = false;
    for (const auto& [schluessel, meldung] : std::exchange(zustand.zuZeigen, {}))
        rueckmeldung::hinweis(schluessel, meldung, meldung::Critical, sprache.titelwarnung);
}

bool wartet() {
    return !zustand.wartend.isEmpty();
}

qint32 hoechsteWartendeNummer() {
    qint32 hoechste = 0;
    for (const Wartend& w : zustand.wartend)
        hoechste = std::max(hoechste, w.nummer);
    return hoechste;
}

QString beimEnde() {
    QFile datei(pfad(dateiname));
    if (!datei.open(QIODevice::ReadOnly)) return {};
    const std::optional<Gelesen> g = lesen(datei.readAll());
    if (!g) return {};
    const QString hinweis =
        text("7", "Die Wiegung %1 wartet auf die Datei '%2', die ein anderes Programm gesperrt "
                  "hält. Sie ist in '%3' aufbewahrt und wird beim nächsten Start gespeichert.")
            .arg(g->nummer)
            .arg(anzeigename(unterbrechung::genannteDatenbank(g->datenbank)),
                 anzeigename(datei.fileName()));
    protokollzeile(hinweis);
    return hinweis;
}

} // namespace gehalteneWiegung
