#pragma once

#include "acquisition/waagenlink.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "platform/meldungen.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "platform/widgets/textfeld.h"
#include "schema/datenbankaktualisieren.h"
#include "support/pruefhilfen.h"
#include "support/rahmendaten.h"
#include "support/testumgebung.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A program folder with the shipped texts and templates, the main database upgraded, the main
// window (shown, as the axle evaluation draws only then) without its load, and the settings of
// a weighbridge with light barriers: threshold 200 kg, 5 s wait for further axles, measuring
// method 1, quality limits that every plain axle meets, no timed displays.
class WiegeTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        for (const char* vorlage : {"texte.mdb", "kelon.neu", "kelon1.exe"})
            vorlageKopieren(vorlage);
        ASSERT_TRUE(QFile::copy(datei("kelon.neu"), mdb()));
        ASSERT_TRUE(QFile::copy(datei("kelon1.exe"), datei("kelon1.dat")));
        programm.programmpfad = ordner();
        programm.datenpfad = ordner();
        programm.datenbankname = QStringLiteral("kelon.mdb");
        einstellungenSetzen();
        h = &hauptOhneLaden();
        datenbankaktualisieren();
        for (Datenansicht* ansicht :
             {datenbestand().datTemp, datenbestand().datwiegungen, datenbestand().datwiegungen1,
              datenbestand().datgewichte, datenbestand().datgewichted, datenbestand().datmesswerte,
              datenbestand().datmesswerted})
            ansicht->setDatabaseName(mdb());
        h->wiegeansichtenZeigen();
        // The list as the start leaves it: every weighing, both directions.
        for (Datenansicht* ansicht : {h->datfilterartikel, h->datfilteradresse, h->datfilterschlag,
                                      h->datFZuordnung, h->datFFahrzeug1, h->datFFahrzeug2})
            ansicht->setDatabaseName(mdb());
        h->anzeigesperre = 1;
        h->filteralle();
        h->anzeigesperre = 0;
        h->sortierung = QStringLiteral("Datum,Zeit");
        h->anzeigewiegungen();
        h->show();
    }

    void TearDown() override {
        hauptFreigeben();
        db::alleSchliessen();
        KelonTest::TearDown();
    }

    QString mdb() const { return datei("kelon.mdb"); }

    // The shared variables of the weighing as a fresh start with these settings leaves them, also
    // when all test cases run in one process.
    static void einstellungenSetzen() {
        einstellungen.waagentyp = 3;
        einstellungen.portwaage = 0;
        einstellungen.schwellenwert = 200;
        einstellungen.schwellenwertt = 0;
        einstellungen.fahrzeugende = 5;
        einstellungen.abweichung = Currency::ausGanzzahl(2);
        einstellungen.messverfahren = 1;
        einstellungen.messverfahrenalt = 0;
        einstellungen.gewichtsanzeige = 0;
        einstellungen.nummernanzeige = 0;
        einstellungen.anzeigetyp = 0;
        einstellungen.druckername2 = QStringLiteral("-");
        einstellungen.kameraaktiv = 0;
        einstellungen.feuchtemessg = 0;
        einstellungen.fzuordnung = 0;
        einstellungen.ffahrtrichtung = 0;
        einstellungen.fkalibrierung = 0;
        einstellungen.funkbetrieb = 0;
        einstellungen.funkmodus = 0;
        programm.funkangemeldet = 0;
        verknuepfung.datenbank = 0;
        sprache.entertaste = 1;
        programm.exportieren = 0;
        einstellungen.q1 = 1;
        einstellungen.q2 = Currency::ausGanzzahl(100);
        einstellungen.q3 = Currency::ausGanzzahl(100);
        einstellungen.q4 = Currency::ausGanzzahl(90);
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

    // A dynamic axle of so many ticks, 100 ms apart, then the tick below the threshold that
    // ends it.
    void achse(double kg, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            dyn(kg);
            warten(100);
        }
        dyn(50);
    }
    // The vehicle has left: the wait for further axles runs out.
    void abwarten() {
        warten(5100);
        dyn(50);
    }

    bool modusknoepfeFrei() const {
        return h->optbearbeiten->isEnabled() && h->optwiegen->isEnabled() &&
               h->optwiegens->isEnabled() && h->optmanuell->isEnabled();
    }

    Haupt* h = nullptr;
};
