#include "widgets/berichtmaschine.h"

#include "platform/ausgabedatei.h"
#include "platform/fehler.h"
#include "platform/hintergrundabfrage.h"
#include "platform/klartext.h"
#include "platform/programmstart.h"
#include "platform/serielleschnittstelle.h"
#include "platform/werte.h"
#include "widgets/berichtentwurf.h"
#include "widgets/drucker.h"
#include "widgets/druckoptionen.h"
#include "widgets/meldungen.h"
#include "widgets/vorschaufenster.h"
#include "widgets/zellentext.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <cmath>
#include <numeric>

namespace {

constexpr int seitenrand = berichtsrand;
constexpr int fuss = Seitenmodell::hoehe - seitenrand - 300; // where the page number stands
constexpr double schrift = 9;                                // rows and column headings
constexpr int zeichenbreite = 144; // twips per character of the text target
// Characters of a text line: the page's width between its margins.
constexpr int zeilenbreite = (Seitenmodell::breite - 2 * seitenrand) / zeichenbreite;

std::function<void(Vorschaufenster&)>& vorschaubeschriftung() {
    static std::function<void(Vorschaufenster&)> beschriftung;
    return beschriftung;
}

// The columns' widths on the page: as the template gives them, or, for a template wider than the
// page, narrowed alike until they fit between its margins, so that no column runs off the paper;
// what no longer fits its column is then shortened with "…" (a number narrowed, or "#" signs).
QList<int> seitenspalten(const Berichttabelle& tabelle) {
    int summe = 0;
    for (const Berichtspalte& s : tabelle.spalten)
        summe += s.breite;
    const double faktor = summe > berichtsbreite ? double(berichtsbreite) / summe : 1.0;
    QList<int> breiten;
    for (const Berichtspalte& s : tabelle.spalten)
        breiten << int(s.breite * faktor);
    return breiten;
}

bool mitSumme(const Berichttabelle& tabelle) {
    return std::any_of(tabelle.spalten.cbegin(), tabelle.spalten.cend(),
                       [](const Berichtspalte& s) { return s.summe; });
}

// A template's title or column head in the program's language: the designer writes them in
// German, the text table holds the other languages (form "Berichtvorlage", property "tr").
QString uebersetzt(const QString& text) {
    return QCoreApplication::translate("Berichtvorlage", text.toUtf8().constData());
}

bool istZahlformat(const QString& format) {
    return !format.isEmpty() && format != QLatin1String("Datum");
}

// The decimals a number pattern prints ("#,##0" none, "0.00" two).
int nachkommastellen(const QString& format) {
    const qsizetype punkt = format.indexOf(u'.');
    if (punkt < 0) return 0;
    int stellen = 0;
    for (qsizetype i = punkt + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#');
         ++i)
        ++stellen;
    return stellen;
}

// A value as a column of that pattern prints it, halves away from zero as Format rounds.
double gedruckt(double wert, const QString& format) {
    const double faktor = std::pow(10.0, nachkommastellen(format));
    return std::round(wert * faktor) / faktor;
}

std::optional<double> zahl(const QString& inhalt) {
    bool ok = false;
    const double wert = QString(inhalt).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

// A date field's day: a day number for the date type, else a stored text yyyymmdd.
QDate tag(const QString& inhalt, int typ) {
    if (typ == lltyp::datum) {
        const auto tage = zahl(inhalt);
        return tage ? QDate(1899, 12, 30).addDays(qint64(*tage)) : QDate();
    }
    return QDate::fromString(inhalt.left(8), QStringLiteral("yyyyMMdd"));
}

// A cell's text in the text target on one line: a line break, a tab or any other control
// character becomes a blank, so that a row stays one row of the file. Every letter is kept; the
// file is written in UTF-8, which holds the letters of every language a name may be in.
QString einzeilig(const QString& text) {
    QString aus = text;
    for (QChar& c : aus)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return aus;
}

// The longest word of a text in the text target: the narrowest column that cuts none.
int laengstesWort(const QString& text) {
    int laenge = 0;
    for (const QString& wort : text.split(u' '))
        laenge = qMax(laenge, int(wort.size()));
    return laenge;
}

// A cell of the text target in lines of a column's width: a text that is wider than its column
// wraps at its blanks onto continuation lines. Columns are as wide as their longest number, date
// or word, so nothing is cut.
QStringList spaltenText(const QString& text, int breite, bool rechts) {
    const QString ganz = einzeilig(text);
    QStringList zeilen;
    if (ganz.size() <= breite) {
        zeilen << ganz;
    } else {
        QString zeile;
        for (const QString& wort : ganz.split(u' ', Qt::SkipEmptyParts)) {
            if (!zeile.isEmpty() && zeile.size() + 1 + wort.size() > breite) {
                zeilen << zeile;
                zeile.clear();
            }
            zeile += (zeile.isEmpty() ? QString() : QStringLiteral(" ")) + wort;
        }
        zeilen << zeile;
    }
    for (QString& zeile : zeilen)
        zeile = rechts ? zeile.rightJustified(breite, u' ') : zeile.leftJustified(breite, u' ');
    return zeilen;
}

} // namespace

// The pages of a job with handed-over rows, built by the engine when they are asked for.
class Berichtmaschine::Listenseiten : public Seitenfolge {
public:
    explicit Listenseiten(Berichtmaschine& maschine) : m_maschine(maschine) {}
    int seitenzahl() const override { return m_maschine.aufgeschobeneSeitenzahl(); }
    void zaehlen(std::function<void()> gezaehlt) const override {
        m_maschine.nebenherZaehlen(std::move(gezaehlt));
    }
    bool seitenzahlBekannt() const override { return m_maschine.m_alleAnfaenge; }
    bool zaehltNebenher() const override { return m_maschine.m_zaehlung != nullptr; }
    QList<Seitenelement> seite(int index) const override { return m_maschine.seiteBauen(index); }
    bool quer() const override { return false; }

private:
    Berichtmaschine& m_maschine;
};

Berichtmaschine::Berichtmaschine() = default;

Berichtmaschine::~Berichtmaschine() {
    delete m_box;
}

int Berichtmaschine::LlDefineFieldStart() {
    m_felder.clear();
    m_deklariert.clear();
    return llcode::ok;
}

int Berichtmaschine::LlDefineFieldExt(const QString& name, const QString& inhalt, int typ) {
    if (!m_felder.contains(name.toLower())) m_deklariert << name;
    m_felder.insert(name.toLower(), {inhalt, typ});
    return llcode::ok;
}

int Berichtmaschine::LlDefineVariableExt(const QString& name, const QString& inhalt, int typ) {
    m_variablen.insert(name.toLower(), {inhalt, typ});
    return llcode::ok;
}

int Berichtmaschine::LlPrintIsFieldUsed(const QString& name) {
    if (name.endsWith(u'*')) {
        const QString anfang = name.chopped(1);
        for (const QString& verwendet : m_verwendet) {
            if (verwendet.startsWith(anfang, Qt::CaseInsensitive)) return 1;
        }
        return 0;
    }
    return m_verwendet.contains(name, Qt::CaseInsensitive) ? 1 : 0;
}

int Berichtmaschine::LlDbAddTable(const QString&, const QString&) {
    return llcode::ok;
}

int Berichtmaschine::LlDbAddTableRelation(const QString&, const QString&, const QString&,
                                          const QString&) {
    return llcode::ok;
}

int Berichtmaschine::LlDbAddTableSortOrder(const QString&, const QString&, const QString&) {
    return llcode::ok;
}

int Berichtmaschine::LlSetPrinterInPrinterFile(int, const QString&, int, int, int) {
    // No printer given: the template keeps the one it names.
    return llcode::ok;
}

int Berichtmaschine::LlSetPrinterInPrinterFileA(int, const QString& vorlage, int,
                                                const QString& name) {
    Berichtvorlage v;
    if (!v.laden(vorlage)) return fehlerVorlage;
    if (v.drucker == name) return llcode::ok;
    v.drucker = name;
    return v.speichern(vorlage) ? llcode::ok : fehlerAusgabe;
}

int Berichtmaschine::LlPrintWithBoxStart(int, const QString& vorlage, int startoption, int,
                                         QWidget* fenster, const QString& boxtext) {
    Berichtvorlage v;
    if (!v.laden(vorlage)) return fehlerVorlage;
    m_vorlage = v;
    m_vorlagenpfad = vorlage;
    m_verwendet = v.verwendeteNamen();
    m_ziel = startoption == 256 ? QStringLiteral("PRN") : QStringLiteral("PRV");
    m_drucker = v.drucker;
    m_parameter.clear();
    m_ausgabe = {};
    m_tabelle = 0;
    m_seiten = Seitenmodell();
    m_seitennummer = 0;
    m_seiteOffen = false;
    // Pages of handed-over rows are built from the job's state: an older job's go with it.
    if (m_folge) m_vorschauen.removeIf([this](const auto& it) { return it.value() == m_folge; });
    lieferungBeenden();
    m_folge.reset();
    m_anfaenge.clear();
    m_alleAnfaenge = false;
    m_zeilenzahl = -1;
    m_gebaut.clear();
    m_zeilen = QList<QList<Zeile>>(qMax(1, int(v.tabellen.size())));
    m_summen.clear();
    m_vermerkt = QVector<int>(m_zeilen.size());
    // A paper's mark is its job's: the next job declares its own or has none.
    m_papiervermerk.clear();
    for (const QString& zeile : m_variablen.take(QString::fromLatin1(llvermerk::papier).toLower())
                                    .inhalt.split(u'\n', Qt::SkipEmptyParts))
        if (zeile != QLatin1String("(NULL)")) m_papiervermerk << einzeilig(zeile);
    for (int i = 0; i < m_zeilen.size(); ++i)
        m_summen << QVector<double>(i < v.tabellen.size() ? v.tabellen.at(i).spalten.size() : 0);
    m_abgebrochen = false;
    m_job = true;
    delete m_box;
    m_box = new QProgressDialog(
        boxtext, QCoreApplication::translate("Berichtmaschine", "Abbrechen"), 0, 100, fenster);
    m_box->setWindowTitle(boxtext);
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    m_box->setMinimumDuration(0);
    QObject::connect(m_box, &QProgressDialog::canceled, [this] { m_abgebrochen = true; });
    m_box->show();
    return llcode::ok;
}

int Berichtmaschine::LlPrintSetOptionString(int, const QString& wert) {
    m_ziel = wert;
    return llcode::ok;
}

QString Berichtmaschine::LlPrintGetOptionString(int) {
    return m_ziel;
}

int Berichtmaschine::LlXSetParameter(int, const QString& ziel, const QString& schluessel,
                                     const QString& wert) {
    m_parameter.insert({ziel.toUpper(), schluessel}, wert);
    return llcode::ok;
}

int Berichtmaschine::LlPrintOptionsDialog(QWidget* fenster, const QString& titel) {
    Druckoptionen dialog(fenster);
    // The title the caller gives in the engine's language, in the program's.
    dialog.setWindowTitle(QCoreApplication::translate("Druckoptionen", titel.toUtf8().constData()));
    dialog.setZiel(m_ziel);
    dialog.setDrucker(m_drucker);
    if (meldung::modalZeigen(&dialog) != QDialog::Accepted) return llcode::abgebrochen;
    m_ziel = dialog.ziel();
    m_drucker = dialog.drucker();
    return llcode::ok;
}

const Berichttabelle* Berichtmaschine::tabelle() const {
    return m_tabelle < m_vorlage.tabellen.size() ? &m_vorlage.tabellen.at(m_tabelle) : nullptr;
}

QString Berichtmaschine::platzhalterErsetzen(const QString& zeile) const {
    static const QRegularExpression platzhalter(QStringLiteral(R"(\{([^{}]+)\})"));
    QString ergebnis;
    qsizetype bis = 0;
    for (auto it = platzhalter.globalMatch(zeile); it.hasNext();) {
        const auto treffer = it.next();
        ergebnis += zeile.mid(bis, treffer.capturedStart() - bis);
        const QString name = treffer.captured(1).section(u':', 0, 0);
        const QString format = treffer.captured(1).section(u':', 1);
        if (name == QLatin1String("Seite")) {
            ergebnis += QString::number(m_seitennummer);
        } else {
            const QString schluessel = name.toLower();
            const Wert w = m_variablen.contains(schluessel) ? m_variablen.value(schluessel)
                                                            : m_felder.value(schluessel);
            const auto wert = format.isEmpty() ? std::nullopt : zahl(w.inhalt);
            const QDate datum = w.typ == lltyp::datum ? tag(w.inhalt, w.typ) : QDate();
            ergebnis += wert              ? Format(*wert, format)
                        : datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy"))
                        : w.inhalt == QLatin1String("(NULL)") ? QString()
                                                              : w.inhalt;
        }
        bis = treffer.capturedEnd();
    }
    return ergebnis + zeile.mid(bis);
}

Berichtmaschine::Zelle Berichtmaschine::zelle(const Berichtspalte& spalte) const {
    const QString schluessel = spalte.feld.toLower();
    const Wert w =
        m_felder.contains(schluessel) ? m_felder.value(schluessel) : m_variablen.value(schluessel);
    if (w.inhalt.isEmpty() || w.inhalt == QLatin1String("(NULL)")) return {};
    if (w.typ == lltyp::boolean) {
        const bool wahr = w.inhalt == QLatin1String(".T.") || CBool(w.inhalt);
        return {wahr ? QStringLiteral("Ja") : QStringLiteral("Nein"), {}};
    }
    if (spalte.format == QLatin1String("Datum")) {
        const QDate d = tag(w.inhalt, w.typ);
        if (d.isValid()) return {d.toString(QStringLiteral("dd.MM.yyyy")), {}, d};
        // A day number that is none, or the "0" of the ticket's vehicle lines, is no date.
        if (w.typ == lltyp::datum || w.inhalt == QLatin1String("0")) return {};
        return {einzeilig(w.inhalt), {}};
    }
    if (istZahlformat(spalte.format)) {
        const auto wert = zahl(w.inhalt);
        // The value as printed: the workbook's own sum of the column is the sum line's.
        if (wert) return {Format(*wert, spalte.format), gedruckt(*wert, spalte.format)};
    }
    // A cell is one line on the page, in the workbook and in the text.
    return {einzeilig(w.inhalt), {}};
}

int Berichtmaschine::zeilenhoehe() const {
    return qRound(schrift * 20 * 1.45);
}

bool Berichtmaschine::passt(int hoehe) const {
    return m_seiteOffen && m_y + hoehe <= fuss - 100;
}

void Berichtmaschine::schreiben(const QRect& rechteck, const QString& text, double punkt, bool fett,
                                Qt::Alignment ausrichtung, Einpassen art) {
    if (!m_trocken) m_seiten.text(rechteck, text, punkt, fett, ausrichtung, art);
}

void Berichtmaschine::linie(int y) {
    if (!m_trocken) m_seiten.linie(seitenrand, Seitenmodell::breite - seitenrand, y);
}

void Berichtmaschine::seitenkopf() {
    if (!m_trocken) m_seiten.neueSeite();
    ++m_seitennummer;
    m_y = seitenrand;
    const int breite = Seitenmodell::breite - 2 * seitenrand;
    // Laying out, the placeholders are not filled in.
    if (!m_trocken)
        schreiben(QRect(seitenrand, m_y, breite, 400),
                  platzhalterErsetzen(uebersetzt(m_vorlage.titel)), 14, true);
    m_y += 480;
    for (const QString& kopf : m_vorlage.kopfzeilen) {
        if (!m_trocken)
            schreiben(QRect(seitenrand, m_y, breite, 280), platzhalterErsetzen(kopf), 10, false);
        m_y += 280;
    }
    for (const QString& vermerk : m_papiervermerk) {
        schreiben(QRect(seitenrand, m_y, breite, 280), vermerk, 10, true);
        m_y += 280;
    }
    schreiben(QRect(seitenrand, fuss, breite, 280),
              QCoreApplication::translate("Berichtmaschine", "Seite %1").arg(m_seitennummer), 8,
              false, Qt::AlignRight | Qt::AlignVCenter, Einpassen::ganz);
    m_y += 200;
    m_seiteOffen = true;
    tabellenkopf();
}

Berichtmaschine::Zeile Berichtmaschine::kopfzeile(const Berichttabelle& tabelle) {
    Zeile kopf;
    for (const Berichtspalte& s : tabelle.spalten)
        kopf << Zelle{uebersetzt(s.kopf), {}};
    return kopf;
}

void Berichtmaschine::tabellenkopf() {
    const Berichttabelle* t = tabelle();
    if (!t) return;
    zeileSetzen(kopfzeile(*t), true);
    linie(m_y);
    m_y += 40;
}

void Berichtmaschine::zeileSetzen(const Zeile& zeile, bool fett) {
    const Berichttabelle* t = tabelle();
    const QList<int> breiten = t ? seitenspalten(*t) : QList<int>();
    int x = seitenrand;
    for (int i = 0; t && i < t->spalten.size() && i < zeile.size(); ++i) {
        const Berichtspalte& s = t->spalten.at(i);
        const Qt::Alignment ausrichtung =
            (istZahlformat(s.format) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const Zelle& z = zeile.at(i);
        schreiben(QRect(x + 40, m_y, breiten.at(i) - 80, zeilenhoehe()), z.text, schrift, fett,
                  ausrichtung, z.zahl || z.datum ? Einpassen::ganz : Einpassen::woerter);
        x += breiten.at(i);
    }
    m_y += zeilenhoehe();
}

QString Berichtmaschine::vermerk(const char* name, bool variable) const {
    const Wert w = (variable ? m_variablen : m_felder).value(QString::fromLatin1(name).toLower());
    return w.inhalt == QLatin1String("(NULL)") ? QString() : w.inhalt;
}

// The line under a table's sums that counts its marked rows; empty when it holds none.
QString Berichtmaschine::summenhinweis(int tabelle) const {
    const int anzahl = m_vermerkt.value(tabelle);
    if (anzahl == 0) return {};
    return einzeilig(vermerk(llvermerk::summe, true)).arg(anzahl);
}

Berichtmaschine::Zeile Berichtmaschine::summenzeile(int tabelle) const {
    Zeile zeile;
    const Berichttabelle* t =
        tabelle < m_vorlage.tabellen.size() ? &m_vorlage.tabellen.at(tabelle) : nullptr;
    for (int i = 0; t && i < t->spalten.size(); ++i) {
        const Berichtspalte& s = t->spalten.at(i);
        if (!s.summe) {
            zeile << Zelle{};
            continue;
        }
        const double summe = m_summen.at(tabelle).at(i);
        const QString format = istZahlformat(s.format) ? s.format : QStringLiteral("#,##0.00");
        zeile << Zelle{Format(summe, format), summe};
    }
    return zeile;
}

int Berichtmaschine::LlPrint() {
    if (!m_job) return fehlerKeinJob;
    if (m_abgebrochen) return llcode::abgebrochen;
    seitenkopf();
    return llcode::ok;
}

int Berichtmaschine::LlPrintSetBoxText(const QString& text, int prozent) {
    if (m_box) {
        m_box->setLabelText(text);
        if (m_box->value() != prozent) {
            m_box->setValue(prozent);
            // Painted at once: the run lets no event through until it ends.
            m_box->repaint();
        }
    }
    return m_abgebrochen ? llcode::abgebrochen : llcode::ok;
}

int Berichtmaschine::LlPrintFields() {
    if (!m_job) return fehlerKeinJob;
    if (m_abgebrochen) return llcode::abgebrochen;
    return zeilePlatzieren(true);
}

// The declared row on the page, in its sums when asked; kept for the workbook and the text while
// the caller prints the rows. Laying out, only its place is taken.
int Berichtmaschine::zeilePlatzieren(bool summieren) {
    const Berichttabelle* t = tabelle();
    if (!t) return llcode::ok;
    if (!m_seiteOffen) seitenkopf();
    if (!passt(zeilenhoehe())) {
        m_seiteOffen = false;
        return llcode::seiteVoll;
    }
    if (m_trocken) {
        m_y += zeilenhoehe();
        return llcode::ok;
    }
    Zeile zeile;
    zeile.vermerk = einzeilig(vermerk(llvermerk::zeile, false));
    for (int i = 0; i < t->spalten.size(); ++i) {
        zeile << zelle(t->spalten.at(i));
        if (!t->spalten.at(i).summe || !zeile.last().zahl) continue;
        if (summieren) m_summen[m_tabelle][i] += *zeile.last().zahl;
        // A marked row's summed figures are not what they seem: "*" says so where they stand.
        if (!zeile.vermerk.isEmpty()) zeile.last().text.prepend(QStringLiteral("* "));
    }
    if (summieren && !zeile.vermerk.isEmpty()) ++m_vermerkt[m_tabelle];
    zeileSetzen(zeile, false);
    if (!m_folge) m_zeilen[m_tabelle] << zeile;
    return llcode::ok;
}

int Berichtmaschine::LlPrintFieldsEnd() {
    if (!m_job) return fehlerKeinJob;
    if (m_abgebrochen) return llcode::abgebrochen;
    return tabelleBeenden();
}

// The sum line of the table, then the next table's head; -996 when there is a next table.
int Berichtmaschine::tabelleBeenden() {
    const Berichttabelle* t = tabelle();
    if (!t) return llcode::ok;
    if (!m_seiteOffen) seitenkopf();
    if (mitSumme(*t)) {
        const QString hinweis = summenhinweis(m_tabelle);
        if (!passt(zeilenhoehe() * (hinweis.isEmpty() ? 1 : 2) + 40)) {
            m_seiteOffen = false;
            return llcode::seiteVoll;
        }
        linie(m_y);
        m_y += 40;
        zeileSetzen(summenzeile(m_tabelle), true);
        if (!hinweis.isEmpty()) {
            schreiben(QRect(seitenrand, m_y, Seitenmodell::breite - 2 * seitenrand, zeilenhoehe()),
                      hinweis, schrift, false);
            m_y += zeilenhoehe();
        }
    }
    if (m_tabelle + 1 >= m_vorlage.tabellen.size()) return llcode::ok;
    ++m_tabelle;
    m_y += 300;
    if (passt(3 * zeilenhoehe())) {
        tabellenkopf();
    } else {
        m_seiteOffen = false;
    }
    return llcode::tabellenwechsel;
}

int Berichtmaschine::LlPrintEnd(int) {
    if (!m_job) return llcode::ok;
    m_job = false;
    if (!m_folge && m_seiten.seitenzahl() == 0 && !m_abgebrochen) seitenkopf();
    if (m_abgebrochen && m_ziel != QLatin1String("PRV")) {
        delete m_box;
        return llcode::abgebrochen;
    }
    const bool ausgegeben = ausgeben();
    delete m_box;
    // A printer or a file has all its pages; the rows of a preview are read while it is kept.
    if (m_ziel != QLatin1String("PRV")) {
        m_folge.reset();
        lieferungBeenden();
    }
    return ausgegeben ? llcode::ok : fehlerAusgabe;
}

int Berichtmaschine::zeilenUebergeben(const Berichtszeilen& zeilen) {
    if (!m_job) return fehlerKeinJob;
    if (m_ziel != QLatin1String("PRV") && m_ziel != QLatin1String("PRN") &&
        m_ziel != QLatin1String("PDF"))
        return llcode::selbstDrucken;
    lieferungBeenden();
    m_lieferung = zeilen;
    m_folge = std::make_shared<Listenseiten>(*this);
    m_anfaenge = {Anfang{0, m_tabelle, false}};
    return llcode::ok;
}

// Sets the rows from `ab` on the page begun until it is full, and then the end of the rows when
// they are all set; the next page's beginning, none after the end. Laying out, rows are only
// counted; building, each row is read.
std::optional<Berichtmaschine::Anfang> Berichtmaschine::seiteSetzen(const Anfang& ab) {
    // A template without a table prints its head alone, as a job without rows does.
    if (!tabelle()) {
        seitenkopf();
        return std::nullopt;
    }
    int zeile = ab.zeile;
    if (!ab.ende) {
        for (;; ++zeile) {
            if (m_trocken ? zeile >= m_zeilenzahl : !m_lieferung.deklarieren(zeile)) break;
            if (zeilePlatzieren(false) == llcode::seiteVoll) return Anfang{zeile, m_tabelle, false};
        }
    } else if (!m_trocken && zeile > 0) {
        // A page of its own for the end shows the last row's fields in its head.
        m_lieferung.deklarieren(zeile - 1);
    }
    if (!m_trocken) gesamtLesen();
    if (tabelleBeenden() == llcode::seiteVoll) return Anfang{zeile, m_tabelle, true};
    return std::nullopt;
}

// The fields of the columns that show a sum (those with a number format) in the table the rows
// belong to.
QList<Summenfeld> Berichtmaschine::summenfelder() const {
    const int tabelle = m_anfaenge.first().tabelle;
    QList<Summenfeld> felder;
    if (tabelle < m_vorlage.tabellen.size()) {
        for (const Berichtspalte& spalte : m_vorlage.tabellen.at(tabelle).spalten)
            if (spalte.summe && istZahlformat(spalte.format))
                felder << Summenfeld{spalte.feld, nachkommastellen(spalte.format)};
    }
    return felder;
}

// The count of the rows and the sums of summenfelder(), asked for once.
void Berichtmaschine::gesamtLesen() {
    if (m_zeilenzahl < 0) gesamtUebernehmen(m_lieferung.gesamt(summenfelder()));
}

void Berichtmaschine::gesamtUebernehmen(const Berichtsgesamt& gesamt) {
    const int tabelle = m_anfaenge.first().tabelle;
    m_zeilenzahl = gesamt.anzahl;
    if (tabelle >= m_vorlage.tabellen.size()) return;
    m_vermerkt[tabelle] = gesamt.vermerkt;
    const QList<Berichtspalte>& alle = m_vorlage.tabellen.at(tabelle).spalten;
    for (int i = 0, feld = 0; i < alle.size() && feld < gesamt.summen.size(); ++i) {
        if (alle.at(i).summe && istZahlformat(alle.at(i).format))
            m_summen[tabelle][i] = gesamt.summen.at(feld++);
    }
}

// Lays out the pages after the last beginning known, from the count of the rows alone.
void Berichtmaschine::anfaengeVervollstaendigen() {
    gesamtLesen();
    m_trocken = true;
    std::optional<Anfang> ab = m_anfaenge.last();
    while (true) {
        m_seiteOffen = false;
        m_tabelle = ab->tabelle;
        ab = seiteSetzen(*ab);
        if (!ab) break;
        m_anfaenge << *ab;
    }
    m_trocken = false;
    m_alleAnfaenge = true;
}

int Berichtmaschine::aufgeschobeneSeitenzahl() {
    if (!m_alleAnfaenge) anfaengeVervollstaendigen();
    return int(m_anfaenge.size());
}

void Berichtmaschine::nebenherZaehlen(std::function<void()> gezaehlt) {
    if (m_zeilenzahl < 0 && !m_zaehlung && m_lieferung.gesamtNebenher)
        m_zaehlung = m_lieferung.gesamtNebenher(summenfelder(), [this](const Berichtsgesamt& g) {
            // The pages may have been counted here meanwhile.
            if (m_zeilenzahl < 0) gesamtUebernehmen(g);
            if (!m_alleAnfaenge) anfaengeVervollstaendigen();
            m_zaehlung.reset();
            for (const auto& fertig : std::exchange(m_gezaehlt, {}))
                fertig();
        });
    if (m_zaehlung) {
        m_gezaehlt << std::move(gezaehlt);
        return;
    }
    aufgeschobeneSeitenzahl();
    gezaehlt();
}

void Berichtmaschine::lieferungBeenden() {
    m_zaehlung.reset();
    m_gezaehlt = {};
    m_lieferung = {};
}

QList<Seitenelement> Berichtmaschine::seiteBauen(int index) {
    for (const auto& [nummer, seite] : m_gebaut) {
        if (nummer == index) return seite;
    }
    if (index >= m_anfaenge.size() && !m_alleAnfaenge) anfaengeVervollstaendigen();
    if (index < 0 || index >= m_anfaenge.size()) return {};
    m_seiten = Seitenmodell();
    m_seitennummer = index;
    m_seiteOffen = false;
    m_tabelle = m_anfaenge.at(index).tabelle;
    const std::optional<Anfang> naechste = seiteSetzen(m_anfaenge.at(index));
    if (index + 1 == m_anfaenge.size()) {
        if (naechste) {
            m_anfaenge << *naechste;
        } else {
            m_alleAnfaenge = true;
        }
    }
    ++m_gebauteSeiten;
    const QList<Seitenelement> seite =
        m_seiten.seitenzahl() ? m_seiten.seite(0) : QList<Seitenelement>();
    m_seiten = Seitenmodell();
    // The preview draws a page again when its window changes size or zoom.
    m_gebaut.prepend({index, seite});
    if (m_gebaut.size() > 4) m_gebaut.removeLast();
    return seite;
}

// The progress box follows the pages as they are drawn; its cancel ends the output there.
std::function<bool(int seite)> Berichtmaschine::seitenfortschritt() {
    return [this](int seite) {
        if (m_box) {
            m_box->setValue(seite * 100 / qMax(1, ausgabeseiten().seitenzahl()));
            m_box->repaint();
        }
        return !m_abgebrochen;
    };
}

const Seitenfolge& Berichtmaschine::ausgabeseiten() const {
    if (m_folge) return *m_folge;
    return m_seiten;
}

QString Berichtmaschine::parameter(const QString& schluessel) const {
    return m_parameter.value({m_ziel.toUpper(), schluessel});
}

bool Berichtmaschine::ausgeben() {
    if (m_ziel == QLatin1String("PRV")) {
        if (m_folge) {
            m_vorschauen.insert(m_vorlagenpfad, m_folge);
        } else {
            m_vorschauen.insert(m_vorlagenpfad, std::make_shared<Seitenmodell>(m_seiten));
        }
        return true;
    }
    if (m_ziel == QLatin1String("PRN")) {
        m_ausgabe.drucker = m_drucker.isEmpty() ? drucker::standard() : m_drucker;
        if (drucker::drucken(ausgabeseiten(), m_drucker, m_vorlage.titel, seitenfortschritt()))
            return true;
        m_ausgabe.fehler = QStringLiteral("PRN");
        return false;
    }
    return dateiAusgeben();
}

// The file of a file target, in the folder and under the name its parameters give.
bool Berichtmaschine::dateiAusgeben() {
    const QString name = parameter(QStringLiteral("Export.File"));
    m_ausgabe.datei = QDir(parameter(QStringLiteral("Export.Path"))).filePath(name);
    // An export the job shows (the same evaluation again on the same day) does not replace an
    // earlier one unasked; "Nein" keeps that file and writes nothing. The print file of a text
    // printer is made anew for each paper.
    if (!name.isEmpty() && parameter(QStringLiteral("Export.ShowResult")) == QLatin1String("1") &&
        QFileInfo::exists(m_ausgabe.datei) &&
        meldung::MsgBox(QCoreApplication::translate("Berichtmaschine",
                                                    "Die Datei %1 gibt es schon. Überschreiben?")
                            .arg(QDir::toNativeSeparators(m_ausgabe.datei)),
                        meldung::YesNo | meldung::Question | meldung::DefaultButton2) !=
            meldung::Yes) {
        m_ausgabe.datei.clear();
        return true;
    }
    if (name.isEmpty()) {
        m_ausgabe.fehler = QStringLiteral("Export.File");
        return false;
    }
    if (const std::optional<Fehler> fehler = ausgabedateiVorbereiten(m_ausgabe.datei))
        return dateifehler(*fehler);
    if (m_ziel == QLatin1String("PDF")) {
        if (!ausgabeseiten().alsPdf(m_ausgabe.datei, m_vorlage.titel, seitenfortschritt()))
            m_ausgabe.fehler = m_ziel;
    } else if (m_ziel == QLatin1String("XLS")) {
        if (!xlsSchreiben(m_ausgabe.datei, m_ausgabe.gekuerzt)) m_ausgabe.fehler = m_ziel;
    } else if (m_ziel == QLatin1String("TTY")) {
        m_ausgabe.fehler = ttyAusgeben(m_ausgabe.datei);
        // The print file is written; what failed is the text printer behind it.
        if (!m_ausgabe.drucker.isEmpty()) m_ausgabe.datei.clear();
    } else {
        m_ausgabe.fehler = m_ziel;
    }
    if (!m_ausgabe.fehler.isEmpty()) return false;
    m_ausgabe.zeigen = parameter(QStringLiteral("Export.ShowResult")) == QLatin1String("1");
    if (m_ausgabe.zeigen) m_ausgabe.angezeigt = dateiAnzeigen(m_ausgabe.datei);
    return true;
}

bool Berichtmaschine::dateifehler(const Fehler& fehler) {
    m_ausgabe.fehler = QString::number(fehler.nummer());
    m_ausgabe.dateifehler = fehler;
    return false;
}

// The plain text always becomes the print file (UTF-8); a text printer on a serial port (9600
// baud, no parity, 8 data bits, 1 stop bit) or on the parallel port gets the same text, as plain
// ASCII where the emulation says so (a text printer knows no UTF-8: "Türkiye" would print as
// "TÃ¼rkiye"). The ports are those that kelon.ini maps. Returns the cause of a failure, empty on
// success.
QString Berichtmaschine::ttyAusgeben(const QString& datei) {
    const QString ziel = parameter(QStringLiteral("TTY.Destination"));
    static const QRegularExpression form(QStringLiteral(R"(^(COM(\d+)|LPT1|FILE)?:?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto treffer = form.match(ziel);
    if (!treffer.hasMatch()) return ziel;
    const QString inhalt = ttyText();
    const QByteArray text = inhalt.toUtf8();
    if (const int systemfehler = ganzSchreiben(datei, text).systemfehler) {
        dateifehler(Fehler::ausSystem(systemfehler, datei));
        return m_ausgabe.fehler;
    }
    const QByteArray druckertext =
        parameter(QStringLiteral("TTY.Emulation")) == QLatin1String("PlainTextASCII")
            ? alsKlartext(inhalt)
            : text;
    if (!treffer.captured(2).isEmpty()) {
        try {
            SerielleSchnittstelle port;
            port.setCommPort(treffer.captured(2).toInt());
            port.setSettings(QStringLiteral("9600,N,8,1"));
            port.setNurSenden(true);
            port.setPortOpen(true);
            port.output(druckertext);
            port.setPortOpen(false);
        } catch (const Fehler& fehler) {
            m_ausgabe.drucker = ziel;
            m_ausgabe.druckerfehler = std::current_exception();
            return fehler.beschreibung();
        }
    } else if (treffer.captured(1).compare(QLatin1String("LPT1"), Qt::CaseInsensitive) == 0) {
        QString pfad = kelonIniWert(QStringLiteral("Ports"), QStringLiteral("LPT1"));
        if (pfad.isEmpty()) pfad = QStringLiteral("/dev/lp0");
        // The system's cause is said in the operator's words with the printer.
        if (const int systemfehler = ganzSchreiben(pfad, druckertext).systemfehler) {
            const Fehler fehler = Fehler::ausSystem(systemfehler, pfad);
            m_ausgabe.drucker = ziel;
            m_ausgabe.druckerfehler = std::make_exception_ptr(fehler);
            return QString::number(fehler.nummer());
        }
    }
    return {};
}

bool Berichtmaschine::xlsSchreiben(const QString& datei, QStringList& gekuerzt) const {
    lxw_workbook* mappe = workbook_new(QFile::encodeName(datei).constData());
    if (!mappe) return false;
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, nullptr);
    lxw_format* datum = workbook_add_format(mappe);
    format_set_num_format(datum, "dd.mm.yyyy");
    // A number shows as its column prints it, in the sheet's own decimal and thousands signs;
    // the head and the sum line are bold.
    const auto zahlformat = [&](const QString& muster, bool fett) {
        lxw_format* format = workbook_add_format(mappe);
        if (fett) format_set_bold(format);
        if (istZahlformat(muster)) format_set_num_format(format, muster.toUtf8().constData());
        return format;
    };
    lxw_row_t zeile = 0;
    // Every text goes in as far as a cell takes it; a cut one is named.
    const auto zelltext = [&](lxw_row_t r, lxw_col_t spalte, const QString& inhalt,
                              lxw_format* format) {
        const QString zelle = zellentextSchreiben(blatt, r, spalte, inhalt, format);
        if (!zelle.isEmpty()) gekuerzt << zelle;
    };
    const auto schreiben = [&](const Zeile& z, const QList<lxw_format*>& formate) {
        for (int i = 0; i < z.size(); ++i) {
            lxw_format* format = formate.value(i);
            if (z.at(i).zahl) {
                worksheet_write_number(blatt, zeile, lxw_col_t(i), *z.at(i).zahl, format);
            } else if (z.at(i).datum) {
                const QDate& d = *z.at(i).datum;
                lxw_datetime tag = {d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(blatt, zeile, lxw_col_t(i), &tag, datum);
            } else if (!z.at(i).text.isEmpty()) {
                zelltext(zeile, lxw_col_t(i), z.at(i).text, format);
            }
        }
        // A marked row's mark stands beside it, with the weighing's remark.
        if (!z.vermerk.isEmpty()) zelltext(zeile, lxw_col_t(z.size()), z.vermerk, nullptr);
        ++zeile;
    };
    const auto textzeile = [&](const QString& inhalt) { zelltext(zeile++, 0, inhalt, nullptr); };
    for (const QString& vermerk : m_papiervermerk)
        textzeile(vermerk);
    if (!m_papiervermerk.isEmpty()) ++zeile;
    for (int t = 0; t < m_vorlage.tabellen.size(); ++t) {
        const Berichttabelle& tabelle = m_vorlage.tabellen.at(t);
        const Zeile kopf = kopfzeile(tabelle);
        const std::optional<Zeile> summe =
            mitSumme(tabelle) ? std::optional(summenzeile(t)) : std::nullopt;
        QList<lxw_format*> duenn;
        QList<lxw_format*> fett;
        QList<lxw_format*> markiert; // a marked row's: "* " before its summed figures
        for (const Berichtspalte& s : tabelle.spalten) {
            duenn << zahlformat(s.format, false);
            fett << zahlformat(s.format, true);
            markiert << (s.summe && istZahlformat(s.format)
                             ? zahlformat(QStringLiteral("\"* \"") + s.format, false)
                             : duenn.last());
        }
        // A column is as wide as its template says, or as its longest value or head needs: the
        // sheet shows "#" signs for a number or a date wider than its column, and hides the end
        // of a name.
        QList<double> breiten;
        for (const Berichtspalte& s : tabelle.spalten)
            breiten << s.breite / double(zeichenbreite);
        const QList<Zeile> werte = QList<Zeile>(m_zeilen.at(t)) << kopf << summe.value_or(Zeile());
        for (const Zeile& z : werte)
            for (int i = 0; i < z.size() && i < breiten.size(); ++i)
                breiten[i] = qMin(255.0, qMax(breiten.at(i), z.at(i).text.size() + 2.0));
        for (int i = 0; i < breiten.size(); ++i)
            worksheet_set_column(blatt, lxw_col_t(i), lxw_col_t(i), breiten.at(i), nullptr);
        schreiben(kopf, fett);
        for (const Zeile& z : m_zeilen.at(t))
            schreiben(z, z.vermerk.isEmpty() ? duenn : markiert);
        if (summe) schreiben(*summe, fett);
        if (const QString hinweis = summenhinweis(t); !hinweis.isEmpty()) textzeile(hinweis);
        ++zeile;
    }
    return workbook_close(mappe) == LXW_NO_ERROR;
}

// Characters per column of the text: a number or a date gets the room its longest value needs,
// a text at least the room of its longest word (head included) and as much more as the line
// leaves, up to its longest value; what does not fit then wraps onto continuation lines.
QList<int> Berichtmaschine::ttyBreiten(const Berichttabelle& tabelle,
                                       const QList<Zeile>& zeilen) const {
    QList<int> breiten;
    for (const Berichtspalte& s : tabelle.spalten)
        breiten << qMax(1, s.breite / zeichenbreite);
    QList<int> wunsch = breiten;
    for (const Zeile& z : zeilen) {
        for (int i = 0; i < z.size() && i < breiten.size(); ++i) {
            const QString text = einzeilig(z.at(i).text);
            if (z.at(i).zahl || z.at(i).datum) {
                breiten[i] = qMax(breiten.at(i), int(text.size()));
            } else {
                breiten[i] = qMax(breiten.at(i), laengstesWort(text));
                wunsch[i] = qMax(wunsch.at(i), int(text.size()));
            }
        }
    }
    int frei = zeilenbreite - int(std::accumulate(breiten.cbegin(), breiten.cend(), 0)) -
               int(breiten.size() - 1);
    for (int i = 0; i < breiten.size() && frei > 0; ++i) {
        const int mehr = qMin(frei, wunsch.at(i) - breiten.at(i));
        if (mehr <= 0) continue;
        breiten[i] += mehr;
        frei -= mehr;
    }
    return breiten;
}

QString Berichtmaschine::ttyText() const {
    QStringList zeilen{einzeilig(platzhalterErsetzen(uebersetzt(m_vorlage.titel)))};
    for (const QString& kopf : m_vorlage.kopfzeilen)
        zeilen << einzeilig(platzhalterErsetzen(kopf));
    zeilen << m_papiervermerk << QString();
    for (int t = 0; t < m_vorlage.tabellen.size(); ++t) {
        const Berichttabelle& tabelle = m_vorlage.tabellen.at(t);
        const Zeile kopf = kopfzeile(tabelle);
        const std::optional<Zeile> summe =
            mitSumme(tabelle) ? std::optional(summenzeile(t)) : std::nullopt;
        const QList<int> breiten =
            ttyBreiten(tabelle, QList<Zeile>(m_zeilen.at(t)) << kopf << summe.value_or(Zeile()));
        // A row in as many lines as its highest cell needs.
        const auto zeile = [&](const Zeile& z) {
            QList<QStringList> spalten;
            qsizetype hoehe = 1;
            for (int i = 0; i < tabelle.spalten.size(); ++i) {
                spalten << spaltenText(i < z.size() ? z.at(i).text : QString(), breiten.at(i),
                                       istZahlformat(tabelle.spalten.at(i).format));
                hoehe = qMax(hoehe, spalten.last().size());
            }
            QStringList aus;
            for (qsizetype k = 0; k < hoehe; ++k) {
                QStringList teile;
                for (int i = 0; i < spalten.size(); ++i)
                    teile << spalten.at(i).value(k, QString(breiten.at(i), u' '));
                aus << teile.join(u' ');
            }
            return aus;
        };
        zeilen << zeile(kopf);
        const QString strich(zeilen.last().size(), u'-');
        zeilen << strich;
        // A marked row's mark on the lines under it.
        const auto vermerk = [&](const QString& text) {
            QStringList aus;
            for (const QString& teil : spaltenText(text, zeilenbreite, false))
                aus << QString(teil).remove(QRegularExpression(QStringLiteral(" +$")));
            return aus;
        };
        for (const Zeile& z : m_zeilen.at(t)) {
            zeilen << zeile(z);
            if (!z.vermerk.isEmpty()) zeilen << vermerk(z.vermerk);
        }
        if (summe) zeilen << strich << zeile(*summe);
        if (const QString hinweis = summenhinweis(t); !hinweis.isEmpty())
            zeilen << vermerk(hinweis);
        zeilen << QString();
    }
    return zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

int Berichtmaschine::LlPrintDbGetRootTableCount() {
    return int(m_vorlage.tabellen.size());
}

QString Berichtmaschine::LlPrintDbGetCurrentTable(bool) {
    const Berichttabelle* t = tabelle();
    return t ? t->name : QString();
}

QString Berichtmaschine::LlPrintDbGetCurrentTableSortOrder() {
    const Berichttabelle* t = tabelle();
    return t ? t->sortierung : QString();
}

QString Berichtmaschine::LlPrintDbGetCurrentTableRelation() {
    return {};
}

const Seitenfolge* Berichtmaschine::vorschau(const QString& vorlage) const {
    const auto it = m_vorschauen.constFind(vorlage);
    return it == m_vorschauen.cend() ? nullptr : it->get();
}

void Berichtmaschine::setVorschaubeschriftung(std::function<void(Vorschaufenster&)> beschriftung) {
    vorschaubeschriftung() = std::move(beschriftung);
}

int Berichtmaschine::LlPreviewDisplay(const QString& vorlage, const QString&, QWidget* fenster) {
    const auto it = m_vorschauen.constFind(vorlage);
    if (it == m_vorschauen.cend()) return fehlerKeinJob;
    Vorschaufenster vorschaufenster(*it, fenster);
    if (vorschaubeschriftung()) vorschaubeschriftung()(vorschaufenster);
    vorschaufenster.setWindowTitle(m_vorlage.titel);
    meldung::modalZeigen(&vorschaufenster);
    return llcode::ok;
}

int Berichtmaschine::LlPreviewDeleteFiles(const QString& vorlage, const QString&) {
    if (m_folge && m_vorschauen.value(vorlage) == m_folge) {
        m_folge.reset();
        lieferungBeenden();
    }
    m_vorschauen.remove(vorlage);
    return llcode::ok;
}

int Berichtmaschine::LlDefineLayout(QWidget* fenster, const QString& titel, int,
                                    const QString& vorlage) {
    QStringList namen = m_deklariert;
    for (auto it = m_variablen.cbegin(); it != m_variablen.cend(); ++it)
        namen << it.key();
    Berichtentwurf entwurf(vorlage, namen, fenster);
    // The title the caller gives in the engine's language, in the program's.
    entwurf.setWindowTitle(
        QCoreApplication::translate("Berichtentwurf", titel.toUtf8().constData()));
    return meldung::modalZeigen(&entwurf) == QDialog::Accepted ? llcode::ok : llcode::abgebrochen;
}
