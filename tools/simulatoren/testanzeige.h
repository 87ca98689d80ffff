#pragma once

#include "acquisition/wiegeablauf.h"
#include "acquisition/wiegeanzeige.h"
#include "frame/datenbestand.h"

#include <QColor>
#include <array>

// What the scale link and the weighing show, kept as a window would show it; a chosen mode is
// switched on the weighing as the window's mode buttons do.
struct Testanzeige : Wiegeanzeige {
    QString gewicht;
    QString roh;
    QColor gewichtsfarbe;
    std::array<QColor, 3> lichtschranken; // 1 and 2
    QColor rot = Qt::red;
    QColor gruen = Qt::green;
    QString info;
    QStringList infos; // every text the information panel showed, in order
    QString einheit = QStringLiteral("kg");
    bool modusknoepfe = true;
    bool stop = false;
    bool manuellknoepfe = true;
    Betriebsart gewaehlt = Betriebsart::keine;
    short sperre = 0;       // the list's lock
    int diagramme = 0;      // axle diagrams shown
    QString diagrammtext;   // the text of the last one
    int listenlesungen = 0; // reads of the weighings list by number
    bool spuren = false;
    bool kameraOffen = false;
    int bilder = 0;
    bool fortlaufend = false;
    int abstandMs = 0;
    bool minimiert = false;
    bool warMinimiert = false;
    QList<qint32> protokolle; // keys of the weighings whose protocol was printed
    Wiegeablauf* ablauf = nullptr;

    void gewichtsfeldSetzen(const QString& text) override { gewicht = text; }
    QString gewichtsfeld() const override { return gewicht; }
    void rohgewichtSetzen(const QString& wert) override { roh = wert; }
    QString rohgewicht() const override { return roh; }
    void gewichtsfeldFaerben(const QColor& farbe) override { gewichtsfarbe = farbe; }
    void lichtschrankeFaerben(int nummer, const QColor& farbe) override {
        lichtschranken[nummer] = farbe;
    }
    QColor lichtschrankenfarbe(int nummer) const override { return lichtschranken[nummer]; }
    void ampellampenFaerben(const QColor& r, const QColor& g) override {
        rot = r;
        gruen = g;
    }
    QColor ampellampe(bool r) const override { return r ? rot : gruen; }
    void infoSetzen(const QString& text) override {
        info = text;
        infos << text;
    }
    void einheitSetzen(const QString& text) override { einheit = text; }
    void modusknoepfeFreigeben(bool frei) override { modusknoepfe = frei; }
    void stopFreigeben(bool frei) override { stop = frei; }
    void manuellknoepfeFreigeben(bool frei) override { manuellknoepfe = frei; }
    void betriebsartWaehlen(Betriebsart art) override {
        gewaehlt = art;
        if (!ablauf) return;
        if (art == Betriebsart::bearbeiten)
            ablauf->bearbeitungsmodusEinschalten();
        else
            ablauf->wiegemodusEinschalten(art);
    }
    bool listeGesperrt() const override { return sperre == 1; }
    // The list as the window shows it during a weighing: every weighing by number, read once
    // and then added to by key.
    void wiegungZeigen(qint32 lnummer) override {
        Datenansicht* liste = datenbestand().datwiegungen;
        const QString nachNummer = QStringLiteral("select * from Wiegungen order by Nummer");
        if (liste->recordSource() != nachNummer) {
            ++listenlesungen;
            liste->setRecordSource(nachNummer);
            liste->refresh();
        } else {
            liste->recordset().aufnehmen(lnummer);
        }
        Datensatzgruppe& zeilen = liste->recordset();
        if (!zeilen.eof() || !zeilen.bof()) zeilen.moveLast();
    }
    void achsdiagrammZeigen(const Achsurteil& urteil) override {
        ++diagramme;
        diagrammtext = urteil.diagrammtext;
    }
    bool spurenGezeigt() const override { return spuren; }
    void kameraOeffnen() override { kameraOffen = true; }
    void bildAufnehmen() override { ++bilder; }
    void bilderFortlaufend(bool ein, int abstand) override {
        fortlaufend = ein;
        if (ein) abstandMs = abstand;
    }
    bool fensterNachVorn() override { return std::exchange(minimiert, false); }
    void fensterMinimieren() override { minimiert = true; }
    void protokollDrucken(qint32 lnummer, QString&) override { protokolle.append(lnummer); }
};
