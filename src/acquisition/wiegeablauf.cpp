#include "acquisition/wiegeablauf.h"

#include "acquisition/waagenart.h"

#include "acquisition/elektronikempfang.h"
#include "acquisition/exportdatei.h"
#include "acquisition/funkabmeldung.h"
#include "acquisition/gehaltenewiegung.h"
#include "acquisition/signale.h"
#include "acquisition/unterbrechung.h"
#include "acquisition/waagenlink.h"
#include "evaluation/messpunkte.h"
#include "frame/datenbestand.h"
#include "frame/datenschreiben.h"
#include "frame/einstellungswerte.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/voreinstellungen.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "records/wiegungdatensatzanlegen.h"

#include <QDir>
#include <algorithm>

namespace wiegeablauf {

namespace {
QString allgemein(const QString& schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"), schluessel);
}
// A text also for the event log, in German when the text table cannot be read.
QString allgemein(const QString& schluessel, const QString& deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"), schluessel, deutsch);
}
} // namespace

void infoZeigen(Wiegeablauf& a, const QString& schluessel, const QString& zusatz) {
    schritt([&] { a.anzeige.infoSetzen(u' ' + allgemein(schluessel) + zusatz); });
}

void protokollzeile(const QString& text) {
    protokollschreiben(text);
}

QString gewichtstext(double kg) {
    Currency gewicht = Currency::ausDouble(kg);
    return Format(rundenzehner(gewicht), QStringLiteral("###,###,##0"));
}

QString fehleranzeigetext(short anzeigetyp) {
    switch (anzeigetyp) {
    case 1:
        return QStringLiteral("-...3");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("Err  3");
    default:
        return {};
    }
}

double sekundenZwischen(double von, double bis) {
    const double vergangen = bis - von;
    return vergangen < 0 ? vergangen + 86400 : vergangen;
}

double sekundenSeit(float zeitpunkt) {
    return sekundenZwischen(zeitpunkt, uhr::sekundenSeitMitternacht());
}

double sekundenZwischen(const Wiegezeitpunkt& von, const Wiegezeitpunkt& bis) {
    return std::min(sekundenZwischen(von.wiegezeit, bis.wiegezeit),
                    sekundenZwischen(von.uhrzeit, bis.uhrzeit));
}

bool wartezeitVorbei(const Wiegeablauf& a) {
    return a.achsenendezeit.wiegezeit == 0 ||
           sekundenZwischen(a.achsenendezeit, a.zeitpunkt()) > einstellungen.fahrzeugende;
}

void fahrzeugendeAbwarten(Wiegeablauf& a, Wiegeart art, double messwert) {
    if (a.wiegungoffen == 1 && a.achseoffen == 0) {
        if (wartezeitVorbei(a)) {
            abschliessen(a, art, messwert);
        } else if (a.wartemeldung == 0) {
            infoZeigen(a, QStringLiteral("21"));
            a.wartemeldung = 1;
            a.anzeige.stopFreigeben(true);
        }
    }
    if (a.achseoffen == 1) {
        a.achseoffen = 0;
        a.achsenendezeit = a.zeitpunkt();
    }
}

void wiegungsnummerBestimmen(Wiegeablauf& a) {
    // Read straight from the table, not through a view: this runs within the scale tick.
    try {
        const QVariant hoechste = db::wert(datenbestand().datwiegungen1->databaseName(),
                                           QStringLiteral("Select max(nummer) from Wiegungen"));
        // Nor is a number that a weighing kept from an earlier run still waits to be filed under.
        a.wiegungnummer =
            std::max({istNull(hoechste) ? 1 : CLng(hoechste) + 1, a.geloeschteNummer + 1,
                      gehalteneWiegung::hoechsteWartendeNummer() + 1});
        // The number of a deleted last weighing is not given again while its export file is
        // there: that file stays the deleted weighing's.
        while (a.exportieren && exportdateiVorhanden(a.wiegungnummer)) {
            protokollzeile(allgemein(QStringLiteral("nummerUebersprungen"),
                                     QStringLiteral("Nummer %1 übersprungen: ihre Exportdatei %2 "
                                                    "ist noch vorhanden"))
                               .arg(a.wiegungnummer)
                               .arg(exportdateiname(a.wiegungnummer)));
            ++a.wiegungnummer;
        }
    } catch (const Fehler& fehler) {
        wiegungVerwerfen(a, fehler);
    }
}

void wiegungAnlegen(Wiegeablauf& a) {
    ++a.wiegungsfolge;
    if (a.wiegungverworfen) return;
    // Already for the row's own commit, in this tick.
    schritt([&] { a.dateienZurueckhalten(true); });
    a.wiegungszeile = wiegungdatensatz(a.wiegungnummer);
    if (!a.wiegungszeile) {
        aufzeichnungBeenden(a);
        return;
    }
    a.wiegunglnummer = --a.vorlaeufigerSchluessel;
    a.zurueckgehaltenesSchreiben();
}

void funkvorgabenAbgeben(Wiegeablauf& a) {
    schritt([] { funkabmeldung::abmelden(); });
    schritt([] { voreinstellungenfunklöschen(); });
    if (a.betriebsart != Betriebsart::bearbeiten) schritt([] { voreinstellungenanzeigen(); });
}

void achseAnlegen(Wiegeablauf& a, Wiegeart art) {
    if (a.wiegungverworfen || (a.achsenanzahl > 1 && geloeschteWiegungBeenden(a))) return;
    const bool dynamisch = art == Wiegeart::dynamisch;
    const short verfahren = dynamisch                   ? einstellungen.messverfahren
                            : art == Wiegeart::statisch ? -1
                                                        : -2;
    a.achselnummer = --a.vorlaeufigerSchluessel;
    a.achszeilen.append({a.achselnummer, a.achsenanzahl, verfahren, dynamisch});
    a.zurueckgehaltenesSchreiben();
}

void aufzeichnungBeenden(Wiegeablauf& a) {
    a.wiegungverworfen = 1;
    a.wiegunglnummer = 0;
    a.achselnummer = 0;
    a.wiegungszeile.reset();
    a.achszeilen.clear();
    a.messpunktpuffer.removeIf([](const Messpunkt& punkt) { return punkt.gewicht < 0; });
    if (std::exchange(a.gehaltenImOrdner, false)) gehalteneWiegung::entfernen();
}

bool geloeschteWiegungBeenden(Wiegeablauf& a) {
    // A row still held was never in the file for another program to delete.
    if (a.wiegungverworfen || a.wiegunglnummer <= 0) return false;
    bool geloescht = false;
    schritt([&] {
        geloescht =
            CLng(db::wert(datenbestand().datwiegungen1->databaseName(),
                          QStringLiteral("SELECT count(*) FROM Wiegungen WHERE Lnummer = ?"),
                          {a.wiegunglnummer})) == 0;
    });
    if (!geloescht) return false;
    a.messpunktpuffer.clear();
    // Its axles and points would be left behind without it: a removal that fails is told.
    const QString punktdatei = datenbestand().datmesswerte1->databaseName();
    const QString achsdatei = datenbestand().datgewichte1->databaseName();
    datenSchreiben(punktdatei, [&] {
        const db::OhneWarten ohneWarten(punktdatei);
        db::ausfuehren(punktdatei,
                       QStringLiteral("DELETE FROM %1 WHERE Gewicht = ?").arg(messwertetabelle()),
                       {a.achselnummer});
    });
    datenSchreiben(achsdatei, [&] {
        const db::OhneWarten ohneWarten(achsdatei);
        db::ausfuehren(achsdatei, QStringLiteral("DELETE FROM Gewichte WHERE Wiegung = ?"),
                       {a.wiegunglnummer});
    });
    const QString text =
        allgemein(QStringLiteral("wiegungUnterwegsGeloescht")).arg(a.wiegungnummer);
    schritt([&] { a.anzeige.infoSetzen(u' ' + text); });
    protokollzeile(text);
    unterbrechung::wiegungGeschlossen();
    a.geloeschteNummer = a.wiegungnummer;
    aufzeichnungBeenden(a);
    return true;
}

void wiegungVerwerfen(Wiegeablauf& a, const Fehler& fehler) {
    if (a.wiegungverworfen) return;
    aufzeichnungBeenden(a);
    const QString text = fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                         QStringLiteral("wiegungnichtgespeichert"),
                                         short(fehler.nummer()), fehler.beschreibung());
    protokollzeile(text);
    rueckmeldung::hinweis(wiegungNichtGespeichertHinweis, text, meldung::Critical,
                          sprache.titelwarnung);
}

void standpositionBeginnen(Wiegeablauf& a, Wiegeart art) {
    const bool statisch = art == Wiegeart::statisch;
    a.anzeige.modusknoepfeFreigeben(false);
    a.achseoffen = 1;
    zaehlen(a.achsenanzahl);
    if (statisch)
        infoZeigen(a, QStringLiteral("20"), u' ' + QString::number(a.achsenanzahl));
    else
        infoZeigen(a, QStringLiteral("20m"));
    a.wartemeldung = 0;
    if (a.achsenanzahl == 1) {
        a.wiegungoffen = 1;
        a.fehlertext.clear();
        a.ueberlastachsen.clear();
        wiegungsnummerBestimmen(a);
        // A standing vehicle gets no continuous pictures and the window stays where it is.
        if (einstellungen.kameraaktiv == 1) {
            a.bildwiegungnummer = a.wiegungnummer;
            a.bildlaufnummer = 1;
            a.anzeige.bilderFortlaufend(false, 0);
        }
        schritt([] { ampelrot(); });
        schritt([] { ampelrot(); });
        a.statischfehler = 0;
        a.richtungbekannt = 0;
        wiegungAnlegen(a);
        funkvorgabenAbgeben(a);
    }
    a.messwertpuffer.fill(0);
    a.messwertzaehler = 0;
    a.fehlversuche = 0;
    a.messstatus = 0;
    achseAnlegen(a, art);
    if (!a.wiegungverworfen)
        protokollzeile((statisch ? QStringLiteral("Stat. Wiegung %1, Achse %2")
                                 : QStringLiteral("Man. Wiegung %1, Achse %2"))
                           .arg(a.wiegungnummer)
                           .arg(a.achsenanzahl));
}

void richtungErkennen(Wiegeablauf& a, short l1status, short l2status) {
    if (a.richtungbekannt != 0) return;
    if (l1status == 1 && l2status == 0) {
        a.lichtschranke1zuerst = 1;
        a.wiegerichtung = 1;
        a.richtungbekannt = 1;
    }
    if (l2status == 1 && l1status == 0) {
        a.lichtschranke1zuerst = 0;
        a.wiegerichtung = 0;
        a.richtungbekannt = 1;
    }
}

bool blockFuellen(Wiegungsstand& s, double messwert, short l1status, short l2status) {
    ++s.messwertzaehler;
    s.messwertpuffer[s.messwertzaehler] = messwert;
    s.l1puffer[s.messwertzaehler] = l1status;
    s.l2puffer[s.messwertzaehler] = l2status;
    return s.messwertzaehler == 100;
}

bool blockRuhig(Wiegungsstand& s, double abweichung) {
    s.messwertminimum = 999999;
    s.messwertmaximum = -999999;
    s.l1puffer[0] = 0;
    s.l2puffer[0] = 0;
    for (int i = 1; i <= 100; ++i) {
        s.messwertpuffer[0] += s.messwertpuffer[i];
        if (s.messwertpuffer[i] > s.messwertmaximum) s.messwertmaximum = s.messwertpuffer[i];
        if (s.messwertpuffer[i] < s.messwertminimum) s.messwertminimum = s.messwertpuffer[i];
        s.l1puffer[0] += s.l1puffer[i];
        s.l2puffer[0] += s.l2puffer[i];
    }
    const double mittel = s.messwertpuffer[0] / 100;
    s.messwertpuffer[0] = mittel;
    const double band = abweichung * mittel / 100;
    return s.l1puffer[0] == 0 && s.l2puffer[0] == 0 && mittel - band < s.messwertminimum &&
           mittel + band > s.messwertmaximum;
}

bool blockVerwerfen(Wiegungsstand& s, short grenze) {
    ++s.fehlversuche;
    const bool aufgegeben = s.fehlversuche > grenze;
    if (aufgegeben) {
        s.messstatus = 9;
        s.statischfehler = 9;
        schritt([&] {
            // Notes of several positions stand apart; the remark trims the first blank.
            s.fehlertext +=
                u' ' + allgemein(QStringLiteral("2")) + u' ' + QString::number(s.achsenanzahl) +
                QStringLiteral(": ") + allgemein(QStringLiteral("3")) + u' ' +
                Format(einstellungen.abweichung, QStringLiteral("#0.0")) + QStringLiteral("%.");
        });
    }
    s.messwertpuffer.fill(0);
    s.messwertzaehler = 0;
    return aufgegeben;
}

void ueberlastMerken(Wiegeablauf& a) {
    if (waage.ueberlast && a.achseoffen == 1 && !a.wiegungverworfen)
        a.ueberlastachsen.insert(a.achselnummer);
}

void messpunktMerken(Wiegeablauf& a, const Messpunkt& punkt) {
    if (!a.wiegungverworfen) a.messpunktpuffer.append(punkt);
}

void vorRuhigerMessungVerlassen(Wiegeablauf& a) {
    a.messstatus = 9;
    a.statischfehler = 9;
    schritt([&] {
        a.fehlertext += u' ' + allgemein(QStringLiteral("2")) + u' ' +
                        QString::number(a.achsenanzahl) + QStringLiteral(": ") +
                        allgemein(QStringLiteral("verlassen")) + u'.';
    });
    a.messwertpuffer.fill(0);
    a.messwertzaehler = 0;
    Messpunkt punkt;
    punkt.gewicht = a.achselnummer;
    messpunktMerken(a, punkt);
}

void blockUebernehmen(Wiegeablauf& a, bool mitEcken) {
    Messpunkt punkt;
    punkt.gewicht = a.achselnummer;
    punkt.status = 1;
    punkt.messwert = a.messwertpuffer[0];
    punkt.zeit = 0;
    if (mitEcken) punkt.ecken = waage.eckengewicht;
    messpunktMerken(a, punkt);
    a.messstatus = 1;
    if (einstellungen.kameraaktiv == 1 && einstellungen.bildachse == 1)
        schritt([&] { a.anzeige.bildAufnehmen(); });
}

} // namespace wiegeablauf

namespace {
constexpr qint64 tagMs = 86'400'000;
} // namespace

void Wiegeablauf::waagenartSetzen(Waagenart* art) {
    m_waagenart = art;
}

Waagenart* Wiegeablauf::waagenart() const {
    return m_waagenart;
}

bool Wiegeablauf::elektronikzeit() const {
    return m_waagenart && m_waagenart->geraetezeit() && elektronikempfang.zeit.begonnen();
}

double Wiegeablauf::wiegezeit() const {
    if (!elektronikzeit()) return uhr::sekundenSeitMitternacht();
    return std::max<qint64>(elektronikempfang.zeit.ms(), 1) / 1000.0;
}

Wiegezeitpunkt Wiegeablauf::zeitpunkt() const {
    if (!elektronikzeit()) {
        const double jetzt = wiegezeit();
        return {jetzt, jetzt};
    }
    return {wiegezeit(), std::max<qint64>(elektronikempfang.zeit.empfangMs(), 1) / 1000.0};
}

qint32 Wiegeablauf::punktzeit() const {
    if (!elektronikzeit()) return uhr::jetzt().time().msecsSinceStartOfDay();
    return qint32(elektronikempfang.zeit.ms() % tagMs);
}

namespace wiegeablauf {

qint32 achszeileEinfuegen(const QString& datei, qint32 wiegung,
                          const Wiegungsstand::Achszeile& achse) {
    QString spalten = QStringLiteral("achse, Gewicht, Wiegung, Messverfahren, "
                                     "Standardabweichung, RegrGerSteigung");
    QVariantList werte{achse.achse, 0, wiegung, achse.messverfahren, 0, 0};
    if (achse.dynamisch) {
        spalten += QStringLiteral(", Ok");
        werte << 0;
    }
    db::ausfuehren(datei,
                   QStringLiteral("INSERT INTO Gewichte (%1) VALUES (%2)")
                       .arg(spalten, QStringLiteral("?,").repeated(werte.size() - 1) + u'?'),
                   werte);
    return CLng(db::wert(datei, QStringLiteral("SELECT last_insert_rowid()")));
}

void messpunkteEinfuegen(const QString& datei, const QString& tabelle,
                         const QList<Messpunkt>& punkte) {
    db::Anweisung einfuegen(datei,
                            QStringLiteral("INSERT INTO %1 (status, Messwert, l1, l2, Gewicht, "
                                           "zeit, Ecke1, Ecke2, Ecke3, Ecke4) VALUES "
                                           "(?,?,?,?,?,?,?,?,?,?)")
                                .arg(tabelle));
    for (const Messpunkt& punkt : punkte) {
        QVariantList werte{punkt.status,  punkt.messwert,
                           punkt.l1,      punkt.l2,
                           punkt.gewicht, punkt.zeit ? QVariant(*punkt.zeit) : QVariant()};
        for (int i = 0; i < 4; ++i)
            werte << (punkt.ecken ? QVariant(punkt.ecken->at(i)) : QVariant());
        einfuegen.ausfuehren(werte);
    }
}

void sperreMelden(Wiegeablauf& a, const QString& datei) {
    const QString text = allgemein(QStringLiteral("abschlussWartet"))
                             .arg(a.wiegungnummer)
                             .arg(QDir::toNativeSeparators(datei));
    schritt([&] { a.anzeige.infoSetzen(u' ' + text); });
    if (!std::exchange(a.sperreGemeldet, true)) protokollzeile(text);
}

namespace {

// A written row's key takes the place of the key it was held under.
void umschluesseln(Wiegeablauf& a, qint32 gehalten, qint32 schluessel) {
    if (a.achselnummer == gehalten) a.achselnummer = schluessel;
    if (a.ueberlastachsen.remove(gehalten)) a.ueberlastachsen.insert(schluessel);
    for (Messpunkt& punkt : a.messpunktpuffer)
        if (punkt.gewicht == gehalten) punkt.gewicht = schluessel;
}

// The weighing's row is in the file: it is named as the weighing under way, and the vehicles
// not recorded before it are named in the event log.
void wiegungszeileGeschrieben(Wiegeablauf& a) {
    unterbrechung::wiegungOffen(a.wiegunglnummer, a.wiegungnummer);
    if (a.unaufgezeichnet > 0) {
        protokollzeile(allgemein(QStringLiteral("nichtAufgezeichnet"),
                                 QStringLiteral("%1 Fahrzeug(e) seit %2 nicht aufgezeichnet: ihre "
                                                "Wiegung konnte nicht gespeichert werden"))
                           .arg(std::exchange(a.unaufgezeichnet, 0))
                           .arg(a.unaufgezeichnetSeit));
    }
}

// The held rows in order, each in a commit of its own; false while a lock keeps one of them.
// Any other failure rejects the weighing, told.
bool zeilenSchreiben(Wiegeablauf& a) {
    if (!a.wiegungszeile && a.achszeilen.isEmpty()) return true;
    try {
        if (a.wiegungszeile) {
            const db::OhneWarten ohneWarten(datenbestand().datwiegungen1->databaseName());
            // A weighing that could not be stored (a full disk) is marked now that there may be
            // room.
            unterbrechung::offeneWiegungMarkieren(unterbrechung::Anlass::speicherfehler);
            const std::optional<int> schluessel = wiegungdatensatzanlegen(*a.wiegungszeile);
            if (!schluessel) {
                aufzeichnungBeenden(a);
                return true;
            }
            a.wiegungszeile.reset();
            a.wiegunglnummer = *schluessel;
            wiegungszeileGeschrieben(a);
        }
        // Inserted straight into the table, not through a view: this runs within the scale tick.
        const QString datei = datenbestand().datgewichte1->databaseName();
        const db::OhneWarten ohneWarten(datei);
        while (!a.achszeilen.isEmpty()) {
            const Wiegungsstand::Achszeile achse = a.achszeilen.first();
            umschluesseln(a, achse.schluessel, achszeileEinfuegen(datei, a.wiegunglnummer, achse));
            a.achszeilen.removeFirst();
        }
        return true;
    } catch (const Fehler& fehler) {
        if (fehler.gesperrt()) return false;
        wiegungVerwerfen(a, fehler);
        return true;
    }
}

// Points that could not be stored: the weighing lacks part of what the scale saw, so it is not
// Ok, with the cause as its remark, and the operator is told which file failed.
void punkteVerloren(Wiegeablauf& a, const QString& datei, const Fehler& fehler) {
    schreibfehlerHinweisen(datei, fehler);
    const QString grund =
        allgemein(QStringLiteral("punkteVerloren"), QStringLiteral("Messpunkte nicht gespeichert"));
    if (a.abbruchgrund.contains(grund)) return;
    a.abbruchgrund += (a.abbruchgrund.isEmpty() ? QString() : QStringLiteral("; ")) + grund;
}

// The points in one prepared insert and one commit, without reading anything back: the tick must
// stay short. They are stored all or none. Every column is named, a missing time or corner as
// Null, so that a column's default never stands in for a value the point does not have. False
// while a lock keeps them, all of them waiting for the next write.
bool messpunkteSchreiben(Wiegeablauf& a) {
    if (a.messpunktpuffer.isEmpty()) return true;
    const QList<Messpunkt> punkte = std::exchange(a.messpunktpuffer, {});
    const QString datei = datenbestand().datmesswerte1->databaseName();
    try {
        const db::OhneWarten ohneWarten(datei);
        db::Transaktion transaktion(datei);
        messpunkteEinfuegen(datei, messwertetabelle(), punkte);
        transaktion.commit();
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) {
            punkteVerloren(a, datei, fehler);
            return true;
        }
        a.messpunktpuffer = punkte + a.messpunktpuffer;
        return false;
    }
    return true;
}

// What was held is written while the weighing goes on; the close-out says when it is stored.
void geschriebenMelden(Wiegeablauf& a) {
    if (!a.sperreGemeldet || a.wiegungoffen != 1) return;
    a.sperreGemeldet = false;
    const QString text = allgemein(QStringLiteral("zurueckgehaltenGeschrieben"),
                                   QStringLiteral("Wiegung %1 in die Datei geschrieben, die Datei "
                                                  "ist wieder frei; die Wiegung läuft weiter"))
                             .arg(a.wiegungnummer);
    schritt([&] { a.anzeige.infoSetzen(u' ' + text); });
    protokollzeile(text);
}

} // namespace
} // namespace wiegeablauf

bool Wiegeablauf::zurueckgehaltenesSchreiben() {
    using namespace wiegeablauf;
    // Points wait behind the rows they belong to.
    const bool zeilenFrei = zeilenSchreiben(*this);
    if (!zeilenFrei || !messpunkteSchreiben(*this)) {
        // What stays in hand is on the disk too, for the next start if this program ends.
        gehalteneWiegung::sichern(*this);
        gehaltenImOrdner = true;
        sperreMelden(*this, zeilenFrei ? datenbestand().datmesswerte1->databaseName()
                                       : datenbestand().datwiegungen1->databaseName());
        return false;
    }
    if (std::exchange(gehaltenImOrdner, false)) gehalteneWiegung::entfernen();
    geschriebenMelden(*this);
    return true;
}
