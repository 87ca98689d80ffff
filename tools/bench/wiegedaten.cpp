#include "wiegedaten.h"

#include "frame/globale.h"
#include "mainwindow/haupt.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/schemaobjekte.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <numbers>

namespace {

Felddefinition schluessel() {
    return {QStringLiteral("Lnummer"), Feldtyp::Long, 0, true};
}

Felddefinition feld(const char* name, Feldtyp typ, int groesse = 0) {
    return {QString::fromUtf8(name), typ, groesse, false, true};
}

void tabellenAnlegen(const QString& datei) {
    db::neueDatei(datei);
    Schema schema(datei);
    schema.tabelleAnlegen(QStringLiteral("Wiegungen"),
                          {schluessel(), feld("nummer", Feldtyp::Long),
                           feld("Gesamtgewicht", Feldtyp::Currency),
                           feld("Richtung", Feldtyp::Integer), feld("Anmerkung", Feldtyp::Memo)});
    schema.tabelleAnlegen(
        QStringLiteral("Gewichte"),
        {schluessel(), feld("Wiegung", Feldtyp::Long), feld("achse", Feldtyp::Integer),
         feld("Gewicht", Feldtyp::Currency), feld("Messverfahren", Feldtyp::Integer),
         feld("Standardabweichung", Feldtyp::Double), feld("RegrGerSteigung", Feldtyp::Double),
         feld("Geschwindigkeit", Feldtyp::Currency), feld("Ok", Feldtyp::Integer),
         feld("Anzahlmesspunkte", Feldtyp::Integer)});
    schema.tabelleAnlegen(
        QStringLiteral("Messwerte"),
        {schluessel(), feld("Gewicht", Feldtyp::Long), feld("status", Feldtyp::Integer),
         feld("Messwert", Feldtyp::Double), feld("l1", Feldtyp::Integer),
         feld("l2", Feldtyp::Integer), feld("zeit", Feldtyp::Long), feld("Ecke1", Feldtyp::Long),
         feld("Ecke2", Feldtyp::Long), feld("Ecke3", Feldtyp::Long), feld("Ecke4", Feldtyp::Long)});
    schema.indexAnlegen(QStringLiteral("Messwerte"),
                        {QStringLiteral("Gewicht"), {QStringLiteral("Gewicht")}});
    schema.indexAnlegen(QStringLiteral("Gewichte"),
                        {QStringLiteral("Wiegung"), {QStringLiteral("Wiegung")}});
}

void protokollAnlegen(const QString& datei) {
    db::neueDatei(datei);
    Schema(datei).tabelleAnlegen(QStringLiteral("Protokoll"),
                                 {schluessel(), feld("status", Feldtyp::Integer),
                                  feld("Benutzer", Feldtyp::Text, 50),
                                  feld("Datum", Feldtyp::Text, 8), feld("zeit", Feldtyp::Text, 6),
                                  feld("Text", Feldtyp::Memo)});
}

} // namespace

QString gebauterProgrammordner() {
    return QStringLiteral(KELON_PROGRAMMORDNER);
}

Wiegedaten::Wiegedaten() {
    const QString ordner = m_ordner.path();
    anwendung::setProgrammordner(ordner);
    programmpfad = ordner;
    QFile::copy(QDir(gebauterProgrammordner()).filePath(QStringLiteral("texte.mdb")),
                QDir(ordner).filePath(QStringLiteral("texte.mdb")));
    tabellenAnlegen(hauptdatei());
    protokollAnlegen(QDir(ordner).filePath(QStringLiteral("kelon1.dat")));
    Haupt& h = hauptOhneLaden();
    h.diagrammrandlinks = 450;
    h.diagrammrandrechts = 100;
    for (Datenansicht* ansicht : {h.datTemp, h.datwiegungen, h.datwiegungen1, h.datgewichte,
                                  h.datgewichted, h.datmesswerte, h.datmesswerted})
        ansicht->setDatabaseName(hauptdatei());
    h.show();
}

Wiegedaten::~Wiegedaten() {
    hauptFreigeben();
    db::alleSchliessen();
}

QString Wiegedaten::hauptdatei() const {
    return QDir(m_ordner.path()).filePath(QStringLiteral("kelon.mdb"));
}

int Wiegedaten::wiegungAnlegen(int nummer) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Wiegungen (nummer, Gesamtgewicht, Richtung, "
                                  "Anmerkung) values (?, 0, 0, '')"),
                   {nummer});
    return db::sqliteWert(hauptdatei(), QStringLiteral("select max(Lnummer) from Wiegungen"))
        .toInt();
}

int Wiegedaten::achseAnlegen(int wiegung, short achse, short verfahren) {
    db::ausfuehren(hauptdatei(),
                   QStringLiteral("Insert into Gewichte (Wiegung, achse, Gewicht, Messverfahren, "
                                  "Ok) values (?, ?, 0, ?, 0)"),
                   {wiegung, achse, verfahren});
    return db::sqliteWert(hauptdatei(), QStringLiteral("select max(Lnummer) from Gewichte"))
        .toInt();
}

void Wiegedaten::punkteAnlegen(int achse, const QVector<Punkt>& punkte) {
    db::Transaktion transaktion(hauptdatei());
    const QString sql = QStringLiteral("Insert into Messwerte (Gewicht, status, Messwert, l1, l2, "
                                       "zeit, Ecke1, Ecke2, Ecke3, Ecke4) values "
                                       "(?, 0, ?, ?, ?, ?, 0, 0, 0, 0)");
    for (const Punkt& p : punkte)
        db::ausfuehren(hauptdatei(), sql, {achse, p.messwert, p.l1, p.l2, p.zeit});
    transaktion.commit();
}

void Wiegedaten::wiegungZeigen(int wiegung) {
    Haupt& h = hauptOhneLaden();
    h.datwiegungen->setRecordSource(
        QStringLiteral("select * from Wiegungen where Lnummer = %1").arg(wiegung));
    h.datwiegungen->refresh();
    h.datgewichte->setRecordSource(
        QStringLiteral("select * from Gewichte where Wiegung = %1 order by Achse").arg(wiegung));
    h.datgewichte->refresh();
}

QVector<Wiegedaten::Punkt> ueberfahrt(const Achsueberfahrt& a, std::mt19937& zufall) {
    constexpr double takt = 0.01; // s
    const double geschwindigkeit = a.kmh / 3.6;
    const double strecke = a.plattform + a.auflage;
    std::normal_distribution<double> rauschen(0, a.rauschen * a.last);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    const double anfangsphase = phase(zufall);
    QVector<Wiegedaten::Punkt> punkte;
    for (double t = 0; geschwindigkeit * t <= strecke; t += takt) {
        // the wheel's front has come s metres onto the platform
        const double s = geschwindigkeit * t;
        const double anteil = std::clamp(std::min(s, strecke - s) / a.auflage, 0.0, 1.0);
        const double schwingung =
            a.schwingung * a.last * std::sin(2 * std::numbers::pi * a.frequenz * t + anfangsphase);
        Wiegedaten::Punkt p;
        p.messwert = anteil * (a.last + schwingung) + rauschen(zufall);
        p.l1 = s < a.auflage ? 1 : 0;
        p.l2 = s > a.plattform ? 1 : 0;
        p.zeit = 100000 + int(std::lround(t * 1000));
        punkte.append(p);
    }
    return punkte;
}
