/*
 * Builds the fixed descriptions of the six master-data pages and answers questions about them.
 * seitenAnlegen assembles the pages once, on the first call of stammseite, which then hands out
 * references into that one constant list. The members of Stammseite derive field lookups, the Tab
 * and Enter orders and text keys from the description they belong to. They return pointers into
 * its field list, so those stay valid as long as the page itself does.
 */
#include "masterdata/stammseiten.h"

#include <QtGlobal>

namespace {

// The helpers down to anmerkung join a prefix, the page's name and a suffix into the control name:
// "Fahrzeuge" gives "chkFahrzeugeaktiv".
Stammfeld aktiv(const QString& seite) {
    return {QStringLiteral("Aktiv"), QStringLiteral("chk") + seite + QStringLiteral("aktiv"),
            Feldart::Aktiv};
}
// The column's spelling counts: it becomes the key in Feldtexte, and Stammdatensatz::schreiben
// looks the number up there as "nummer", case included.
Stammfeld nummer(const QString& seite) {
    return {QStringLiteral("nummer"), QStringLiteral("txt") + seite + QStringLiteral("nummer"),
            Feldart::Nummer};
}
Stammfeld bezeichnung(const QString& seite) {
    return {QStringLiteral("bezeichnung"),
            QStringLiteral("txt") + seite + QStringLiteral("bezeichnung"), Feldart::Text};
}
Stammfeld anmerkung(const QString& seite) {
    return {QStringLiteral("Anmerkung"),
            QStringLiteral("txt") + seite + QStringLiteral("anmerkung"), Feldart::Anmerkung};
}
Stammfeld text(const QString& spalte, const QString& steuerelement) {
    return {spalte, steuerelement, Feldart::Text};
}

// Pages must be appended in the order of the constants in namespace seite, because stammseite
// finds a page by its position and does not look at its index member.
QList<Stammseite> seitenAnlegen() {
    const QString fz = QStringLiteral("Fahrzeuge");
    const QString ar = QStringLiteral("Artikel");
    const QString ad = QStringLiteral("Adressen");
    const QString sc = QStringLiteral("Schläge");
    const QString zu = QStringLiteral("Zuordnungen");
    const QString se = QStringLiteral("sender");
    const QString bez = QStringLiteral("bezeichnung");
    // Picks control names by their position in the field list, in the order given. Inserting or
    // moving a field shifts these positions, so the index list of that page has to be changed with
    // it.
    auto pruefung = [](const QList<Stammfeld>& felder, std::initializer_list<int> indizes) {
        QList<QString> steuerelemente;
        for (const int i : indizes)
            steuerelemente << felder.at(i).steuerelement;
        return steuerelemente;
    };

    QList<Stammseite> seiten;
    const QList<Stammfeld> fahrzeuge{
        aktiv(fz),
        nummer(fz),
        bezeichnung(fz),
        {QStringLiteral("Eigengewicht"), QStringLiteral("txtfahrzeugeeigengewicht"),
         Feldart::Gewicht},
        text(QStringLiteral("kennzeichen"), QStringLiteral("txtfahrzeugekennzeichen")),
        anmerkung(fz)};
    // The values are matched to the members of Stammseite by position. Several neighbours are
    // plain numbers, so two swapped ones would still compile. The delete texts take three keys in
    // a row: 14 here covers the zero number, with 15 the refusal and 16 the question, and the
    // fields take over at 17.
    seiten << Stammseite{seite::fahrzeuge,
                         fz,
                         bez,
                         true,
                         QStringLiteral("4"),
                         7,
                         27,
                         QStringLiteral(" beim Speichern des Fahrzeuges."),
                         14,
                         QStringLiteral("Fahrzeug1 = %1 or Fahrzeug2 = %1 or Fahrzeug3 = %1"),
                         41,
                         36,
                         fahrzeuge,
                         pruefung(fahrzeuge, {1, 2, 3})};

    const QList<Stammfeld> artikel{aktiv(ar), nummer(ar), bezeichnung(ar), anmerkung(ar)};
    // The checks cover number and description; positions 0 and 3, the Aktiv box and the remark,
    // are left out.
    seiten << Stammseite{seite::artikel,
                         ar,
                         bez,
                         false,
                         QStringLiteral("3"),
                         6,
                         26,
                         QStringLiteral(" beim Speichern des Artikels."),
                         11,
                         QStringLiteral("Artikel = %1"),
                         42,
                         37,
                         artikel,
                         pruefung(artikel, {1, 2})};

    // The name column here is "Name", so the bezeichnung helper does not fit, though the control
    // keeps the usual ending.
    QList<Stammfeld> adressen{
        aktiv(ad), nummer(ad),
        text(QStringLiteral("Name"), QStringLiteral("txtAdressenbezeichnung"))};
    for (const char* spalte : {"Anschrift1", "Anschrift2", "Telefon", "Telefax", "Email",
                               "Sonstiges1", "Sonstiges2", "Sonstiges3"}) {
        const QString name = QString::fromLatin1(spalte);
        // Only the control name is lowered, "Anschrift1" giving "txtadressenanschrift1"; the
        // column keeps its spelling. Telefon and Telefax stay at the default length of 30 and have
        // no caption of their own.
        adressen << text(name, QStringLiteral("txtadressen") + name.toLower());
        // The caption is the column's name in words: "Anschrift 1", not "Anschrift1".
        if (name.back().isDigit())
            adressen.last().beschriftung = name.chopped(1) + u' ' + name.back();
        // E-mail and the free lines take 50 characters, the address lines 30.
        if (name == QLatin1String("Email") || name.startsWith(QLatin1String("Sonstiges")))
            adressen.last().laenge = 50;
    }
    adressen << anmerkung(ad);
    seiten << Stammseite{seite::adressen,
                         ad,
                         QStringLiteral("Name"),
                         false,
                         QStringLiteral("1"),
                         9,
                         29,
                         QStringLiteral(" beim Speichern der Adresse."),
                         23,
                         QStringLiteral("Adresse = %1"),
                         43,
                         38,
                         adressen,
                         pruefung(adressen, {1, 2})};

    const QList<Stammfeld> schlaege{
        aktiv(sc),
        nummer(sc),
        {QStringLiteral("Fläche"), QStringLiteral("txtschlägefläche"), Feldart::Flaeche},
        {QStringLiteral("Entfernung"), QStringLiteral("txtschlägeentfernung"), Feldart::Flaeche},
        bezeichnung(sc),
        anmerkung(sc)};
    // The positions 1, 4, 2, 3 check number, description, area and distance in that order,
    // although the description is loaded after the two measures.
    seiten << Stammseite{seite::schlaege,
                         sc,
                         bez,
                         false,
                         QStringLiteral("5"),
                         8,
                         28,
                         QStringLiteral(" beim Speichern des Schlages."),
                         17,
                         QStringLiteral("Schlag = %1"),
                         44,
                         39,
                         schlaege,
                         pruefung(schlaege, {1, 4, 2, 3})};

    const QList<Stammfeld> zuordnungen{aktiv(zu), nummer(zu), bezeichnung(zu), anmerkung(zu)};
    seiten << Stammseite{seite::zuordnungen,
                         zu,
                         bez,
                         false,
                         QStringLiteral("2"),
                         10,
                         30,
                         QStringLiteral(" beim Speichern der Zuordnung."),
                         20,
                         QStringLiteral("Zuordnung = %1"),
                         45,
                         40,
                         zuordnungen,
                         pruefung(zuordnungen, {1, 2})};

    // The transmitters' further fields (key, presets, direction) belong to the radio control;
    // this page keeps number, description, state and remark.
    // A transmitter is known by the last three digits of its serial number.
    Stammfeld seriennummer = nummer(se);
    // Only the captions change; column and control are still those of an ordinary number field, so
    // loading, checking and saving treat it like the other pages' numbers.
    seriennummer.beschriftung = QStringLiteral(" Seriennummer:");
    seriennummer.hinweis = QStringLiteral(" (nur die letzten 3 Stellen)");
    const QList<Stammfeld> sender{aktiv(se), seriennummer, bezeichnung(se), anmerkung(se)};
    // Several keys repeat those of other pages, 27 from the vehicles and 10, 20, 45 and 40 from
    // the assignments; textschluessel tells them apart by its suffix. The empty condition means
    // that no weighing is searched for a transmitter.
    seiten << Stammseite{seite::sender,
                         QStringLiteral("Sender"),
                         bez,
                         false,
                         QStringLiteral("2"),
                         10,
                         27,
                         QStringLiteral(" beim Speichern des Senders."),
                         20,
                         {},
                         45,
                         40,
                         sender,
                         pruefung(sender, {1, 2})};
    return seiten;
}

} // namespace

// Ignores case, so "Nummer" finds "nummer" too; an unknown column gives a null pointer.
const Stammfeld* Stammseite::feld(const QString& spalte) const {
    for (const Stammfeld& f : felder) {
        if (f.spalte.compare(spalte, Qt::CaseInsensitive) == 0) return &f;
    }
    return nullptr;
}

// The columns named here must exist on each page: a missing one would put a null pointer into the
// list, which enterkette dereferences.
QList<const Stammfeld*> Stammseite::tabfolge() const {
    QList<const Stammfeld*> folge{feld(QStringLiteral("nummer")), feld(QStringLiteral("Aktiv")),
                                  feld(namensspalte)};
    // contains compares addresses, so the loop has to run by reference over the same list that
    // feld searches. For the fields page the result is nummer, Aktiv, bezeichnung, Fläche,
    // Entfernung, Anmerkung.
    for (const Stammfeld& f : felder) {
        if (!folge.contains(&f) && f.art != Feldart::Anmerkung) folge << &f;
    }
    folge << feld(QStringLiteral("Anmerkung"));
    return folge;
}

QList<const Stammfeld*> Stammseite::enterkette() const {
    QList<const Stammfeld*> kette = tabfolge();
    // On the fields page this leaves nummer, bezeichnung, Fläche, Entfernung.
    kette.removeIf([](const Stammfeld* f) {
        return f->art == Feldart::Aktiv || f->art == Feldart::Anmerkung;
    });
    return kette;
}

QString Stammseite::textschluessel(int nummer) const {
    // Number 27 becomes "27s" on the transmitter page and "27" on the vehicle page.
    return QString::number(nummer) + (index == seite::sender ? QStringLiteral("s") : QString());
}

const Stammseite& stammseite(int index) {
    // Lives until the program ends, which Stammdatensatz depends on: it holds its page by
    // reference.
    static const QList<Stammseite> seiten = seitenAnlegen();
    // Checked in debug builds only, so callers must pass 0 to 5.
    Q_ASSERT(index >= 0 && index < seiten.size());
    return seiten.at(index);
}
