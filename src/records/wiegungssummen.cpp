#include "records/wiegungssummen.h"

#include "platform/abfrage.h"
#include "platform/fehler.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace {

// Beyond this many weighings changed since the sums were read, reading them all again costs less
// than looking each one up.
constexpr int hoechstensVorher = 256;

QString summenAbfrage(const QString& quelle, const QString& bedingung) {
    return QStringLiteral("Select sum(Gesamtgewicht) as summegewicht, count(Gesamtgewicht) as "
                          "anzahlgewicht, sum(Leergewicht) as summeleergewicht, count(Leergewicht) "
                          "as anzahlleergewicht, sum(NettoTM) as summeNettoTM, count(NettoTM) as "
                          "anzahlNettoTM, count(ftm) as anzahltm, sum(Nettogewicht) as "
                          "summeNettogewicht, count(Nettogewicht) as anzahlNettogewicht from ") +
           quelle + QStringLiteral(" where ") + bedingung;
}

Wiegungssummen::Werte summenLesen(const QString& datei, const QString& sql,
                                  const QVariantList& parameter = {}) {
    QSqlQuery abfrage = db::sqliteAbfrage(datei, sql, parameter);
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

// The sums over rows given by their values, as they were before they were written: the values
// stand in for the table under its name, so that the condition reads them as it reads the table
// (with their own types; the conditions of the list compare no text by its collation).
Wiegungssummen::Werte vorherigeSummen(const QString& datei, const QStringList& spalten,
                                      const QList<QVector<QVariant>>& zeilen,
                                      const QString& bedingung) {
    QStringList auswahl;
    QVariantList parameter;
    for (const QVector<QVariant>& zeile : zeilen) {
        QStringList felder;
        for (int i = 0; i < spalten.size(); ++i) {
            felder << (auswahl.isEmpty() ? QStringLiteral("? AS \"%1\"").arg(spalten.at(i))
                                         : QStringLiteral("?"));
            parameter << zeile.at(i);
        }
        auswahl << QStringLiteral("SELECT ") + felder.join(u',');
    }
    if (auswahl.isEmpty()) return {};
    return summenLesen(datei,
                       summenAbfrage(u'(' + auswahl.join(QStringLiteral(" UNION ALL ")) +
                                         QStringLiteral(") AS Wiegungen"),
                                     bedingung),
                       parameter);
}

QStringList spaltenLesen(const QString& datei) {
    QSqlQuery abfrage = db::sqliteAbfrage(datei, QStringLiteral("PRAGMA table_info(Wiegungen)"));
    QStringList spalten;
    while (abfrage.next())
        spalten << abfrage.value(1).toString();
    return spalten;
}

void addieren(Wiegungssummen::Spalte& zu, const Wiegungssummen::Spalte& dazu, int vorzeichen) {
    zu.summe += vorzeichen * dazu.summe;
    zu.anzahl += vorzeichen * dazu.anzahl;
}

void addieren(Wiegungssummen::Werte& zu, const Wiegungssummen::Werte& dazu, int vorzeichen = 1) {
    addieren(zu.gewicht, dazu.gewicht, vorzeichen);
    addieren(zu.leergewicht, dazu.leergewicht, vorzeichen);
    addieren(zu.netto, dazu.netto, vorzeichen);
    addieren(zu.nettoTM, dazu.nettoTM, vorzeichen);
    zu.anzahlTM += vorzeichen * dazu.anzahlTM;
}

} // namespace

QString wiegungssummenAbfrage(const QString& bedingung) {
    return summenAbfrage(QStringLiteral("Wiegungen"), bedingung);
}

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
        m_werte = summenLesen(datei, wiegungssummenAbfrage(bedingung));
        m_hoechster =
            db::sqliteWert(datei, QStringLiteral("SELECT max(rowid) FROM Wiegungen")).toLongLong();
        m_spalten = spaltenLesen(datei);
        m_bedingung = bedingung;
        m_hinzu.clear();
        m_vorher.clear();
        ++m_ganzGelesen;
        m_gueltig = true;
    } else if (!m_hinzu.isEmpty() || !m_vorher.isEmpty()) {
        // Until the sums are whole again, a failure leaves them to be read anew.
        m_gueltig = false;
        QList<QVector<QVariant>> vorher;
        QStringList schluessel;
        for (auto it = m_vorher.cbegin(); it != m_vorher.cend(); ++it) {
            if (!it->isEmpty()) vorher << *it;
            schluessel << QString::number(it.key());
        }
        for (qint64 k : std::as_const(m_hinzu))
            schluessel << QString::number(k);
        addieren(m_werte, vorherigeSummen(datei, m_spalten, vorher, bedingung), -1);
        addieren(m_werte, summenLesen(datei, wiegungssummenAbfrage(
                                                 QStringLiteral("rowid IN (%1) AND (%2)")
                                                     .arg(schluessel.join(u','), bedingung))));
        if (!m_hinzu.isEmpty())
            m_hoechster =
                std::max(m_hoechster, *std::max_element(m_hinzu.cbegin(), m_hinzu.cend()));
        m_hinzu.clear();
        m_vorher.clear();
        m_gueltig = true;
    }
    return m_werte;
}

void Wiegungssummen::vorDemSchreiben(Zeilenspeicher::Schreibart, const QString& tabelle,
                                     qint64 schluessel, const Zeilenspeicher::Vorher& vorher) {
    if (!m_gueltig || schluessel > m_hoechster || tabelle != QLatin1String("wiegungen") ||
        m_vorher.contains(schluessel))
        return;
    if (m_vorher.size() >= hoechstensVorher ||
        (vorher.spalten() != 0 && vorher.spalten() != m_spalten.size())) {
        m_gueltig = false;
        return;
    }
    QVector<QVariant> werte;
    werte.reserve(vorher.spalten());
    for (int i = 0; i < vorher.spalten(); ++i)
        werte << vorher.wert(i);
    m_vorher.insert(schluessel, werte);
}

void Wiegungssummen::geschrieben(Zeilenspeicher::Schreibart, const QString& tabelle,
                                 qint64 schluessel) {
    if (tabelle != QLatin1String("wiegungen")) return;
    if (schluessel > m_hoechster)
        m_hinzu.insert(schluessel);
    else if (!m_vorher.contains(schluessel))
        m_gueltig = false;
}

void Wiegungssummen::allesGeaendert() {
    m_gueltig = false;
}
