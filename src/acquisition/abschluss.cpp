// The close-out of a weighing: its axles are evaluated, its record is completed, printed and
// exported, its total and number are shown, the scale is zeroed and made ready for the next
// vehicle. Every step is passed over when it fails, so that the scale always gets ready again.
#include "acquisition/exportdatei.h"
#include "acquisition/gehaltenewiegung.h"
#include "acquisition/signale.h"
#include "acquisition/unterbrechung.h"
#include "acquisition/waagenart.h"
#include "acquisition/waagenlink.h"
#include "acquisition/waagenwaechter.h"
#include "acquisition/wiegeablauf.h"
#include "evaluation/gewichtberechnen.h"
#include "evaluation/kalibrierkurve.h"
#include "evaluation/punkteberechnen.h"
#include "evaluation/sperre.h"
#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/voreinstellungen.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "records/wiegungdatensatzanlegen.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <functional>

namespace wiegeablauf {

namespace {

// The weighing under way, read by its key into the sequences' own view of the weighings. The
// close-out works on this row alone; the list is read once after the tick (nachDemTakt).
Datensatzgruppe& laufendeWiegung() {
    return datenbestand().datwiegungen1->recordset();
}

bool wiegungGeholt(const Wiegeablauf& a) {
    const Datensatzgruppe& wiegung = laufendeWiegung();
    return !wiegung.eof() && CLng(wiegung.field(QStringLiteral("Lnummer"))) == a.wiegunglnummer;
}

// The weighing under way and its axles in the axle view.
void wiegungHolen(Wiegeablauf& a) {
    schritt([&] {
        Datenansicht* wiegung = datenbestand().datwiegungen1;
        wiegung->setRecordSource(QStringLiteral("Select * from Wiegungen where Lnummer = ") +
                                 QString::number(a.wiegunglnummer));
        wiegung->refresh();
    });
    datenbestand().gewichtesperre = 1;
    datenbestand().messwertesperre = 1;
    schritt([&] {
        datenbestand().datgewichte->setRecordSource(
            QStringLiteral("Select * from Gewichte where Wiegung = ") +
            QString::number(a.wiegunglnummer) + QStringLiteral(" order by achse"));
        datenbestand().datgewichte->refresh();
    });
    datenbestand().messwertesperre = 0;
    datenbestand().gewichtesperre = 0;
}

// One axle through the evaluation. The dynamic weighing numbers its axles afresh, counts those
// that pass and writes a protocol line for each one that fails; an axle that gewichtberechnen
// deleted for too few points is neither evaluated further nor counted.
// An axle during which a corner stood at the top of its range has no weight: it is not Ok,
// whatever its curve looked like, and the weighing says why.
void ueberlastVermerken(Wiegeablauf& a, const Datensatzgruppe& achse,
                        std::optional<Achsurteil>& urteil) {
    const QString grund = textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                    QStringLiteral("ueberlast"));
    if (!urteil) urteil.emplace();
    urteil->achsefehler = 0;
    urteil->diagrammtext += u'\n' + grund;
    schritt([] {
        Datensatzgruppe& zeile = datenbestand().datgewichte->recordset();
        zeile.edit();
        zeile.setField(QStringLiteral("Ok"), 0);
        zeile.update();
    });
    protokollzeile(QStringLiteral("Wiegung %1, Achse %2: %3")
                       .arg(a.wiegungnummer)
                       .arg(CInt(achse.field(QStringLiteral("achse"))))
                       .arg(grund));
}

void achseAuswerten(Wiegeablauf& a, Wiegeart art, const Datensatzgruppe& achse) {
    const bool dynamisch = art == Wiegeart::dynamisch;
    const qint32 lnummer = CLng(achse.field(QStringLiteral("Lnummer")));
    const short messverfahren = CInt(achse.field(QStringLiteral("Messverfahren")));
    Auswahlergebnis auswahl;
    schritt(
        [&] { auswahl = punkteberechnen(lnummer, messverfahren, einstellungen.messverfahrenalt); });
    const short alternativ =
        dynamisch && auswahl.altverfahrenbenutzt ? einstellungen.messverfahrenalt : 0;
    const short vorher = a.achszaehlung.achsenzaehler;
    datenbestand().gewichtesperre = 1;
    datenbestand().messwertesperre = 1;
    schritt([&] {
        gewichtberechnen(lnummer, a.fehlertext, a.wiegerichtung, alternativ,
                         dynamisch ? a.laufendeachsenummer : 0, a.achszaehlung, &laufendeWiegung());
    });
    // A reading given up (a scale that stayed unsteady, a vehicle that rolled off) leaves its
    // cause in the event log as well as in the remark.
    if (const QString grund = a.fehlertext.trimmed(); !grund.isEmpty())
        protokollzeile(QStringLiteral("Wiegung %1, %2").arg(a.wiegungnummer).arg(grund));
    a.fehlertext.clear();
    const bool geloescht = a.achszaehlung.achsenzaehler < vorher;
    datenbestand().gewichtesperre = 1;
    datenbestand().messwertesperre = 1;
    if (dynamisch) zaehlen(a.achszaehlung.achsenzaehler);
    if (geloescht) return;
    // An axle that could not be judged counts as failed.
    std::optional<Achsurteil> urteil;
    schritt([&] { urteil = achsurteilen(a.anzeige.spurenGezeigt()); });
    // The diagram shows the overload with the axle's other findings.
    if (a.ueberlastachsen.contains(lnummer)) ueberlastVermerken(a, achse, urteil);
    if (urteil) schritt([&] { a.anzeige.achsdiagrammZeigen(*urteil); });
    if (!dynamisch) return;
    if (urteil && urteil->achsefehler == 1) {
        zaehlen(a.achsenok);
    } else {
        schritt([&] {
            a.protokolltext += u'\n' +
                               textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                         QStringLiteral("2")) +
                               u' ' + QString::number(CInt(achse.field(QStringLiteral("achse")))) +
                               u':' + (urteil ? urteil->diagrammtext : QString());
        });
    }
}

// The axles' totals go into the weighing under way: without its row nothing is evaluated, so
// that no other weighing receives them.
void achsenAuswerten(Wiegeablauf& a, Wiegeart art) {
    Datensatzgruppe& achsen = datenbestand().datgewichte->recordset();
    if (!wiegungGeholt(a) || achsen.recordCount() == 0) return;
    datenbestand().gewichtesperre = 1;
    datenbestand().messwertesperre = 1;
    achsen.moveFirst();
    if (art == Wiegeart::dynamisch) {
        a.protokolltext.clear();
        a.achszaehlung = Achszaehlung();
        a.achsenok = 0;
        a.laufendeachsenummer = 0;
    }
    while (!achsen.eof()) {
        datenbestand().gewichtesperre = 1;
        datenbestand().messwertesperre = 1;
        if (art == Wiegeart::dynamisch) zaehlen(a.laufendeachsenummer);
        schritt([&] { achseAuswerten(a, art, achsen); });
        datenbestand().gewichtesperre = 1;
        datenbestand().messwertesperre = 1;
        try {
            achsen.moveNext();
        } catch (const Fehler& fehler) {
            // The axles after it are not evaluated: a failed step of the close-out.
            Schrittbeobachter::melden(fehler);
            schrittfehlerProtokollieren(fehler, std::source_location::current());
            break;
        }
        datenbestand().messwertesperre = 0;
        datenbestand().gewichtesperre = 0;
    }
    datenbestand().messwertesperre = 0;
    datenbestand().gewichtesperre = 0;
}

// The moisture of the load, when the meter measures at the close in this direction: the newest
// reading and the dry mass of the net weight.
void feuchteEintragen(Datensatzgruppe& wiegung) {
    const auto abfrage = [&](const QString& sql) -> const Datensatzgruppe& {
        datenbestand().datmesswertetm->setRecordSource(sql);
        datenbestand().datmesswertetm->refresh();
        return datenbestand().datmesswertetm->recordset();
    };
    schritt([&] {
        wiegung.setField(QStringLiteral("FKalibrierung"), einstellungen.fkalibrierung);
        for (const char* spalte : {"FMesswert", "FTemperatur", "FTM", "NettoTM"})
            wiegung.setField(QString::fromLatin1(spalte), 0);
    });
    schritt([&] {
        const Datensatzgruppe& platzhalter =
            abfrage(QStringLiteral("Select TOP 1 * from Messwertetm order by datum,zeit"));
        if (!platzhalter.eof())
            wiegung.setField(QStringLiteral("MesswerteTM"),
                             platzhalter.field(QStringLiteral("Lnummer")));
    });
    if (einstellungen.feuchtemessg != 1) return;
    // Assignment 2 takes the newest reading for a weighing against the set direction; assignment
    // 0 a reading that came while this weighing of the set direction was under way, which the
    // meter's tick kept for it.
    const bool gleicheRichtung =
        CInt(wiegung.field(QStringLiteral("Richtung"))) == einstellungen.ffahrtrichtung;
    QString bedingung;
    if (einstellungen.fzuordnung == 2 && !gleicheRichtung) {
    } else if (einstellungen.fzuordnung == 0 && gleicheRichtung) {
        const QString datum = wiegung.field(QStringLiteral("Datum")).toString().trimmed();
        const QString zeit = wiegung.field(QStringLiteral("zeit")).toString().trimmed();
        bedingung = QStringLiteral(" where datum > '%1' or (datum = '%1' and zeit >= '%2')")
                        .arg(datum, zeit);
    } else {
        return;
    }
    schritt([&] {
        const Datensatzgruppe& messung = abfrage(
            QStringLiteral("Select TOP 1 * from Messwertetm%1 order by datum desc,zeit desc")
                .arg(bedingung));
        if (messung.eof()) return;
        const Currency messwert = CCur(messung.field(QStringLiteral("Messwert")));
        const Currency temperatur = CCur(messung.field(QStringLiteral("Temperatur")));
        wiegung.setField(QStringLiteral("FKalibrierung"), einstellungen.fkalibrierung);
        wiegung.setField(QStringLiteral("FMesswert"), QVariant::fromValue(messwert));
        wiegung.setField(QStringLiteral("FTemperatur"), QVariant::fromValue(temperatur));
        wiegung.setField(QStringLiteral("MesswerteTM"), messung.field(QStringLiteral("Lnummer")));
        const Currency ftm = Currency::ausGanzzahl(100) -
                             BerechnenFM(einstellungen.fkalibrierung, messwert, temperatur).feuchte;
        wiegung.setField(QStringLiteral("FTM"), QVariant::fromValue(ftm));
        const Currency netto = CCur(wiegung.field(QStringLiteral("Nettogewicht")));
        Currency nettotm = Currency::ausDouble(netto.alsDouble() / 100 * ftm.alsDouble());
        wiegung.setField(QStringLiteral("NettoTM"), QVariant::fromValue(runden(nettotm)));
    });
}

// What speaks against a weighing whose axles passed, found by the close-out itself: a step
// that computed or stored its figures and was passed over, no axle left, or a total that is not
// the sum of its axles (an axle or the total not stored). Empty when nothing does.
QString auswertungsbefund(const Wiegeablauf& a, const Datensatzgruppe& wiegung,
                          const Schrittbeobachter& beobachter) {
    const auto text = [&a](const char* schluessel, const char* deutsch) {
        return textladen(QStringLiteral("haupt"), QStringLiteral("auswertung"),
                         QString::fromLatin1(schluessel), QString::fromUtf8(deutsch))
            .arg(a.wiegungnummer);
    };
    if (const std::optional<Fehler>& fehler = beobachter.ersterFehler())
        return text("1", "Wiegung %1 nicht vollständig ausgewertet: %2")
            .arg(QString::fromUtf8(fehler->what()));
    const QString datei = datenbestand().datgewichte->databaseName();
    const QString achsen =
        QStringLiteral(" from Gewichte where Wiegung = ") + QString::number(a.wiegunglnummer);
    if (CLng(db::wert(datei, QStringLiteral("Select count(*)") + achsen)) == 0)
        return text("2", "Wiegung %1: keine Achse ausgewertet");
    const QVariant summe = db::wert(datei, QStringLiteral("Select sum(Gewicht)") + achsen);
    Currency achssumme = istNull(summe) ? Currency() : CCur(summe);
    achssumme = rundenzehner(achssumme);
    const Currency gesamt = CCur(wiegung.field(QStringLiteral("Gesamtgewicht")));
    if (gesamt != achssumme)
        return text("3", "Wiegung %1: das Gesamtgewicht %2 kg ist nicht die Summe der Achsen "
                         "(%3 kg)")
            .arg(Format(gesamt, QStringLiteral("###,###,##0")),
                 Format(achssumme, QStringLiteral("###,###,##0")));
    return {};
}

// The weighing under way is opened for editing: net weight and moisture are added, the OK flag
// last, once every step that computes its figures has run, and the weighing is saved. A failed
// save is the close-out's failure, not a step to pass over.
void datensatzVervollstaendigen(Wiegeablauf& a, Wiegeart art, const Schrittbeobachter& beobachter) {
    if (!wiegungGeholt(a)) return;
    Datensatzgruppe& wiegung = laufendeWiegung();
    wiegung.edit();
    schritt([&] {
        const Currency leergewicht = CCur(wiegung.field(QStringLiteral("leergewicht")));
        const Currency netto =
            leergewicht == Currency()
                ? Currency()
                : CCur(wiegung.field(QStringLiteral("Gesamtgewicht"))) - leergewicht;
        wiegung.setField(QStringLiteral("Nettogewicht"), QVariant::fromValue(netto));
    });
    feuchteEintragen(wiegung);
    // An overload that did not end the weighing is its remark and its info line.
    if (a.abbruchgrund.isEmpty() && !a.ueberlastachsen.isEmpty())
        a.abbruchgrund = textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                   QStringLiteral("ueberlast"));
    const bool achsenOk = art == Wiegeart::dynamisch
                              ? a.achszaehlung.achsenzaehler == a.achsenok
                              : a.statischfehler == 0 && a.ueberlastachsen.isEmpty();
    QString befund;
    schritt([&] { befund = auswertungsbefund(a, wiegung, beobachter); });
    if (befund.isEmpty() && beobachter.ersterFehler())
        befund = QString::fromUtf8(beobachter.ersterFehler()->what());
    if (!befund.isEmpty()) {
        protokollzeile(befund);
        a.abbruchgrund += (a.abbruchgrund.isEmpty() ? QString() : QStringLiteral("; ")) + befund;
    }
    if (achsenOk && a.abbruchgrund.isEmpty()) wiegung.setField(QStringLiteral("Ok"), 1);
    // The linked business program's weighings may have no remark.
    if (!a.abbruchgrund.isEmpty())
        schritt([&] { wiegung.setField(QStringLiteral("Anmerkung"), a.abbruchgrund); });
    const Sperre sperre(datenbestand().wiegungensperre);
    wiegung.update();
}

void gesamtgewichtZeigen(Wiegeablauf& a, Wiegeart art, std::function<void()> danach) {
    Currency gesamt;
    schritt([&] { gesamt = CCur(laufendeWiegung().field(QStringLiteral("Gesamtgewicht"))); });
    const QString gesamttext = Format(gesamt, QStringLiteral("###,###,##0"));
    // A weighing that lost records is not Ok whatever its axles say.
    const bool alleAchsenOk =
        a.achszaehlung.achsenzaehler == a.achsenok && a.abbruchgrund.isEmpty();
    const short messstatus = a.messstatus;
    infoZeigen(a, QStringLiteral("23"));
    a.gewichtsanzeigeaktiv = 1;
    a.gewichtsanzeigestart = uhr::sekundenSeitMitternacht();
    a.anzeigen(
        einstellungen.gewichtsanzeige,
        [&a, art, gesamttext, alleAchsenOk, messstatus] {
            QString text = gesamttext;
            if (art == Wiegeart::manuell) {
                text = messstatus == 9 ? fehleranzeigetext(einstellungen.anzeigetyp)
                                       : Format(888888.0, QStringLiteral("###,###,##0"));
            } else if (art == Wiegeart::dynamisch && !alleAchsenOk &&
                       uhr::jetzt().time().second() % 2 == 1) {
                text = fehleranzeigetext(einstellungen.anzeigetyp);
            }
            if (!text.isNull()) a.anzeige.gewichtsfeldSetzen(text);
        },
        [&a, danach = std::move(danach)] {
            a.gewichtsanzeigeaktiv = 0;
            danach();
        });
}

// The scale's own zero after the weighing, as its kind does it.
void nullstellen(const Wiegeablauf& a, Wiegeart art, double messwert) {
    if (Waagenart* waagenart = a.waagenart())
        waagenart->nachDerWiegungNullstellen(art == Wiegeart::dynamisch, messwert);
}

// Told from the event loop, once the tick has ended, and kept in the event log.
void speicherfehlerMelden(const Wiegeablauf& a, const QString& datei, const Fehler& fehler) {
    const bool voll = fehler.art() == Fehlerart::speicherVoll;
    const auto text = [](const char* schluessel, const char* deutsch) {
        return textladen(QStringLiteral("haupt"), QStringLiteral("speicherfehler"),
                         QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
    };
    QString ursache = voll ? text("2", "Datenträger voll") : fehlerursache(fehler);
    // Most causes end in a full stop of their own.
    while (ursache.endsWith(u'.'))
        ursache.chop(1);
    const QString hinweis =
        text("1", "Die Wiegung %1 konnte nicht in '%2' gespeichert werden: %3. Sie wird als nicht "
                  "Ok markiert; die nächste Wiegung wird wieder aufgezeichnet, sobald %4.")
            .arg(a.wiegungnummer)
            .arg(QDir::toNativeSeparators(datei), ursache,
                 voll ? text("3", "Platz ist")
                      : text("4", "die Datei wieder geschrieben werden kann"));
    rueckmeldung::hinweis(wiegungNichtGespeichertHinweis, hinweis, meldung::Critical,
                          sprache.titelwarnung);
    protokollzeile(hinweis);
}

void nummerZeigen(Wiegeablauf& a, Wiegeart art, double messwert, std::function<void()> danach) {
    if (einstellungen.nummernanzeige <= 0) {
        schritt([&] { nullstellen(a, art, messwert); });
        danach();
        return;
    }
    infoZeigen(a, QStringLiteral("24"));
    a.nummernanzeigeaktiv = 1;
    a.anzeige.einheitSetzen(QStringLiteral("Nr"));
    schritt([&] {
        a.anzeige.gewichtsfeldSetzen(Format(double(a.wiegungnummer), QStringLiteral("########0")));
    });
    a.nummernanzeigestart = uhr::sekundenSeitMitternacht();
    schritt([&] { nullstellen(a, art, messwert); });
    a.anzeigen(
        einstellungen.nummernanzeige, [] {},
        [&a, danach = std::move(danach)] {
            a.anzeige.einheitSetzen(QStringLiteral("kg"));
            // No reading will replace the number: beside "kg" it would read as a weight.
            if (waagenlink.waageok != 1) a.anzeige.gewichtsfeldSetzen(Waagenwaechter::feldtext());
            a.nummernanzeigeaktiv = 0;
            danach();
        });
}

// The steps after the displays: the scale gets ready for the next vehicle.
void bereitMachen(Wiegeablauf& a, Wiegeart art) {
    a.funkangemeldet = 0;
    const bool funkRot = einstellungen.funkbetrieb == 1 && einstellungen.funkmodus > 1;
    for (int i = 0; i < 2; ++i) {
        schritt([&] {
            if (funkRot)
                ampelrot();
            else
                ampelgruen();
        });
    }
    if (art == Wiegeart::manuell) {
        a.manuelllinks = 0;
        a.manuellrechts = 0;
    }
    a.anzeige.modusknoepfeFreigeben(true);
    if (art == Wiegeart::manuell) {
        a.anzeige.manuellknoepfeFreigeben(true);
    }
    if (a.abbruchgrund.isEmpty())
        infoZeigen(a, art == Wiegeart::manuell ? QStringLiteral("19m") : QStringLiteral("19"));
    else
        a.anzeige.infoSetzen(u' ' + a.abbruchgrund);
    schritt([] { voreinstellungenanzeigen(); });
    a.wiegungverworfen = 0;
    a.abbruchgrund.clear();
    a.sperreGemeldet = false;
}

// What follows the commit: the weighing is shown as done (protocol, export, total and number,
// the list) only once it is on the disk.
void alsFertigZeigen(Wiegeablauf& a, Wiegeart art, double messwert, bool gespeichert) {
    if (gespeichert) {
        if (einstellungen.druckername2.trimmed() != QStringLiteral("-"))
            a.anzeige.protokollDrucken(a.wiegunglnummer, a.protokolltext);
    }
    a.wartemeldung = 0;
    if (gespeichert && a.exportieren) exportdateiSchreiben(a, art);
    const auto nummer = [&a, art, messwert, gespeichert] {
        if (art == Wiegeart::manuell && a.messstatus == 9) a.messstatus = 0;
        if (gespeichert)
            nummerZeigen(a, art, messwert, [&a, art] { bereitMachen(a, art); });
        else
            bereitMachen(a, art);
    };
    if (gespeichert && einstellungen.gewichtsanzeige > 0)
        gesamtgewichtZeigen(a, art, nummer);
    else
        nummer();
}

} // namespace

namespace {

// Totals, axles and Ok are stored whole or not at all; a weighing cut off before the commit
// stays open and is marked at the next start. False, with nothing of it stored and the
// weighing's state as before, while another program holds the file locked; other failures raise.
bool speichern(Wiegeablauf& a, Wiegeart art, const QString& datei) {
    // What is held in hand first, the last tick's points with it: the evaluation reads them from
    // the file.
    if (!a.zurueckgehaltenesSchreiben()) return false;
    const Wiegungsstand vorher = a;
    try {
        // The first try runs within the scale tick, the others beside the window.
        const db::OhneWarten ohneWarten(datei);
        db::Transaktion abschluss(datei);
        const Schrittbeobachter beobachter;
        schritt([&] { wiegungHolen(a); });
        schritt([&] { achsenAuswerten(a, art); });
        // A lock that a step met is waited for as the file's own: the close-out runs again whole.
        if (const std::optional<Fehler>& fehler = beobachter.ersterFehler();
            fehler && fehler->gesperrt())
            throw *fehler;
        datensatzVervollstaendigen(a, art, beobachter);
        abschluss.commit();
        return true;
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) throw;
        static_cast<Wiegungsstand&>(a) = vorher;
        return false;
    }
}

// The close-out is stored, or kept in hand while another program holds the file locked: the
// operator is told that it waits, the scale's records wait with it (abschlussLaeuft), and it is
// tried again each second, without waiting for the lock, until the file is free. A measured
// vehicle is never given up for a lock.
void speichernUndZeigen(Wiegeablauf& a, Wiegeart art, double messwert, bool wartet) {
    const QString datei = datenbestand().datwiegungen1->databaseName();
    const auto spaeter = [&a, art, messwert] {
        a.anzeigen(
            1, [] {},
            [&a, art, messwert] { schritt([&] { speichernUndZeigen(a, art, messwert, true); }); });
    };
    try {
        if (geloeschteWiegungBeenden(a)) {
            alsFertigZeigen(a, art, messwert, false);
            return;
        }
        if (wartet && !db::schreibbar(datei)) {
            spaeter();
            return;
        }
        if (!speichern(a, art, datei)) {
            sperreMelden(a, datei);
            spaeter();
            return;
        }
    } catch (const Fehler& fehler) {
        // Nothing of it is shown as done: it stays open, to be marked before the next one.
        speicherfehlerMelden(a, datei, fehler);
        alsFertigZeigen(a, art, messwert, false);
        return;
    }
    if (std::exchange(a.sperreGemeldet, false)) {
        infoZeigen(a, QStringLiteral("22"));
        protokollzeile(
            textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                      QStringLiteral("abschlussFrei"),
                      QStringLiteral("Wiegung %1 gespeichert, die Datei ist wieder frei"))
                .arg(a.wiegungnummer));
    }
    // The weighing with its points and event-log lines reaches the disk beside the window; the
    // scale's records wait meanwhile (abschlussLaeuft).
    a.festschreiben({datei, datenbestand().datmesswerte1->databaseName(), protokolldatei()},
                    [&a, art, messwert, datei](const std::optional<Fehler>& fehler) {
                        if (fehler)
                            speicherfehlerMelden(a, datei, *fehler);
                        else
                            unterbrechung::wiegungGeschlossen();
                        alsFertigZeigen(a, art, messwert, !fehler);
                        if (!fehler) a.geschlosseneWiegungZeigen(a.wiegunglnummer);
                    });
}

} // namespace

void abschliessen(Wiegeablauf& a, Wiegeart art, double messwert) {
    const bool aufgezeichnet = a.wiegungverworfen == 0;
    if (!aufgezeichnet) {
        a.zurueckgehaltenesSchreiben();
        // A weighing deleted elsewhere was recorded until then, and has been told.
        if (a.geloeschteNummer != a.wiegungnummer && a.unaufgezeichnet++ == 0)
            a.unaufgezeichnetSeit = uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    a.wiegungoffen = 0;
    a.achsenanzahl = 0;
    a.anzeige.stopFreigeben(false);
    infoZeigen(a, QStringLiteral("22"));
    if (einstellungen.kameraaktiv > 0) {
        if (art == Wiegeart::dynamisch && a.fensterminimiert == 1) a.anzeige.fensterMinimieren();
        if (einstellungen.bildfortlaufend == 1) a.anzeige.bilderFortlaufend(false, 0);
    }
    if (aufgezeichnet)
        speichernUndZeigen(a, art, messwert, false);
    else
        alsFertigZeigen(a, art, messwert, false);
}

} // namespace wiegeablauf

void Wiegeablauf::festschreiben(const QStringList& dateien,
                                std::function<void(const std::optional<Fehler>&)> danach) {
    m_aufDerPlatte = true;
    db::aufDiePlatte(dateien, &m_anzeigetakt,
                     [this, lauf = m_abschlusslauf,
                      danach = std::move(danach)](const std::optional<Fehler>& fehler) {
                         if (lauf != m_abschlusslauf) return;
                         m_aufDerPlatte = false;
                         danach(fehler);
                     });
}

Wiegeablauf::Wiegeablauf(Wiegeanzeige& anzeige) : anzeige(anzeige) {
    m_anzeigetakt.setEnabled(false);
    m_anzeigetakt.setInterval(100);
    QObject::connect(&m_anzeigetakt, &Zeitgeber::timer,
                     [this] { ereignisAusfuehren([this] { anzeigedurchlauf(); }); });
}

void Wiegeablauf::anzeigen(short sekunden, std::function<void()> zeigen,
                           std::function<void()> danach) {
    m_anzeigestart = uhr::sekundenSeitMitternacht();
    m_anzeigesekunden = sekunden;
    m_zeigen = std::move(zeigen);
    m_danach = std::move(danach);
    m_anzeigetakt.setEnabled(true);
    anzeigedurchlauf();
}

void Wiegeablauf::anzeigeAbbrechen() {
    ++m_abschlusslauf;
    m_aufDerPlatte = false;
    m_anzeigetakt.setEnabled(false);
    m_zeigen = {};
    m_danach = {};
}

// A display that spans midnight still ends after its seconds.
void Wiegeablauf::anzeigedurchlauf() {
    if (wiegeablauf::sekundenSeit(m_anzeigestart) < m_anzeigesekunden) {
        schritt(m_zeigen);
        return;
    }
    m_anzeigetakt.setEnabled(false);
    m_zeigen = {};
    std::exchange(m_danach, {})();
}

void Wiegeablauf::dateienZurueckhalten(bool zurueckhalten) {
    for (const QString& datei : {datenbestand().datmesswerte1->databaseName(),
                                 datenbestand().datwiegungen1->databaseName(), protokolldatei()})
        db::rueckschreibenAufschieben(datei, zurueckhalten);
}

void Wiegeablauf::nachDemTakt() {
    // Weighings kept from an earlier run are filed once the file is free, before this one's rows,
    // and the list takes them in as it takes a closed one.
    if (gehalteneWiegung::wartet()) {
        QList<qint32> abgelegt;
        schritt([&] { abgelegt = gehalteneWiegung::nachtragen(); });
        for (qint32 lnummer : abgelegt)
            geschlosseneWiegungZeigen(lnummer);
    }
    zurueckgehaltenesSchreiben();
    dateienZurueckhalten(wiegungoffen == 1);
}

void Wiegeablauf::geschlosseneWiegungZeigen(qint32 lnummer) {
    const Sperre sperre(datenbestand().speichernsperre);
    schritt([&] { anzeige.wiegungZeigen(lnummer); });
}
