#include "records/wiegungssummen.h"

#include "platform/abfrage.h"
#include "platform/fehler.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

QString wiegungssummenAbfrage(const QString& bedingung) {
    return QStringLiteral("Select sum(Gesamtgewicht) as summegewicht, count(Gesamtgewicht) as "
                          "anzahlgewicht, sum(Leergewicht) as summeleergewicht, count(Leergewicht) "
                          "as anzahlleergewicht, sum(NettoTM) as summeNettoTM, count(NettoTM) as "
                          "anzahlNettoTM, count(ftm) as anzahltm, sum(Nettogewicht) as "
                          "summeNettogewicht, count(Nettogewicht) as anzahlNettogewicht from "
                          "Wiegungen where ") +
           bedingung;
}

namespace {

Wiegungssummen::Werte summenLesen(const QString& datei, const QString& bedingung) {
    QSqlQuery abfrage = db::sqliteAbfrage(datei, wiegungssummenAbfrage(bedingung));
    if (!abfrage.next()) {
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
        return {};
    }
    const auto spalte = [&](const char* feld) {
        const QString name = QString::fromLatin1(feld);
        return Wiegungssummen::Spalte{abfrage.value(QStringLiteral("summe") + name).toDouble(),
                                      abfrage.value(QStringLiteral("anzahl") + name).toLongLong()};
    };
    Wiegungssummen::Werte w;
    w.gewicht = spalte("gewicht");
    w.leergewicht = spalte("leergewicht");
    w.netto = spalte("Nettogewicht");
    w.nettoTM = spalte("NettoTM");
    w.anzahlTM = abfrage.value(QStringLiteral("anzahltm")).toLongLong();
    return w;
}

void addieren(Wiegungssummen::Spalte& zu, const Wiegungssummen::Spalte& dazu) {
    zu.summe += dazu.summe;
    zu.anzahl += dazu.anzahl;
}

} // namespace

Wiegungssummen::~Wiegungssummen() {
    if (!m_datei.isEmpty()) Zeilenspeicher::fuer(m_datei).nichtMehrBeobachten(this);
}

void Wiegungssummen::dateiWechseln(const QString& datei) {
    if (datei == m_datei) return;
    if (!m_datei.isEmpty()) Zeilenspeicher::fuer(m_datei).nichtMehrBeobachten(this);
    m_datei = datei;
    Zeilenspeicher::fuer(datei).beobachten(this);
    m_gueltig = false;
}

const Wiegungssummen::Werte& Wiegungssummen::lesen(const QString& datei, const QString& bedingung) {
    dateiWechseln(datei);
    Zeilenspeicher::fuer(datei).fremdePruefen();
    if (!m_gueltig || bedingung != m_bedingung) {
        m_gueltig = false;
        m_werte = summenLesen(datei, bedingung);
        m_hoechster =
            db::sqliteWert(datei, QStringLiteral("SELECT max(rowid) FROM Wiegungen")).toLongLong();
        m_bedingung = bedingung;
        m_hinzu.clear();
        m_gueltig = true;
    } else if (!m_hinzu.isEmpty()) {
        QStringList schluessel;
        for (qint64 k : std::as_const(m_hinzu))
            schluessel << QString::number(k);
        const Werte dazu = summenLesen(
            datei, QStringLiteral("rowid IN (%1) AND (%2)").arg(schluessel.join(u','), bedingung));
        addieren(m_werte.gewicht, dazu.gewicht);
        addieren(m_werte.leergewicht, dazu.leergewicht);
        addieren(m_werte.netto, dazu.netto);
        addieren(m_werte.nettoTM, dazu.nettoTM);
        m_werte.anzahlTM += dazu.anzahlTM;
        m_hoechster = std::max(m_hoechster, *std::max_element(m_hinzu.cbegin(), m_hinzu.cend()));
        m_hinzu.clear();
    }
    return m_werte;
}

void Wiegungssummen::geschrieben(Zeilenspeicher::Schreibart, const QString& tabelle,
                                 qint64 schluessel) {
    if (tabelle != QLatin1String("wiegungen")) return;
    if (schluessel > m_hoechster)
        m_hinzu.insert(schluessel);
    else
        m_gueltig = false;
}

void Wiegungssummen::allesGeaendert() {
    m_gueltig = false;
}
