#include "schema/datenbankaktualisieren.h"

#include "frame/datenbestand.h"
#include "frame/texte.h"
#include "platform/abfrage.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"
#include "schema/aktualisierungsfehler.h"
#include "schema/schritte.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

using namespace aktualisierung;

namespace {

// Reads the stored version through the settings view, then empties the view so that it holds
// no rows of the settings while the steps run. A Null version reads as 0. False when the table
// has no row, which holds no version.
bool versionLesen(short& version) {
    Datenansicht& einstellungen = *datenbestand().datEinstellungen;
    einstellungen.setDatabaseName(zieldatei());
    einstellungen.setRecordSource(QStringLiteral("Select * From Einstellungen"));
    einstellungen.refresh();
    const bool vorhanden = !einstellungen.recordset().leer();
    if (vorhanden) {
        einstellungen.recordset().moveFirst();
        const QVariant gespeichert =
            einstellungen.recordset().field(QStringLiteral("datenbankversion3"));
        if (!istNull(gespeichert)) version = CInt(gespeichert);
    }
    einstellungen.setRecordSource(QString());
    einstellungen.refresh();
    return vorhanden;
}

// Runs step N in a savepoint of the upgrade's transaction together with the store of its
// version, so that a step that fails leaves nothing of itself behind. With the foreign-key checks
// off for the upgrade, each step's references are checked as it ends, so that a broken one names
// its step.
void schrittAusfuehren(const Schritt& schritt, short& version, bool ohneFremdschluessel) {
    db::Transaktion transaktion(zieldatei(), ohneFremdschluessel);
    schritt.ausfuehren();
    short neueVersion = short(version + 1);
    datenbankversionspeichern(neueVersion);
    transaktion.commit();
    version = neueVersion;
    ansichtenFreigeben(schritt.freigabe);
}

// The views that the steps read and write through, with what they showed before a copy's
// upgrade borrowed them.
class GelieheneAnsichten {
public:
    GelieheneAnsichten() {
        for (Datenansicht* ansicht :
             {datenbestand().datversion, datenbestand().datTemp, datenbestand().datEinstellungen})
            m_stand.append({ansicht, ansicht->databaseName(), ansicht->recordSource()});
    }
    void zurueckgeben() {
        for (const Stand& stand : m_stand) {
            stand.ansicht->setDatabaseName(stand.datei);
            stand.ansicht->setRecordSource(stand.abfrage);
            stand.ansicht->refresh();
        }
    }

private:
    struct Stand {
        Datenansicht* ansicht;
        QString datei;
        QString abfrage;
    };
    QList<Stand> m_stand;
};

// Indexes that serve the weighings list and the evaluation alone, beside those of the versions:
// each order a header click of the list chooses is read from an index of its columns that also
// holds the date, so that no order sorts the rows of a wide date range, which is tested in the
// index; the columns keep their declared collation, as the list's "order by" does. The list's sum
// line over the range reads the summed columns from an index a fraction of the rows' size; the
// evaluation finds whether a master row, a direction or a kind of tare has weighings in its
// period by one look-up in the index of its column and the date. They are made on a database at
// the current version, so that no step has to know them. The list and the evaluation work without
// them, only slower: a database where they cannot be made is left as it is, logged. Over a large
// table (a first start after an update, at 1,000,000 weighings) each takes seconds: they are then
// made on a thread of their own under a progress window, so that the windows keep painting.
void listenindizesAnlegen(short version) {
    if (version != aktuelleVersion) return;
    static const char* const indizes[][2] = {
        {"Datumsordnung", "Datum, Zeit, Nummer"},
        {"Nummernordnung", "Nummer, Datum"},
        {"Zeitordnung", "Zeit, Datum, Nummer"},
        {"Richtungsordnung", "Richtung, Nummer, Datum"},
        {"Artikelordnung", "Artikelnummer, Nummer, Datum"},
        {"Gewichtsordnung", "Gesamtgewicht, Nummer, Datum"},
        {"Adressenordnung", "Adressenummer, Nummer, Datum"},
        {"Schlagordnung", "Schlagnummer, Nummer, Datum"},
        {"Zuordnungsordnung", "Zuordnungnummer, Nummer, Datum"},
        {"Fahrzeug1ordnung", "Fahrzeug1nummer, Nummer, Datum"},
        {"Fahrzeug2ordnung", "Fahrzeug2nummer, Nummer, Datum"},
        {"Fahrzeug3ordnung", "Fahrzeug3nummer, Nummer, Datum"},
        {"Leergewichtsordnung", "Leergewicht, Nummer, Datum"},
        {"Okordnung", "Ok, Nummer, Datum"},
        {"Nettoordnung", "Nettogewicht, Nummer, Datum"},
        {"Anmerkungsordnung", "Anmerkung, Nummer, Datum"},
        {"Summen", "Datum, Gesamtgewicht, Leergewicht, Nettogewicht, NettoTM, ftm"},
        {"Artikelzeitraum", "Artikel, Datum"},
        {"Adressezeitraum", "Adresse, Datum"},
        {"Schlagzeitraum", "Schlag, Datum"},
        {"Zuordnungzeitraum", "Zuordnung, Datum"},
        {"Fahrzeug1zeitraum", "Fahrzeug1, Datum"},
        {"Fahrzeug2zeitraum", "Fahrzeug2, Datum"},
        {"Fahrzeug3zeitraum", "Fahrzeug3, Datum"},
        {"Richtungzeitraum", "Richtung, Datum"},
        {"Leergewichtzeitraum", "Leergewichtverwenden, Datum"},
        {"Trockenmasse", "FTM"}};
    const QString datei = zieldatei();
    try {
        QStringList vorhanden;
        {
            QSqlQuery namen = db::sqliteAbfrage(
                datei, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                      "tbl_name = 'Wiegungen'"));
            while (namen.next())
                vorhanden << namen.value(0).toString();
        }
        // The date order's former index, which left the number to a sort.
        QStringList anweisungen;
        if (vorhanden.contains(QStringLiteral("Wiegungen.Liste")))
            anweisungen << QStringLiteral("DROP INDEX \"Wiegungen.Liste\"");
        for (const auto& [name, spalten] : indizes)
            if (!vorhanden.contains(QStringLiteral("Wiegungen.") + QLatin1String(name)))
                anweisungen << QStringLiteral("CREATE INDEX \"Wiegungen.%1\" ON Wiegungen (%2)")
                                   .arg(QLatin1String(name), QLatin1String(spalten));
        if (anweisungen.isEmpty()) return;
        // Below this many weighings all of them take less than a second.
        constexpr qint64 grosseTabelle = 20000;
        if (db::sqliteWert(datei, QStringLiteral("SELECT count(*) FROM Wiegungen")).toLongLong() <
            grosseTabelle) {
            db::Transaktion transaktion(datei);
            for (const QString& anweisung : anweisungen)
                db::sqliteAbfrage(datei, anweisung);
            transaktion.commit();
            return;
        }
        rueckmeldung::imHintergrund(
            QStringLiteral("Listen vorbereiten"), [&](Fortschritt& fortschritt) {
                const db::EigeneVerbindung verbindung(datei);
                const auto ausfuehren = [&](const QString& sql) {
                    QSqlQuery abfrage(verbindung.datenbank());
                    if (!abfrage.exec(sql)) throw Fehler::ausSqlFehler(abfrage.lastError());
                };
                fortschritt.schritt(QStringLiteral(" Listen vorbereiten"), anweisungen.size());
                ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
                try {
                    for (int i = 0; i < anweisungen.size(); ++i) {
                        ausfuehren(anweisungen.at(i));
                        fortschritt.erledigt(i + 1);
                    }
                    ausfuehren(QStringLiteral("COMMIT"));
                } catch (...) {
                    // The failure on its way is the one told; a rollback after it only logs.
                    schritt([&] { ausfuehren(QStringLiteral("ROLLBACK")); });
                    throw;
                }
            });
    } catch (const Fehler& fehler) {
        schrittfehlerProtokollieren(fehler, std::source_location::current());
    }
}

// Every step due from `version` on, in one transaction, so that a failure or another program's
// lock leaves the file as it was, never half upgraded: the steps are savepoints of it. The
// foreign-key checks are off for all of them when one of them lays relations, which only the
// outermost transaction can do.
void schritteAusfuehren(short& version) {
    if (version < 0 || version >= aktuelleVersion) return;
    bool beziehungen = false;
    for (short n = version; n < aktuelleVersion; ++n)
        beziehungen = beziehungen || schritte[n].legtBeziehungenAn;
    db::Transaktion ganz(zieldatei(), beziehungen);
    // A failed step leaves `version` at the one it was to start from, for its message.
    for (short n = version; n < aktuelleVersion; ++n)
        schrittAusfuehren(schritte[n], version, beziehungen);
    ganz.commit();
}

// The main database's upgrade: false when it has no settings row.
bool hauptdateiAufStand(short& version) {
    if (!versionLesen(version)) return false;
    schritteAusfuehren(version);
    return true;
}

void kopieAufStand(const QString& datei) {
    Aktualisierungsziel ziel(datei);
    short version = 0;
    // Refused in the words the restore uses for the file it is asked to take.
    const auto quelltext = [](const char* schluessel) {
        return textladen(QStringLiteral("rsichern"), QStringLiteral("quelle"),
                         QString::fromLatin1(schluessel));
    };
    const QString name = QDir::toNativeSeparators(datei);
    if (!versionLesen(version))
        throw Fehler(fehlernummer::unbekanntesFormat, quelltext("ohneZeile").arg(name));
    if (version > aktuelleVersion)
        throw Fehler(fehlernummer::unbekanntesFormat,
                     quelltext("version").arg(name).arg(version).arg(aktuelleVersion));
    schritteAusfuehren(version);
    listenindizesAnlegen(version);
}

} // namespace

void kopieAktualisieren(const QString& datei) {
    GelieheneAnsichten ansichten;
    try {
        kopieAufStand(datei);
    } catch (const Fehler&) {
        ansichten.zurueckgeben();
        db::schliessen(datei);
        throw;
    }
    ansichten.zurueckgeben();
    db::schliessen(datei);
}

void datenbankaktualisieren(const QString& vorlage, const Sperrabwarten& abwarten) {
    // The wait cursor goes before a message is shown.
    std::optional<rueckmeldung::Warten> warten(std::in_place);
    short version = 0;
    bool ohneEinstellungen = false;
    std::optional<Fehler> fehler;
    // A try that meets another program's lock raises it, having written nothing; any other
    // failure is kept for its message once the tries are over, a table that this program's own
    // connection holds too: the file is free for a write then, and waiting frees nothing.
    const auto versuch = [&] {
        version = 0;
        fehler.reset();
        try {
            ohneEinstellungen = !hauptdateiAufStand(version);
        } catch (const Fehler& f) {
            if (f.gesperrt() && !db::schreibbar(zieldatei())) throw;
            fehler = f;
        }
    };
    try {
        versuch();
    } catch (const Fehler&) {
        warten.reset();
        if (!abwarten || !abwarten(versuch)) {
            gesperrtMelden();
            return;
        }
    }
    warten.reset();
    if (ohneEinstellungen) {
        ohneEinstellungszeileMelden();
    } else if (fehler) {
        fehlerMelden(*fehler, version);
    } else {
        if (version > aktuelleVersion) neuereVersionMelden(version, vorlage);
        listenindizesAnlegen(version);
    }
}
