/*
 * Keeps sums over the weighings that meet a condition and corrects them by the rows written since,
 * instead of reading the table again. Zeilenspeicher announces a row before and after its write;
 * the callbacks keep the old values of rows already counted and the keys of newer ones. The next
 * read takes those old values out of m_werte and adds what the rows hold now. When this
 * bookkeeping cannot be kept up, m_gueltig goes false and the sums are read in full, here or
 * through a Hintergrundabfrage. During such a run m_gueltig is already true though m_werte is not
 * yet current, so readers test m_lauf too.
 */
#include "records/wiegungssummen.h"

#include "platform/abfrage.h"
#include "platform/fehler.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// Beyond this many weighings changed since the sums were read, reading them all again costs less
// than looking each one up.
constexpr int hoechstensVorher = 256;
// From this many weighings on, summing them all takes longer than the window may stand still
// (some 40 ms): the window's full read runs on a thread of its own.
constexpr qint64 imHintergrundAb = 50000;
// The highest key: weighings written with a higher one since are added by their keys.
const QString hoechsterSchluessel = QStringLiteral("SELECT max(rowid) FROM Wiegungen");

// summenAus reads these columns by position, so their order here and the indexes there change
// together. count(column) skips Nulls, count(*) does not.
QString summenAbfrage(const QString& quelle, const QString& bedingung) {
    return QStringLiteral("Select sum(Gesamtgewicht) as summegewicht, count(Gesamtgewicht) as "
                          "anzahlgewicht, sum(Leergewicht) as summeleergewicht, count(Leergewicht) "
                          "as anzahlleergewicht, sum(NettoTM) as summeNettoTM, count(NettoTM) as "
                          "anzahlNettoTM, count(ftm) as anzahltm, sum(Nettogewicht) as "
                          "summeNettogewicht, count(Nettogewicht) as anzahlNettogewicht, "
                          "count(*) as anzahl from ") +
           quelle + QStringLiteral(" where ") + bedingung;
}

// The sums from the query's row, by the columns' places in it.
Wiegungssummen::Werte summenAus(const std::function<QVariant(int)>& wert) {
    const auto spalte = [&](int summe, int anzahl) {
        return Wiegungssummen::Spalte{wert(summe).toDouble(), wert(anzahl).toLongLong()};
    };
    Wiegungssummen::Werte w;
    w.gewicht = spalte(0, 1);
    w.leergewicht = spalte(2, 3);
    w.nettoTM = spalte(4, 5);
    w.anzahlTM = wert(6).toLongLong();
    w.netto = spalte(7, 8);
    w.anzahl = wert(9).toLongLong();
    return w;
}

Wiegungssummen::Werte summenLesen(const QString& datei, const QString& sql,
                                  const QVariantList& parameter = {}) {
    QSqlQuery abfrage = db::sqliteAbfrage(datei, sql, parameter);
    // An aggregate without GROUP BY gives one row even over no weighings, so a missing row points
    // to an error.
    if (!abfrage.next()) {
        if (abfrage.lastError().isValid()) throw Fehler::ausSqlFehler(abfrage.lastError());
        return {};
    }
    return summenAus([&](int i) { return abfrage.value(i); });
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
            // The first SELECT of a UNION ALL names the columns, so the aliases stand there alone:
            // two rows of columns A and B give SELECT ? AS "A",? AS "B" UNION ALL SELECT ?,?. A
            // plain UNION would merge rows with equal values.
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
    zu.anzahl += vorzeichen * dazu.anzahl;
}

} // namespace

QString wiegungssummenAbfrage(const QString& bedingung) {
    return summenAbfrage(QStringLiteral("Wiegungen"), bedingung);
}

Wiegungssummen::~Wiegungssummen() {
    // The run goes first because its callback captures this object.
    m_lauf.reset();
    if (!m_datei.isEmpty()) Zeilenspeicher::fuer(m_datei).nichtMehrBeobachten(this);
}

void Wiegungssummen::dateiWechseln(const QString& datei) {
    if (datei == m_datei) return;
    if (!m_datei.isEmpty()) Zeilenspeicher::fuer(m_datei).nichtMehrBeobachten(this);
    m_datei = datei;
    Zeilenspeicher::fuer(datei).beobachten(this);
    m_gueltig = false;
}

// From here on the writes are kept apart to be added to the sums read over the file as it is.
void Wiegungssummen::anfangen(const QString& datei, const QString& bedingung, qint64 hoechster) {
    m_hoechster = hoechster;
    m_spalten = spaltenLesen(datei);
    m_bedingung = bedingung;
    m_hinzu.clear();
    m_vorher.clear();
    ++m_ganzGelesen;
    // Set even before a background run has delivered: while it is false, vorDemSchreiben keeps no
    // old values, and writes made during the run would be lost to the sums.
    m_gueltig = true;
}

void Wiegungssummen::ganzLesen(const QString& datei, const QString& bedingung) {
    m_lauf.reset();
    m_gueltig = false;
    m_werte = summenLesen(datei, wiegungssummenAbfrage(bedingung));
    anfangen(datei, bedingung, db::sqliteWert(datei, hoechsterSchluessel).toLongLong());
}

void Wiegungssummen::nachtragen(const QString& datei) {
    if (m_hinzu.isEmpty() && m_vorher.isEmpty()) return;
    // Until the sums are whole again, a failure leaves them to be read anew.
    m_gueltig = false;
    // An example: weighing 40 changed from 1000 to 1200 is in m_vorher with 1000, which is
    // subtracted before 1200 is added. A deleted weighing is subtracted and then not found again;
    // a new one is in m_hinzu and is only added.
    QList<QVector<QVariant>> vorher;
    QStringList schluessel;
    for (auto it = m_vorher.cbegin(); it != m_vorher.cend(); ++it) {
        // Empty values mean that the row was not there when the sums were read: nothing to
        // subtract, but its key is still looked up.
        if (!it->isEmpty()) vorher << *it;
        schluessel << QString::number(it.key());
    }
    for (qint64 k : std::as_const(m_hinzu))
        schluessel << QString::number(k);
    addieren(m_werte, vorherigeSummen(datei, m_spalten, vorher, m_bedingung), -1);
    // The brackets around the condition keep an OR in it from reaching past the key list.
    addieren(m_werte, summenLesen(datei, wiegungssummenAbfrage(
                                             QStringLiteral("rowid IN (%1) AND (%2)")
                                                 .arg(schluessel.join(u','), m_bedingung))));
    // The new rows are now part of the sums, so a later change to them must go through m_vorher.
    // With 100 as the highest key and 101 and 102 added, the limit becomes 102.
    if (!m_hinzu.isEmpty())
        m_hoechster = std::max(m_hoechster, *std::max_element(m_hinzu.cbegin(), m_hinzu.cend()));
    m_hinzu.clear();
    m_vorher.clear();
    m_gueltig = true;
}

const Wiegungssummen::Werte& Wiegungssummen::lesen(const QString& datei, const QString& bedingung) {
    dateiWechseln(datei);
    // Comes before the test of m_gueltig, because a commit by another connection makes the sums
    // invalid.
    Zeilenspeicher::fuer(datei).fremdePruefen();
    if (!m_gueltig || bedingung != m_bedingung || m_lauf)
        ganzLesen(datei, bedingung);
    else
        nachtragen(datei);
    return m_werte;
}

const Wiegungssummen::Werte* Wiegungssummen::vorhanden(const QString& datei,
                                                       const QString& bedingung) {
    if (datei != m_datei) return nullptr;
    Zeilenspeicher::fuer(datei).fremdePruefen();
    // During a run m_gueltig is true, but m_werte still holds what was there before it.
    if (!m_gueltig || bedingung != m_bedingung || m_lauf) return nullptr;
    nachtragen(datei);
    return &m_werte;
}

const Wiegungssummen::Werte* Wiegungssummen::abrufen(const QString& datei,
                                                     const QString& bedingung) {
    dateiWechseln(datei);
    Zeilenspeicher::fuer(datei).fremdePruefen();
    if (m_gueltig && bedingung == m_bedingung) {
        // The run under way is already for this condition, so it is left to finish. For another
        // condition, or after the sums became invalid, it is dropped below and a new read begins.
        if (m_lauf) return nullptr;
        nachtragen(datei);
        return &m_werte;
    }
    m_lauf.reset();
    const qint64 hoechster = db::sqliteWert(datei, hoechsterSchluessel).toLongLong();
    // The exchange clears the flag as it reads it, so one failed run leads to one read here. The
    // highest key stands in for the number of weighings: 49999 is read here, 50000 may go to the
    // thread.
    if (std::exchange(m_imVordergrund, false) || hoechster < imHintergrundAb ||
        !Hintergrundabfrage::siehtAlles(datei)) {
        ganzLesen(datei, bedingung);
        return &m_werte;
    }
    auto lauf = std::make_unique<Hintergrundabfrage>(datei, hoechsterSchluessel);
    // Collecting begins before the run starts, so that no write falls between the two. The highest
    // key comes from the run's own query, as it must match the state that the run sums up.
    anfangen(datei, bedingung, lauf->sofortZeile().value(0).toLongLong());
    lauf->starten(wiegungssummenAbfrage(bedingung),
                  [this](const Hintergrundabfrage::Zeile& zeile, const QString& fehler) {
                      angekommen(zeile, fehler);
                  });
    m_lauf = std::move(lauf);
    return nullptr;
}

void Wiegungssummen::angekommen(const Hintergrundabfrage::Zeile& zeile, const QString& fehler) {
    m_lauf.reset();
    if (!fehler.isEmpty()) {
        // Read here next time, where a failure reaches the window as any other.
        m_gueltig = false;
        m_imVordergrund = true;
    } else {
        // m_gueltig is left as it is: if something made the sums invalid during the run, the next
        // call reads them anew. Writes collected meanwhile are added by the next nachtragen.
        m_werte = summenAus([&](int i) { return zeile.value(i); });
    }
    if (m_fertig) m_fertig();
}

void Wiegungssummen::vorDemSchreiben(Zeilenspeicher::Schreibart, const QString& tabelle,
                                     qint64 schluessel, const Zeilenspeicher::Vorher& vorher) {
    // Only the values before the first write count, as those are in the sums: after 1000, 1200 and
    // 1300 the row kept is the one with 1000. Keys above the highest one were never summed and
    // need no old values.
    if (!m_gueltig || schluessel > m_hoechster || tabelle != QLatin1String("wiegungen") ||
        m_vorher.contains(schluessel))
        return;
    // A differing number of columns means that the values no longer fit the names in m_spalten.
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
