/*
 * Writes the rows the lookup tests start from, using direct inserts and returning the new key.
 * Master rows go into the main database, customers and articles into a second file that is created
 * on first use. Callers therefore need no setup call before kunde or verknuepfterArtikel.
 */
#include "stammzeilen.h"

#include "platform/datenbank.h"

#include <QFile>

namespace {

// Adressen keeps its name in another column than the other master tables, so the insert below has
// to ask for it.
QString namensspalte(const QString& tabelle) {
    return tabelle == QStringLiteral("Adressen") ? QStringLiteral("Name")
                                                 : QStringLiteral("bezeichnung");
}

// The value belongs to the connection's latest insert, so call this directly after the insert
// whose key is wanted.
int letzterSchluessel(const QString& datei) {
    return db::wert(datei, QStringLiteral("select last_insert_rowid()")).toInt();
}

} // namespace

int Stammzeilen::stammzeile(const QString& tabelle, const QVariant& nummer, const QVariant& name,
                            int aktiv) {
    // Table and column names cannot be bound, so they are put in within brackets; the values are
    // bound, which lets a test store Null as number or name.
    db::ausfuehren(
        mdb(),
        QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values (?, ?, 0, ?)")
            .arg(tabelle, namensspalte(tabelle)),
        {nummer, aktiv, name});
    return letzterSchluessel(mdb());
}

QString Stammzeilen::verknuepfteDatenbank() {
    const QString pfad = datei(QStringLiteral("kunden.mdb"));
    // Later calls find the file and only return its path; creating the tables again would fail and
    // earlier rows must stay.
    if (!QFile::exists(pfad)) {
        db::neueDatei(pfad);
        db::ausfuehren(pfad, QStringLiteral("create table Kunden (lnummer integer primary key "
                                            "autoincrement, Kürzel text, Namenszeile text, "
                                            "aktiv integer)"));
        db::ausfuehren(pfad, QStringLiteral("create table Artikel (lnummer integer primary key "
                                            "autoincrement, Kürzel text, bezeichnung text, "
                                            "aktiv integer)"));
    }
    return pfad;
}

int Stammzeilen::kunde(const QString& kuerzel, const QVariant& namenszeile, int aktiv) {
    const QString datei = verknuepfteDatenbank();
    db::ausfuehren(
        datei, QStringLiteral("insert into Kunden (Kürzel, Namenszeile, aktiv) values (?, ?, ?)"),
        {kuerzel, namenszeile, aktiv});
    return letzterSchluessel(datei);
}

int Stammzeilen::verknuepfterArtikel(const QString& kuerzel, const QString& bezeichnung,
                                     int aktiv) {
    const QString datei = verknuepfteDatenbank();
    db::ausfuehren(
        datei, QStringLiteral("insert into Artikel (Kürzel, bezeichnung, aktiv) values (?, ?, ?)"),
        {kuerzel, bezeichnung, aktiv});
    return letzterSchluessel(datei);
}
