#include "acquisition/wiegeablauf.h"

#include "acquisition/nachbarhaken.h"
#include "acquisition/signale.h"
#include "acquisition/waagenlink.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "records/nachbarhaken.h"
#include "records/wiegungdatensatzanlegen.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace wiegeablauf {

namespace {
QString allgemein(const QString& schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"), schluessel);
}
} // namespace

void infoZeigen(Haupt& h, const QString& schluessel, const QString& zusatz) {
    schritt([&] { h.paninfo->setText(u' ' + allgemein(schluessel) + zusatz); });
}

void protokollzeile(const QString& text) {
    schritt([&] { protokollschreiben(text); });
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

void modusknoepfeFreigeben(Haupt& h, bool frei) {
    for (QRadioButton* knopf : {h.optbearbeiten, h.optwiegens, h.optwiegen, h.optmanuell})
        knopf->setEnabled(frei);
}

double sekundenSeit(float zeitpunkt) {
    double vergangen = double(uhr::sekundenSeitMitternacht()) - double(zeitpunkt);
    if (vergangen < 0) vergangen += 86400;
    return vergangen;
}

bool wartezeitVorbei(const Haupt& h) {
    return h.achsenendezeit == 0 || sekundenSeit(h.achsenendezeit) > einstellungen.fahrzeugende;
}

void fahrzeugendeAbwarten(Haupt& h, Wiegeart art, double messwert) {
    if (h.wiegungoffen == 1 && h.achseoffen == 0) {
        if (wartezeitVorbei(h)) {
            abschliessen(h, art, messwert);
        } else if (h.wartemeldung == 0) {
            infoZeigen(h, QStringLiteral("21"));
            h.wartemeldung = 1;
            h.cmdstop->setEnabled(true);
        }
    }
    if (h.achseoffen == 1) {
        h.achseoffen = 0;
        h.achsenendezeit = uhr::sekundenSeitMitternacht();
    }
}

void wiegungsnummerBestimmen(Haupt& h) {
    try {
        datenbestand().datwiegungen1->setRecordSource(
            QStringLiteral("Select TOP 1 * from Wiegungen order by nummer desc"));
        datenbestand().datwiegungen1->refresh();
        const Datensatzgruppe& hoechste = datenbestand().datwiegungen1->recordset();
        h.wiegungnummer = hoechste.eof() ? 1 : CLng(hoechste.field(QStringLiteral("nummer"))) + 1;
    } catch (const Fehler& fehler) {
        wiegungVerwerfen(h, fehler);
    }
}

void wiegungAnlegen(Haupt& h) {
    if (h.wiegungverworfen) return;
    const std::optional<int> schluessel = wiegungdatensatzanlegen(h.wiegungnummer);
    if (schluessel)
        h.wiegunglnummer = *schluessel;
    else
        aufzeichnungBeenden(h);
}

void funkvorgabenAbgeben(Haupt& h) {
    schritt([&] { nachbarhaken::funkempfangZuruecksetzen(h); });
    schritt([] { voreinstellungenfunklöschen(); });
    if (!h.optbearbeiten->isChecked()) schritt([] { voreinstellungenanzeigen(); });
    if (QWidget* panvfunk = element(h, "panvfunk")) panvfunk->hide();
}

void achseAnlegen(Haupt& h, Wiegeart art) {
    if (h.wiegungverworfen) return;
    const bool dynamisch = art == Wiegeart::dynamisch;
    const short verfahren = dynamisch                   ? einstellungen.messverfahren
                            : art == Wiegeart::statisch ? -1
                                                        : -2;
    try {
        datenbestand().datgewichte1->setRecordSource(
            QStringLiteral("Select * from Gewichte where 0 = 1"));
        datenbestand().datgewichte1->refresh();
        Datensatzgruppe& achse = datenbestand().datgewichte1->recordset();
        achse.addNew();
        achse.setField(QStringLiteral("achse"), h.achsenanzahl);
        achse.setField(QStringLiteral("Gewicht"), 0);
        achse.setField(QStringLiteral("Wiegung"), h.wiegunglnummer);
        achse.setField(QStringLiteral("Messverfahren"), verfahren);
        achse.setField(QStringLiteral("Standardabweichung"), 0);
        achse.setField(QStringLiteral("RegrGerSteigung"), 0);
        if (dynamisch) achse.setField(QStringLiteral("Ok"), 0);
        achse.update();
        h.achselnummer = qint32(achse.lastModifiedKey());
    } catch (const Fehler& fehler) {
        wiegungVerwerfen(h, fehler);
    }
}

void aufzeichnungBeenden(Haupt& h) {
    h.wiegungverworfen = 1;
    h.wiegunglnummer = 0;
    h.achselnummer = 0;
}

void wiegungVerwerfen(Haupt& h, const Fehler& fehler) {
    if (h.wiegungverworfen) return;
    aufzeichnungBeenden(h);
    meldung::MsgBox(fehlertextladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                    QStringLiteral("wiegungnichtgespeichert"),
                                    short(fehler.nummer()), fehler.beschreibung()),
                    meldung::Critical, sprache.titelwarnung);
}

void standpositionBeginnen(Haupt& h, Wiegeart art) {
    const bool statisch = art == Wiegeart::statisch;
    modusknoepfeFreigeben(h, false);
    h.achseoffen = 1;
    zaehlen(h.achsenanzahl);
    if (statisch)
        infoZeigen(h, QStringLiteral("20"), u' ' + QString::number(h.achsenanzahl));
    else
        infoZeigen(h, QStringLiteral("20m"));
    h.wartemeldung = 0;
    if (h.achsenanzahl == 1) {
        h.wiegungoffen = 1;
        h.fehlertext.clear();
        wiegungsnummerBestimmen(h);
        // A standing vehicle gets no continuous pictures and the window stays where it is.
        if (einstellungen.kameraaktiv == 1) {
            h.bildwiegungnummer = h.wiegungnummer;
            h.bildlaufnummer = 1;
            if (auto* timerkamera = element<Zeitgeber>(h, "timerkamera"))
                timerkamera->setEnabled(false);
        }
        schritt([] { ampelrot(); });
        schritt([] { ampelrot(); });
        h.statischfehler = 0;
        h.richtungbekannt = 0;
        if (auto* timerfunkablauf = element<Zeitgeber>(h, "timerfunkablauf"))
            timerfunkablauf->setEnabled(false);
        wiegungAnlegen(h);
        funkvorgabenAbgeben(h);
    }
    h.messwertpuffer.fill(0);
    h.messwertzaehler = 0;
    h.fehlversuche = 0;
    h.messstatus = 0;
    achseAnlegen(h, art);
    if (!h.wiegungverworfen)
        protokollzeile((statisch ? QStringLiteral("Stat. Wiegung %1, Achse %2")
                                 : QStringLiteral("Man. Wiegung %1, Achse %2"))
                           .arg(h.wiegungnummer)
                           .arg(h.achsenanzahl));
}

void richtungErkennen(Haupt& h, short l1status, short l2status) {
    if (h.richtungbekannt != 0) return;
    if (l1status == 1 && l2status == 0) {
        h.lichtschranke1zuerst = 1;
        h.wiegerichtung = 1;
        h.richtungbekannt = 1;
    }
    if (l2status == 1 && l1status == 0) {
        h.lichtschranke1zuerst = 0;
        h.wiegerichtung = 0;
        h.richtungbekannt = 1;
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
            s.fehlertext +=
                allgemein(QStringLiteral("2")) + u' ' + QString::number(s.achsenanzahl) +
                QStringLiteral(": ") + allgemein(QStringLiteral("3")) + u' ' +
                Format(einstellungen.abweichung, QStringLiteral("#0.0")) + QStringLiteral("%.");
        });
    }
    s.messwertpuffer.fill(0);
    s.messwertzaehler = 0;
    return aufgegeben;
}

void messpunktMerken(Haupt& h, const Messpunkt& punkt) {
    if (!h.wiegungverworfen) h.messpunktpuffer.append(punkt);
}

void blockUebernehmen(Haupt& h, bool mitEcken) {
    Messpunkt punkt;
    punkt.gewicht = h.achselnummer;
    punkt.status = 1;
    punkt.messwert = h.messwertpuffer[0];
    punkt.zeit = 0;
    if (mitEcken) punkt.ecken = waage.eckengewicht;
    messpunktMerken(h, punkt);
    h.messstatus = 1;
    if (einstellungen.kameraaktiv == 1 && einstellungen.bildachse == 1)
        schritt([&] { h.timerkamera_Timer(); });
}

} // namespace wiegeablauf

void Haupt::messpunkteSchreiben() {
    if (messpunktpuffer.isEmpty()) return;
    const QList<Messpunkt> punkte = std::exchange(messpunktpuffer, {});
    // A point that cannot be stored is left out; the others of the tick are kept.
    try {
        db::Transaktion transaktion(daten.datmesswerte1->databaseName());
        daten.datmesswerte1->refresh();
        Datensatzgruppe& zeilen = daten.datmesswerte1->recordset();
        for (const Messpunkt& punkt : punkte) {
            try {
                zeilen.addNew();
                zeilen.setField(QStringLiteral("status"), punkt.status);
                zeilen.setField(QStringLiteral("Messwert"), punkt.messwert);
                zeilen.setField(QStringLiteral("l1"), punkt.l1);
                zeilen.setField(QStringLiteral("l2"), punkt.l2);
                zeilen.setField(QStringLiteral("Gewicht"), punkt.gewicht);
                if (punkt.zeit) zeilen.setField(QStringLiteral("zeit"), *punkt.zeit);
                if (punkt.ecken) {
                    for (int i = 0; i < 4; ++i)
                        zeilen.setField(QStringLiteral("Ecke%1").arg(i + 1), punkt.ecken->at(i));
                }
                zeilen.update();
            } catch (const Fehler&) {
                if (zeilen.isEditing()) zeilen.cancelUpdate();
            }
        }
        transaktion.commit();
    } catch (const Fehler&) {
    }
}
