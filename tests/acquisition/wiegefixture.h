#pragma once

#include "frame/globale.h"
#include "frame/rahmendaten.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "platform/meldungen.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "platform/widgets/textfeld.h"
#include "support/pruefhilfen.h"
#include "support/testumgebung.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A program folder with the weighing tables in kelon.mdb, the event log and the UI texts, the
// main window without its load, and the settings of a weighbridge with light barriers:
// threshold 200 kg, 5 s wait for further axles, measuring method 1, no timed displays.
class WiegeTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        programmpfad = ordner();
        vorlageKopieren("texte.mdb");
        rahmendaten::protokollAnlegen(datei("kelon1.dat"));
        tabellenAnlegen(mdb());
        rahmendaten::einstellungenAnlegen(mdb(), {{QStringLiteral("Feuchtemessg"), 0}});
        einstellungenSetzen();
        h = &hauptOhneLaden();
        h->wiegeansichtenZeigen();
    }

    // The shared variables of the weighing as a fresh start with these settings leaves them, also
    // when all test cases run in one process.
    static void einstellungenSetzen() {
        waagentyp = 3;
        portwaage = 0;
        schwellenwert = 200;
        schwellenwertt = 0;
        fahrzeugende = 5;
        abweichung = Currency::ausGanzzahl(2);
        messverfahren = 1;
        messverfahrenalt = 0;
        gewichtsanzeige = 0;
        nummernanzeige = 0;
        anzeigetyp = 0;
        druckername2 = QStringLiteral("-");
        kameraaktiv = 0;
        feuchtemessg = 0;
        fzuordnung = 0;
        ffahrtrichtung = 0;
        fkalibrierung = 0;
        funkbetrieb = 0;
        funkmodus = 0;
        funkangemeldet = 0;
        datenbank = 0;
        entertaste = 1;
        exportieren = 0;
        statischfehler = 0;
        manuelllinks = 0;
        manuellrechts = 0;
        protokolltext.clear();
    }

    void TearDown() override {
        hauptFreigeben();
        db::alleSchliessen();
        KelonTest::TearDown();
    }

    QString mdb() const { return datei("kelon.mdb"); }

    static void tabellenAnlegen(const QString& datei) {
        using F = Felddefinition;
        const auto schluessel = F{QStringLiteral("Lnummer"), Feldtyp::Long, 0, true};
        const auto text = [](const char* name, int groesse = 0) {
            return F{QString::fromLatin1(name), Feldtyp::Text, groesse, false, true};
        };
        const auto feld = [](const char* name, Feldtyp typ) {
            return F{QString::fromLatin1(name), typ};
        };
        rahmendaten::tabelleAnlegen(
            datei, QStringLiteral("Wiegungen"),
            {schluessel, feld("status", Feldtyp::Integer), feld("Aktiv", Feldtyp::Integer),
             feld("nummer", Feldtyp::Long), text("Datum", 8), text("zeit", 6),
             feld("Gesamtgewicht", Feldtyp::Currency), feld("leergewicht", Feldtyp::Currency),
             feld("Nettogewicht", Feldtyp::Currency), feld("Richtung", Feldtyp::Integer),
             feld("Ok", Feldtyp::Integer),
             F{QStringLiteral("Anmerkung"), Feldtyp::Memo, 0, false, true},
             feld("FKalibrierung", Feldtyp::Long), feld("FMesswert", Feldtyp::Currency),
             feld("FTemperatur", Feldtyp::Currency), feld("FTM", Feldtyp::Currency),
             feld("NettoTM", Feldtyp::Currency), feld("MesswerteTM", Feldtyp::Long)});
        rahmendaten::tabelleAnlegen(
            datei, QStringLiteral("Gewichte"),
            {schluessel, feld("Wiegung", Feldtyp::Long), feld("achse", Feldtyp::Integer),
             feld("Gewicht", Feldtyp::Currency), feld("Messverfahren", Feldtyp::Integer),
             feld("Standardabweichung", Feldtyp::Double), feld("RegrGerSteigung", Feldtyp::Double),
             feld("Ok", Feldtyp::Integer)});
        rahmendaten::tabelleAnlegen(
            datei, QStringLiteral("Messwerte"),
            {schluessel, feld("Gewicht", Feldtyp::Long), feld("status", Feldtyp::Integer),
             feld("Messwert", Feldtyp::Double), feld("l1", Feldtyp::Integer),
             feld("l2", Feldtyp::Integer), feld("zeit", Feldtyp::Long),
             feld("Ecke1", Feldtyp::Double), feld("Ecke2", Feldtyp::Double),
             feld("Ecke3", Feldtyp::Double), feld("Ecke4", Feldtyp::Double)});
        rahmendaten::tabelleAnlegen(datei, QStringLiteral("MesswerteTM"),
                                    {schluessel, text("Datum", 8), text("Zeit", 6),
                                     feld("Messwert", Feldtyp::Currency),
                                     feld("Temperatur", Feldtyp::Currency)});
    }

    // A weighing that was there before.
    void alteWiegung(qint32 nummer) const {
        rahmendaten::zeileEinfuegen(mdb(), QStringLiteral("Wiegungen"),
                                    {{QStringLiteral("nummer"), nummer},
                                     {QStringLiteral("Datum"), QStringLiteral("20160407")},
                                     {QStringLiteral("Gesamtgewicht"), 12340},
                                     {QStringLiteral("Ok"), 1}});
    }

    QVariant wert(const QString& sql, const QVariantList& parameter = {}) const {
        return db::wert(mdb(), sql, parameter);
    }
    int anzahl(const QString& tabelle, const QString& bedingung = QStringLiteral("1")) const {
        return wert(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabelle, bedingung))
            .toInt();
    }
    QStringList protokoll() const {
        QStringList zeilen;
        Datensatzgruppe log(datei("kelon1.dat"),
                            QStringLiteral("Select * from Protokoll order by Lnummer"));
        for (; !log.eof(); log.moveNext())
            zeilen << log.field(QStringLiteral("Text")).toString();
        return zeilen;
    }
    static QString text(const char* schluessel) {
        return u' ' + textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                                QString::fromLatin1(schluessel));
    }

    // One scale tick that hands over weights with their barrier states, as the tick does.
    void dyn(double kg, short l1 = 0, short l2 = 0) {
        h->messwertdyn(kg, l1, l2);
        h->messpunkteSchreiben();
    }
    void stat(double kg, short l1 = 0, short l2 = 0) {
        h->messwertstat(kg, l1, l2);
        h->messpunkteSchreiben();
    }
    void man(double kg, short l1 = 0, short l2 = 0) {
        h->messwertmanuell(kg, l1, l2);
        h->messpunkteSchreiben();
    }
    static void warten(qint64 ms) { uhr::vorstellen(ms); }

    bool modusknoepfeFrei() const {
        return h->optbearbeiten->isEnabled() && h->optwiegen->isEnabled() &&
               h->optwiegens->isEnabled() && h->optmanuell->isEnabled();
    }

    Haupt* h = nullptr;
};
