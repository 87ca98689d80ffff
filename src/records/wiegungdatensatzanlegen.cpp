/*
 * Builds the row of a new weighing in memory and, in a separate call, stores it. wiegungdatensatz
 * makes an empty row for Wiegungen and has Anlage fill it: fixed start values, then for each
 * reference the first record of its master table, overwritten by a preset row when stammzeile
 * finds one, and last the tare and net weight from what the row then holds. The presets are read
 * from shared values (funkvorgabe, vorgaben, stammsaetze, verknuepfung) as they stand at that
 * moment. wiegungdatensatzanlegen inserts the finished row; a lock error passes through it to the
 * caller, other errors are logged and shown.
 */
#include "records/wiegungdatensatzanlegen.h"

#include "frame/datenbestand.h"
#include "frame/funkvorgabe.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/stammsaetze.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/vorgaben.h"
#include "platform/einzelzeile.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"

namespace {

// Fills the name columns of lagerstelle and fahrer in a linked row, for which only a key is known
// here.
const QString nichtZugeordnet = QStringLiteral("nicht zugeordnet");

// The master row of one reference: the transmitter's preset when it differs from the first
// record, else the settings preset. A row is taken only when its number is not 0; none is
// taken when the key finds no row or the lookup cannot run. Read by its key alone, not through
// a view: the row is made within the scale tick.
std::optional<Einzelzeile> stammzeile(const QString& tabelle, int funk, int erster, int vorgabe,
                                      bool nachKuerzel) {
    // The transmitter's key counts only when it differs from the first record's: with first record
    // 1, funk 4 and vorgabe 7 the key is 4, but with funk 1 it is 7.
    const int schluessel = funk != erster ? funk : vorgabe;
    try {
        // The table name is put into the text because SQL cannot bind a table name; it comes from
        // literals in this file. The key is bound.
        std::optional<Einzelzeile> zeile = Einzelzeile::lesen(
            datenbestand().datTemp->databaseName(),
            QStringLiteral("Select * from %1 where Lnummer = ?").arg(tabelle), {schluessel});
        if (!zeile) return std::nullopt;
        // By short code the leading number decides, so a row with the code "A1" counts as 0 and is
        // refused like a row with the number 0.
        const double test = nachKuerzel ? kuerzelwert(zeile->field(QStringLiteral("Kürzel")))
                                        : CDbl(zeile->field(QStringLiteral("nummer")));
        if (test == 0) return std::nullopt;
        return zeile;
    } catch (const Fehler&) {
        // An error of the query and a Null short code both end as "no preset row", so the caller
        // keeps the first record's values that it has already set.
        return std::nullopt;
    }
}

// Fills one row in a single call of ausfuellen. It holds the row by reference, so the row must
// outlive it. Whether the database is linked is settled once at construction, so that all parts of
// one row follow the same column set.
class Anlage {
public:
    Anlage(qint32 wiegungnummer, Einzelzeile& neu)
        : m_wiegungnummer(wiegungnummer), m_neu(neu), m_verknuepft(verknuepfung.datenbank == 1) {}

    void ausfuellen();

private:
    // Each column gets a step of its own, so that a failure in one does not keep the next ones
    // from being filled.
    void setzen(const QString& spalte, const QVariant& wert) {
        schritt([&] { m_neu.setField(spalte, wert); });
    }
    // Copies a column of the master row; a row without it leaves the column as it was.
    void kopieren(const QString& spalte, const Einzelzeile& zeile, const QString& quelle) {
        // The read of the source belongs inside the step as well: when it fails, setField is not
        // reached.
        schritt([&] { m_neu.setField(spalte, zeile.field(quelle)); });
    }
    // Runs before the lookup of a preset row, so that a method that returns early for want of one
    // still leaves key, number and name from the same record.
    void ersterSatz(const QString& schluessel, const QString& nummer, const QString& name,
                    const Stammsatz& satz) {
        setzen(schluessel, satz.lnummer);
        setzen(nummer, satz.nummer);
        setzen(name, satz.bezeichnung);
    }
    static std::optional<Einzelzeile> suchen(const QString& tabelle, int funk,
                                             const Stammsatz& erster, int vorgabe,
                                             bool nachKuerzel = false) {
        return stammzeile(tabelle, funk, erster.lnummer, vorgabe, nachKuerzel);
    }

    void schlag();
    void adresse();
    void artikel();
    void zuordnung();
    void fahrzeug(int platz, int funk, int vorgabe);
    void leergewicht();
    void verknuepfteSpalten();

    qint32 m_wiegungnummer;
    Einzelzeile& m_neu;
    const bool m_verknuepft;
};

// The order matters at the end: leergewicht reads Gesamtgewicht, the three vehicle tares and
// leergewichtverwenden back from the row, so it has to follow all of them.
void Anlage::ausfuellen() {
    // The clock is read once for both columns. Two reads around midnight could pair the old day
    // with a time just after 000000.
    const QDateTime jetzt = uhr::jetzt();
    setzen(QStringLiteral("status"), 1);
    setzen(QStringLiteral("Aktiv"), 1);
    setzen(QStringLiteral("nummer"), m_wiegungnummer);
    setzen(QStringLiteral("Datum"), jetzt.toString(QStringLiteral("yyyyMMdd")));
    setzen(QStringLiteral("zeit"), jetzt.toString(QStringLiteral("HHmmss")));
    setzen(QStringLiteral("Gesamtgewicht"), 0);
    setzen(QStringLiteral("Richtung"), 0);
    setzen(QStringLiteral("Ladung"), 0);
    schlag();
    adresse();
    artikel();
    zuordnung();
    const Funkvorgabe& funk = funkvorgabe;
    fahrzeug(1, funk.fahrzeug1, vorgaben.vorgabefahrzeug1);
    fahrzeug(2, funk.fahrzeug2, vorgaben.vorgabefahrzeug2);
    fahrzeug(3, funk.fahrzeug3, vorgaben.vorgabefahrzeug3);
    // A transmitter can switch tare use on, not off.
    setzen(QStringLiteral("leergewichtverwenden"),
           funk.leergewichtverwenden == 1 ? short(1) : vorgaben.vorgabeleergewicht);
    setzen(QStringLiteral("Anmerkung"), QStringLiteral(""));
    setzen(QStringLiteral("Ok"), 0);
    leergewicht();
    if (m_verknuepft) verknuepfteSpalten();
}

void Anlage::schlag() {
    ersterSatz(QStringLiteral("schlag"), QStringLiteral("schlagnummer"),
               QStringLiteral("schlagbezeichnung"), stammsaetze.ersterschlag);
    // Set ahead of the lookup, so that both columns hold 0 when there is no preset row or when its
    // Entfernung or Fahrzeit cannot be copied.
    if (m_verknuepft) {
        setzen(QStringLiteral("Km"), 0);
        setzen(QStringLiteral("h"), 0);
    }
    const std::optional<Einzelzeile> zeile =
        suchen(QStringLiteral("Schläge"), funkvorgabe.schlag, stammsaetze.ersterschlag,
               vorgaben.vorgabeschlag);
    if (!zeile) return;
    kopieren(QStringLiteral("schlag"), *zeile, QStringLiteral("lnummer"));
    kopieren(QStringLiteral("schlagnummer"), *zeile, QStringLiteral("nummer"));
    kopieren(QStringLiteral("schlagbezeichnung"), *zeile, QStringLiteral("bezeichnung"));
    if (m_verknuepft) {
        kopieren(QStringLiteral("Km"), *zeile, QStringLiteral("Entfernung"));
        kopieren(QStringLiteral("h"), *zeile, QStringLiteral("Fahrzeit"));
    }
}

// Fills the same three columns from Adressen or, linked, from Kunden. Kunden keeps the number in a
// short code and the name in Namenszeile, so these two are converted instead of copied.
void Anlage::adresse() {
    ersterSatz(QStringLiteral("adresse"), QStringLiteral("adressenummer"),
               QStringLiteral("adressebezeichnung"), stammsaetze.ersteadresse);
    const int funk = funkvorgabe.adresse;
    if (!m_verknuepft) {
        const std::optional<Einzelzeile> zeile = suchen(
            QStringLiteral("Adressen"), funk, stammsaetze.ersteadresse, vorgaben.vorgabeadresse);
        if (!zeile) return;
        kopieren(QStringLiteral("adresse"), *zeile, QStringLiteral("lnummer"));
        kopieren(QStringLiteral("adressenummer"), *zeile, QStringLiteral("nummer"));
        kopieren(QStringLiteral("adressebezeichnung"), *zeile, QStringLiteral("Name"));
        return;
    }
    const std::optional<Einzelzeile> zeile = suchen(
        QStringLiteral("Kunden"), funk, stammsaetze.ersteadresse, vorgaben.vorgabeadresse, true);
    if (!zeile) return;
    kopieren(QStringLiteral("adresse"), *zeile, QStringLiteral("lnummer"));
    // stammzeile has already refused a Null code and a value of 0, so a number is there to
    // convert: "07" is stored as 7.
    schritt([&] {
        m_neu.setField(QStringLiteral("adressenummer"),
                       CInt(kuerzelwert(zeile->field(QStringLiteral("Kürzel")))));
    });
    schritt([&] {
        const QVariant name = zeile->field(QStringLiteral("Namenszeile"));
        // toString would turn a Null into an empty text and overwrite the name already set;
        // raising an error ends the step before setField.
        if (name.isNull()) throw Fehler(fehlernummer::nullUnzulaessig);
        // The cut comes before the trim, so leading blanks use up part of the 30 characters: a
        // name with two of them keeps at most 28.
        m_neu.setField(QStringLiteral("adressebezeichnung"), Trim(name.toString().left(30)));
    });
}

// Linked or not, the row comes from Artikel. Only the number differs: linked, the short code both
// decides whether the row is taken and supplies artikelnummer; otherwise nummer does both.
void Anlage::artikel() {
    ersterSatz(QStringLiteral("artikel"), QStringLiteral("artikelnummer"),
               QStringLiteral("artikelbezeichnung"), stammsaetze.ersterartikel);
    const std::optional<Einzelzeile> zeile =
        suchen(QStringLiteral("Artikel"), funkvorgabe.artikel, stammsaetze.ersterartikel,
               vorgaben.vorgabeartikel, m_verknuepft);
    if (!zeile) return;
    kopieren(QStringLiteral("artikel"), *zeile, QStringLiteral("lnummer"));
    kopieren(QStringLiteral("artikelbezeichnung"), *zeile, QStringLiteral("bezeichnung"));
    if (m_verknuepft)
        schritt([&] {
            m_neu.setField(QStringLiteral("artikelnummer"),
                           CInt(kuerzelwert(zeile->field(QStringLiteral("Kürzel")))));
        });
    else
        kopieren(QStringLiteral("artikelnummer"), *zeile, QStringLiteral("nummer"));
}

void Anlage::zuordnung() {
    ersterSatz(QStringLiteral("zuordnung"), QStringLiteral("zuordnungnummer"),
               QStringLiteral("zuordnungbezeichnung"), stammsaetze.erstezuordnung);
    const std::optional<Einzelzeile> zeile =
        suchen(QStringLiteral("Zuordnungen"), funkvorgabe.zuordnung, stammsaetze.erstezuordnung,
               vorgaben.vorgabezuordnung);
    if (!zeile) return;
    kopieren(QStringLiteral("zuordnung"), *zeile, QStringLiteral("lnummer"));
    kopieren(QStringLiteral("zuordnungnummer"), *zeile, QStringLiteral("nummer"));
    kopieren(QStringLiteral("zuordnungbezeichnung"), *zeile, QStringLiteral("bezeichnung"));
}

// Fills the columns of vehicle platz (1 to 3), whose names carry that number: 2 gives Fahrzeug2,
// fahrzeug2nummer and FahrzeugKosten2. All three places start from the same first vehicle, and
// only their presets make them differ.
void Anlage::fahrzeug(int platz, int funk, int vorgabe) {
    const QString n = QString::number(platz);
    const QString schluessel = QStringLiteral("Fahrzeug") + n;
    const QString nummer = QStringLiteral("fahrzeug%1nummer").arg(n);
    const QString name = QStringLiteral("fahrzeug%1bezeichnung").arg(n);
    const QString tara = QStringLiteral("fahrzeug%1leergewicht").arg(n);
    const QString kosten = QStringLiteral("FahrzeugKosten") + n;
    ersterSatz(schluessel, nummer, name, stammsaetze.erstesfahrzeug);
    // The first record brings no tare along, so the column starts at 0 and leergewicht has a
    // number to add even when no preset row is found.
    setzen(tara, 0);
    if (m_verknuepft) setzen(kosten, 0);
    const std::optional<Einzelzeile> zeile =
        suchen(QStringLiteral("Fahrzeuge"), funk, stammsaetze.erstesfahrzeug, vorgabe);
    if (!zeile) return;
    kopieren(schluessel, *zeile, QStringLiteral("lnummer"));
    kopieren(nummer, *zeile, QStringLiteral("nummer"));
    kopieren(name, *zeile, QStringLiteral("bezeichnung"));
    kopieren(tara, *zeile, QStringLiteral("Eigengewicht"));
    if (m_verknuepft)
        schritt([&] {
            // Both costs are converted before the write, so when either fails the column keeps its
            // 0 rather than a part of the sum.
            m_neu.setField(
                kosten, QVariant::fromValue(CCur(zeile->field(QStringLiteral("Fixkostenh"))) +
                                            CCur(zeile->field(QStringLiteral("Variablekostenh")))));
        });
}

// Tare and net weight from the values already in the new row: without tare use both are 0,
// otherwise the tare is the sum of the vehicle tares and the net weight the total minus it.
void Anlage::leergewicht() {
    // One step covers both results. The tares are summed before the first write, so a tare that
    // cannot be read leaves both columns as they were.
    schritt([&] {
        if (CInt(m_neu.field(QStringLiteral("leergewichtverwenden"))) == 0) {
            m_neu.setField(QStringLiteral("leergewicht"), 0);
            m_neu.setField(QStringLiteral("Nettogewicht"), 0);
            return;
        }
        Currency tara;
        for (int platz = 1; platz <= 3; ++platz)
            tara += CCur(m_neu.field(QStringLiteral("fahrzeug%1leergewicht").arg(platz)));
        m_neu.setField(QStringLiteral("leergewicht"), QVariant::fromValue(tara));
        // ausfuellen has set Gesamtgewicht to 0, so with tare use a new row starts with a negative
        // net weight: tares of 7000, 3000 and 0 give leergewicht 10000 and Nettogewicht -10000.
        m_neu.setField(
            QStringLiteral("Nettogewicht"),
            QVariant::fromValue(CCur(m_neu.field(QStringLiteral("Gesamtgewicht"))) - tara));
    });
}

// Takes the keys of lagerstelle and fahrer from verknuepfung without reading their master rows,
// which is why their numbers and costs start at 0 and their names at the placeholder.
void Anlage::verknuepfteSpalten() {
    setzen(QStringLiteral("TM"), 0);
    setzen(QStringLiteral("lagerstelle"), verknuepfung.aktivlagerstelle);
    setzen(QStringLiteral("lagerstelleNummer"), 0);
    setzen(QStringLiteral("lagerstelleBezeichnung"), nichtZugeordnet);
    setzen(QStringLiteral("fahrer"), verknuepfung.aktivkunde);
    setzen(QStringLiteral("FahrerKürzel"), nichtZugeordnet);
    setzen(QStringLiteral("FahrerBezeichnung"), nichtZugeordnet);
    setzen(QStringLiteral("FahrerKosten"), 0);
    setzen(QStringLiteral("idwaage"), 0);
    setzen(QStringLiteral("NettoTM"), 0);
    setzen(QStringLiteral("preis"), 0);
    setzen(QStringLiteral("betrag"), 0);
    setzen(QStringLiteral("Vertragslieferung"), 0);
    setzen(QStringLiteral("FormularName"), verknuepfung.formulardrucker);
    setzen(QStringLiteral("Kopien"), verknuepfung.formularkopien);
}

} // namespace

double kuerzelwert(const QVariant& kuerzel) {
    // Without this check a Null code would pass as the number 0 and look like a code that begins
    // with a letter.
    if (kuerzel.isNull()) throw Fehler(fehlernummer::nullUnzulaessig);
    return Val(kuerzel.toString());
}

short kuerzelnummer(const QVariant& kuerzel) {
    const double wert = kuerzelwert(kuerzel);
    // The bounds allow for CInt rounding halves to the even number: -32768.5 becomes -32768 and
    // still fits, while 32767.5 would become 32768 and is shut out. "40000" therefore gives 0.
    return wert >= -32768.5 && wert < 32767.5 ? CInt(wert) : short(0);
}

namespace {

// Serves both a row that could not be made and one that could not be inserted. The text is built
// once, so that the log and the message say the same, and it is logged before it is shown.
void nichtAngelegtMelden(const Fehler& f) {
    const QString text =
        fehlertextladen(QStringLiteral("haupt"), QStringLiteral("wiegungdatensatzanlegen"),
                        QStringLiteral("1"), short(f.nummer()), f.beschreibung());
    protokollschreiben(text);
    rueckmeldung::hinweis(wiegungNichtGespeichertHinweis, text, meldung::Critical,
                          sprache.titelbedienungsfehler);
}

} // namespace

std::optional<Einzelzeile> wiegungdatensatz(qint32 wiegungnummer) {
    try {
        // Made straight for the table, not through a view: this runs within the scale tick.
        Einzelzeile neu = Einzelzeile::neu(datenbestand().datwiegungen1->databaseName(),
                                           QStringLiteral("Wiegungen"));
        Anlage(wiegungnummer, neu).ausfuellen();
        return neu;
    } catch (const Fehler& f) {
        nichtAngelegtMelden(f);
        return std::nullopt;
    }
}

std::optional<int> wiegungdatensatzanlegen(Einzelzeile& zeile) {
    try {
        return int(zeile.einfuegen());
    } catch (const Fehler& f) {
        // Checked before the report, so that repeated tries under a lock neither fill the log nor
        // open a message each time.
        if (f.gesperrt()) throw;
        nichtAngelegtMelden(f);
        return std::nullopt;
    }
}
