#pragma once

#include "frame/globale.h"
#include "frame/voreinstellungen.h"
#include "platform/datenbank.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "presets/voreinstellungen.h"
#include "radio/funkempfang.h"
#include "radio/funkumgebung.h"
#include "simulatoren/pseudoterminal.h"
#include "support/programmordner.h"

#include <QStringList>

// The main window as the radio login sees it, recorded.
struct Testfunkumgebung : Funkumgebung {
    // The flags down to the two button ones are answers the receiver reads. They start with an
    // idle window whose buttons are both ready, so a test sets just what differs.
    bool manuell = false;
    bool bearbeiten = false;
    bool wiegung = false;
    bool einstellungsfenster = false;
    bool eingangBereit = true;
    bool ausgangBereit = true;
    QString infotext;
    QColor infofarbe;
    bool senderpanel = true;
    bool angemeldet = false; // as the weighing sequence holds it
    QStringList ereignisse;  // light, buttons and presets display, in order

    bool manuellerModus() const override { return manuell; }
    bool bearbeitungsmodus() const override { return bearbeiten; }
    bool wiegungLaeuft() const override { return wiegung; }
    bool einstellungenOffen() const override { return einstellungsfenster; }
    bool eingangsknopfBereit() const override { return eingangBereit; }
    bool ausgangsknopfBereit() const override { return ausgangBereit; }
    void cmdmlinks_Click() override { ereignisse << QStringLiteral("links"); }
    void cmdmrechts_Click() override { ereignisse << QStringLiteral("rechts"); }
    void infoSetzen(const QString& text) override { infotext = text; }
    QString info() const override { return infotext; }
    void infoFaerben(const QColor& farbe) override { infofarbe = farbe; }
    void senderpanelVerbergen() override { senderpanel = false; }
    void voreinstellungenanzeigen() override { ereignisse << QStringLiteral("anzeigen"); }
    void angemeldetSetzen(bool a) override { angemeldet = a; }
    void ampelbeide() override { ereignisse << QStringLiteral("beide"); }
    void ampelrot() override { ereignisse << QStringLiteral("rot"); }
    void ampelgruen() override { ereignisse << QStringLiteral("gruen"); }

    // Compares whole entries, so "rot" counts the red lights and nothing that merely contains the
    // word.
    int anzahl(const char* ereignis) const { return ereignisse.count(QLatin1String(ereignis)); }
};

// The receiver on a pseudo-terminal as COM9, the radio timers on the virtual clock, and master
// rows to preset: articles 12 and 305, address 7.
class Funkfixture : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        // A transmitter's presets are dropped as the program does it.
        voreinstellungsaufrufeSetzen({{}, [] { voreinstellung::funkLoeschen(); }});
        einstellungen.funkbetrieb = 1;
        einstellungen.funkmodus = 2;
        einstellungen.funkablauf = 30;
        einstellungen.funksignalisierung = 3;
        // The file names the pseudo-terminal's slave end as COM9 and is written before port 9 is
        // opened below.
        dateiSchreiben("kelon.ini", "[Ports]\nCOM9=" + pty.slavePfad().toUtf8() + "\n");
        serfunk.setCommPort(9);
        serfunk.setSettings(QStringLiteral("19200,N,8,1"));
        serfunk.setPortOpen(true);
        // A telegram is two bytes long, so a read of two takes one telegram and leaves the next in
        // the buffer.
        serfunk.setInputLen(2);
        timerfunk.setEnabled(false);
        timerfunk.setInterval(200);
        signalisierung.setEnabled(false);
        ablauf.setEnabled(false);
        // The timers are members of the fixture, so these connections end with it and the captured
        // pointer stays valid as long as a timer can fire.
        QObject::connect(&timerfunk, &Zeitgeber::timer, [this] { empfang.timerfunk_Timer(); });
        QObject::connect(&signalisierung, &Zeitgeber::timer,
                         [this] { empfang.timerfunksignalisierung_Timer(); });
        QObject::connect(&ablauf, &Zeitgeber::timer, [this] { empfang.timerfunkablauf_Timer(); });
        artikel12 = stammsatz("Artikel", 12);
        artikel305 = stammsatz("Artikel", 305);
        adresse7 = stammsatz("Adressen", 7);
    }
    void TearDown() override {
        // The port is closed while the pseudo-terminal still exists, and the preset calls are
        // emptied so that the lambda from SetUp does not reach the next test.
        serfunk.setPortOpen(false);
        voreinstellungsaufrufeSetzen({});
        Programmordner::TearDown();
    }

    // A master row with the number; its key.
    int stammsatz(const char* tabelle, int nummer) {
        // A table name cannot be bound as a parameter, so it is put into the text in brackets; the
        // number is bound.
        db::ausfuehren(mdb(),
                       QStringLiteral("INSERT INTO [%1] (nummer, aktiv) VALUES (?, 1)")
                           .arg(QString::fromUtf8(tabelle)),
                       {nummer});
        // The key is found again by number, so a number should be used once per table.
        return wert(QStringLiteral("SELECT lnummer FROM [%1] WHERE nummer = ?")
                        .arg(QString::fromUtf8(tabelle)),
                    {nummer})
            .toInt();
    }

    // A transmitter row; the columns not given are 0.
    void sender(int nummer, int status, int taste, QVariantMap werte = {}) {
        QVariantMap zeile{{"Aktiv", 1},
                          {"nummer", nummer},
                          {"status", status},
                          {"taste", taste},
                          {"bezeichnung", QStringLiteral("Sender %1").arg(nummer)},
                          {"Fahrtrichtung", 0}};
        for (const char* spalte :
             {"Artikel", "Adresse", "Schlag", "Zuordnung", "Fahrzeug1", "Fahrzeug2", "Fahrzeug3",
              "Leergewichtverwenden", "Mehrfachartikel", "Mehrfachadresse", "Mehrfachschlag",
              "Mehrfachzuordnung", "Mehrfachfahrzeug"})
            zeile.insert(QString::fromLatin1(spalte), 0);
        // Given values replace the zeros because they are inserted last. The map compares keys by
        // case, so a column has to be spelled as above to replace its entry.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            zeile.insert(it.key(), it.value());
        QStringList platzhalter;
        for (int i = 0; i < zeile.size(); ++i)
            platzhalter << QStringLiteral("?");
        // The map is sorted by key, and keys and values come out in the same order, which keeps
        // each value under its column. The join supplies the inner brackets: A and B become [A],
        // [B].
        db::ausfuehren(mdb(),
                       QStringLiteral("INSERT INTO Sender ([%1]) VALUES (%2)")
                           .arg(zeile.keys().join(QStringLiteral("], [")), platzhalter.join(u',')),
                       zeile.values());
    }

    // The receiver passes the bytes on; one poll works them off.
    void empfangen(const char* hex) {
        pty.zustellen(QByteArray::fromHex(hex));
        empfang.timerfunk_Timer();
    }
    // A telegram of transmitter (byte 1) with key code (one hexadecimal digit).
    void taste(int nummer, char code) {
        // Transmitter 12 with code B gives "0c" and "0B", the bytes 0C 0B. The number has to lie
        // between 0 and 255 to fit its two digits.
        const QByteArray hex = QByteArray::number(nummer, 16).rightJustified(2, '0') + '0' + code;
        empfangen(hex.constData());
    }

    // The receiver holds references to the port, two timers and the window, so it is declared
    // after them and destroyed before them.
    Pseudoterminal pty;
    SerielleSchnittstelle serfunk;
    Zeitgeber timerfunk;
    Zeitgeber signalisierung;
    Zeitgeber ablauf;
    Testfunkumgebung umgebung;
    Funkempfang empfang{serfunk, signalisierung, ablauf, umgebung};
    int artikel12 = 0;
    int artikel305 = 0;
    int adresse7 = 0;
};
