/*
 * Runs the page on which a transmitter's key, kind, direction and presets are edited. A row, or
 * the settings for a new transmitter, becomes a Senderdaten that fills the lists and fields, after
 * which a snapshot of the fields is kept for telling later whether anything changed. Saving goes
 * in order: kontrollieren checks the input, schreiber hands out a function that writes the row,
 * and gespeichert makes the written values the new base. When the row changes elsewhere,
 * nachfuehren merges it with what the operator has entered. The checks share kontrolleaktiv and
 * kontrollfehler with the lookup controls.
 */
#include "radio/senderseite.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "frame/vorgaben.h"
#include "lookup/nachschlagen.h"
#include "lookup/nachschlagesteuerung.h"
#include "masterdata/stamm.h"
#include "platform/datenansicht.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/zahlenfeld.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

struct Vorgabefeld {
    const char* feld;
    const char* ansicht;
    const char* beschriftung;
    Stammart art;
    // Names the message text for the field; the three vehicle fields share one.
    const char* meldung;
};

// The order must follow Senderdaten::Vorgabe, because the index also selects the stored preset,
// the lookup control and the default row.
const Vorgabefeld vorgabebeschreibung[] = {
    {"cbosenderartikel", "datsenderartikel", " Ware/Artikel:", Stammart::Artikel,
     "cbosenderartikel"},
    {"cbosenderadresse", "datsenderadresse", " Kunde/Lieferant:", Stammart::Adresse,
     "cbosenderadresse"},
    {"cbosenderschlag", "datsenderschlag", " Schlag:", Stammart::Schlag, "cbosenderschlag"},
    {"cbosenderzuordnung", "datsenderzuordnung", " Sonstige Zuordnung:", Stammart::Zuordnung,
     "cbosenderzuordnung"},
    {"cbosenderfahrzeug1", "datsenderfahrzeug1", " Fahrzeug 1:", Stammart::Fahrzeug, "cbofahrzeug"},
    {"cbosenderfahrzeug2", "datsenderfahrzeug2", " Fahrzeug 2:", Stammart::Fahrzeug, "cbofahrzeug"},
    {"cbosenderfahrzeug3", "datsenderfahrzeug3", " Fahrzeug 3:", Stammart::Fahrzeug, "cbofahrzeug"},
};

// In the order of Senderdaten::mehrfachspalte. There are five, so vehicles 2 and 3 have no box.
const char* const mehrfachnamen[] = {"chksenderartikel", "chksenderadresse", "chksenderschlag",
                                     "chksenderzuordnung", "chksenderfahrzeug"};

bool verknuepft() {
    return verknuepfung.datenbank != 0;
}

// The linked database's default row that stands for key 0 of a preset.
int standardzeile(int vorgabe) {
    switch (vorgabe) {
    case Senderdaten::Artikel:
        return verknuepfung.aktivartikel;
    case Senderdaten::Adresse:
        return verknuepfung.aktivkunde;
    case Senderdaten::Schlag:
        return verknuepfung.aktivschlag;
    case Senderdaten::Zuordnung:
        return verknuepfung.aktivzuordnung;
    default:
        return verknuepfung.aktivfahrzeug;
    }
}

bool istEnter(const QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress) return false;
    const int taste = static_cast<const QKeyEvent*>(ereignis)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

} // namespace

Senderseite::Senderseite(Stamm& stamm)
    : txtsendertaste(new Zahlenfeld(QStringLiteral("0"), 0, 9999)),
      optart12(new QRadioButton("12-Tasten")), optart2(new QRadioButton("2-Tasten")),
      optlinks(new QRadioButton), optrechts(new QRadioButton),
      cmdlinks(new QPushButton(QStringLiteral("<"))),
      cmdrechts(new QPushButton(QStringLiteral(">"))),
      chksenderleergewicht(
          new QCheckBox(QStringLiteral("Leergewichte der Fahrzeuge als Taragewicht verwenden"))),
      m_stamm(stamm) {
    // Called in the body because it lays out the widgets that the initialiser list creates.
    m_felder = feldbereichAnlegen();
}

QWidget* Senderseite::feldbereichAnlegen() {
    auto* bereich = new QWidget;
    auto* raster = new QGridLayout(bereich);
    raster->setContentsMargins(0, 0, 0, 0);

    // A label is named so that the language's caption reaches it.
    const auto beschriftung = [](const QString& text, const QString& name) {
        auto* label = new QLabel(text);
        label->setObjectName(name);
        return label;
    };
    txtsendertaste->setObjectName(QStringLiteral("txtsendertaste"));
    // Four characters fit, but sendertaste accepts 999 at most, so 1000 can be typed and is
    // refused when the field is left.
    txtsendertaste->setMaxLength(4);
    txtsendertaste->setAlignment(Qt::AlignRight);
    txtsendertaste->installEventFilter(this);
    auto* tastenzeile = new QHBoxLayout;
    tastenzeile->addWidget(txtsendertaste);
    tastenzeile->addWidget(beschriftung(QStringLiteral(" Taste 0 für beliebige Taste"),
                                        QStringLiteral("lbltastenhinweis")),
                           1);
    raster->addWidget(beschriftung(QStringLiteral(" Taste:"), QStringLiteral("lblsendertaste")), 0,
                      0);
    raster->addLayout(tastenzeile, 0, 1, 1, 2);

    auto* art = new QButtonGroup(bereich);
    auto* artzeile = new QHBoxLayout;
    for (auto [option, name] : {std::pair{optart12, "optart12"}, {optart2, "optart2"}}) {
        option->setObjectName(QString::fromLatin1(name));
        art->addButton(option);
        artzeile->addWidget(option);
        option->installEventFilter(this);
        // The clicked signal comes from the user and not from setChecked, so code that sets the
        // kind must call mehrfachfunkanzeigen itself.
        connect(option, &QRadioButton::clicked, this, [this] { mehrfachfunkanzeigen(); });
    }
    artzeile->addStretch();
    raster->addWidget(
        beschriftung(QStringLiteral(" Art des Senders:"), QStringLiteral("lblsenderart")), 1, 0);
    raster->addLayout(artzeile, 1, 1, 1, 2);

    auto* framanuell = new QGroupBox(QStringLiteral("Einstellungen für manuelle Wiegungen"));
    framanuell->setObjectName(QStringLiteral("framanuell"));
    auto* richtung = new QButtonGroup(bereich);
    auto* richtungszeile = new QHBoxLayout(framanuell);
    richtungszeile->addWidget(
        beschriftung(QStringLiteral(" Fahrtrichtung:"), QStringLiteral("lblfahrtrichtung")));
    for (auto [option, knopf, name] :
         {std::tuple{optlinks, cmdlinks, "links"}, std::tuple{optrechts, cmdrechts, "rechts"}}) {
        option->setObjectName(QStringLiteral("opt") + QString::fromLatin1(name));
        knopf->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(name));
        // Keeps Enter in a dialog from pressing these buttons.
        knopf->setAutoDefault(false);
        richtung->addButton(option);
        richtungszeile->addWidget(option);
        richtungszeile->addWidget(knopf);
        option->installEventFilter(this);
        // The option is copied into a capture of its own, since C++17 does not let a lambda
        // capture a structured binding.
        connect(knopf, &QPushButton::clicked, this, [this, o = option] { richtungGedrueckt(o); });
    }
    richtungszeile->addStretch();
    raster->addWidget(framanuell, 2, 0, 1, 3);

    auto* frazuordnung = new QGroupBox(QStringLiteral("Voreinstellungen"));
    frazuordnung->setObjectName(QStringLiteral("frazuordnung"));
    auto* vorgaben = new QGridLayout(frazuordnung);
    for (int i = 0; i < Senderdaten::vorgabenanzahl; ++i) {
        const Vorgabefeld& v = vorgabebeschreibung[i];
        auto* feld = new Nachschlagefeld;
        feld->setObjectName(QString::fromLatin1(v.feld));
        auto* ansicht = new Datenansicht(this);
        ansicht->setObjectName(QString::fromLatin1(v.ansicht));
        // Each control works on the same two check variables as the key field, so kontrollieren
        // can read one error flag after each of them. Its handlers run inside schritt.
        auto* steuerung = new Nachschlagesteuerung(
            feld, ansicht, {kontrolleaktiv, kontrollfehler},
            [](const std::function<void()>& handler) { schritt(handler); }, this);
        steuerung->setUnberuehrtBleibt(true);
        vorgabefelder[i] = feld;
        vorgabeansichten[i] = ansicht;
        m_steuerungen[i] = steuerung;
        // Swaps the three-letter prefix: the label of cbosenderartikel is named lblsenderartikel.
        vorgaben->addWidget(beschriftung(QString::fromUtf8(v.beschriftung),
                                         QStringLiteral("lbl") + feld->objectName().mid(3)),
                            i, 0);
        vorgaben->addWidget(feld, i, 1);
    }
    for (int i = 0; i < Senderdaten::mehrfachanzahl; ++i) {
        mehrfach[i] = new QCheckBox(QStringLiteral("mehrfach"));
        mehrfach[i]->setObjectName(QString::fromLatin1(mehrfachnamen[i]));
        vorgaben->addWidget(mehrfach[i], i, 2);
        // Unchecking the other boxes in the handler sends no clicked signal, so the handler does
        // not call itself.
        connect(mehrfach[i], &QCheckBox::clicked, this, [this, i] { mehrfachGeklickt(i); });
    }
    chksenderleergewicht->setObjectName(QStringLiteral("chksenderleergewicht"));
    chksenderleergewicht->installEventFilter(this);
    vorgaben->addWidget(chksenderleergewicht, Senderdaten::vorgabenanzahl, 0, 1, 3);
    raster->addWidget(frazuordnung, 3, 0, 1, 3);
    raster->setColumnStretch(2, 1);

    // Enter walks the lookup fields in order, from the last to the tare box.
    for (int i = 0; i < Senderdaten::vorgabenanzahl; ++i)
        m_steuerungen[i]->setWeiter(i + 1 < Senderdaten::vorgabenanzahl
                                        ? vorgabefelder[i + 1]->objectName()
                                        : chksenderleergewicht->objectName());
    return bereich;
}

QWidget* Senderseite::erstesFeld() {
    return txtsendertaste;
}

// Each list holds the active rows, the row for none and the preset that the record holds, so
// that an inactive preset shows as it is stored.
void Senderseite::listenAbfragen(const Senderdaten& d) {
    for (int i = 0; i < Senderdaten::vorgabenanzahl; ++i)
        listeAbfragen(i, d.vorgaben[i]);
}

void Senderseite::listeAbfragen(int vorgabe, int schluessel) {
    // Read once, so that the lookup's description, the database and the list all follow the same
    // choice.
    const bool linked = verknuepft();
    const Stammart art = vorgabebeschreibung[vorgabe].art;
    Stammglied glied = picker(art, linked);
    glied.meldung = QString::fromLatin1(vorgabebeschreibung[vorgabe].meldung);
    glied.meldungsform = QStringLiteral("stamm");
    glied.keinSatz = keinSatz(art, linked);
    m_steuerungen[vorgabe]->setGlied(glied);
    Datenansicht* ansicht = vorgabeansichten[vorgabe];
    // The database must be set before the refresh below runs the query.
    ansicht->setDatabaseName(linked ? verknuepftedatenbank() : hauptdatenbank());
    // Key 0 means no preset, so no extra row is asked for; another key is passed so that its row
    // is in the list even when inactive.
    ansicht->setRecordSource(
        vorgabeliste(glied, linked, schluessel != 0 ? std::optional(schluessel) : std::nullopt));
    ansicht->refresh();
}

// Shows the row for a key and replaces key 0 in the caller's variable: linked by the default row,
// otherwise by the first row of the list. An empty list leaves it at 0. A result of 0 is taken by
// vorgabeAnzeigen as nothing shown.
short Senderseite::textanzeige(int vorgabe, int& lnummer) {
    Datensatzgruppe& zeilen = vorgabeansichten[vorgabe]->recordset();
    if (lnummer == 0) {
        if (verknuepft()) {
            lnummer = standardzeile(vorgabe);
        } else if (zeilen.recordCount() > 0) {
            zeilen.moveFirst();
            lnummer = CLng(zeilen.field(QStringLiteral("lnummer")));
        }
    }
    return m_steuerungen[vorgabe]->textAnzeigen(lnummer);
}

// Article and address fall back, linked, to the default row when their key is not in the list.
// A preset found nowhere (its row deleted) leaves the field empty. The key shown stands in
// lnummer.
void Senderseite::vorgabeAnzeigen(int vorgabe, int& lnummer) {
    const bool mitStandard =
        verknuepft() && (vorgabe == Senderdaten::Artikel || vorgabe == Senderdaten::Adresse);
    if (textanzeige(vorgabe, lnummer) != 0) return;
    // Tried on a copy, so a default row that cannot be shown either leaves the caller's key as it
    // was.
    int standard = standardzeile(vorgabe);
    if (mitStandard && textanzeige(vorgabe, standard) != 0) lnummer = standard;
}

// With ersatzUebernehmen the key shown replaces the one in d, as a new transmitter needs. Without
// it d keeps the stored key, so merely looking at a row whose preset shows a substitute does not
// turn the substitute into data to be saved.
void Senderseite::anzeigen(Senderdaten& d, bool ersatzUebernehmen) {
    for (int i = 0; i < Senderdaten::mehrfachanzahl; ++i)
        mehrfach[i]->setChecked(d.mehrfach[i]);
    txtsendertaste->setText(QString::number(d.taste));
    (d.zwoelftasten ? optart12 : optart2)->setChecked(true);
    // Needed here because setting the option by code sends no clicked signal.
    mehrfachfunkanzeigen();
    (d.links ? optlinks : optrechts)->setChecked(true);
    for (int i = 0; i < Senderdaten::vorgabenanzahl; ++i) {
        // Never the record loaded before; a preset whose row shows no value leaves it empty.
        m_steuerungen[i]->leeren();
        int gezeigt = d.vorgaben[i];
        try {
            vorgabeAnzeigen(i, gezeigt);
        } catch (const Fehler& fehler) {
            if (fehler.art() != Fehlerart::leerwert) throw;
        }
        if (ersatzUebernehmen) d.vorgaben[i] = gezeigt;
    }
    chksenderleergewicht->setChecked(d.leergewicht);
    m_daten = d;
    // Taken last, once every field is filled; taken earlier, the page would count as changed
    // straight after loading.
    m_geladen = stand();
}

// The positions are relied on by nachfuehren: 0 to 4 the boxes, 5 the key, 6 the kind, 7 the
// direction, 8 the tare box, then two entries per preset. A field added here must be added there
// at the same place.
QStringList Senderseite::stand() const {
    QStringList werte;
    for (const QCheckBox* box : mehrfach)
        werte << QString::number(box->isChecked());
    werte << txtsendertaste->text() << QString::number(optart12->isChecked())
          << QString::number(optlinks->isChecked())
          << QString::number(chksenderleergewicht->isChecked());
    // Both are kept, so that text typed without a new key being chosen also counts as a change.
    for (const Nachschlagefeld* feld : vorgabefelder)
        werte << feld->tag() << feld->text();
    return werte;
}

bool Senderseite::geaendert() const {
    return stand() != m_geladen;
}

void Senderseite::laden(const Datensatzgruppe& zeile) {
    // Starts from a fresh object, so an empty column shows the default and not the value of the
    // transmitter shown before.
    Senderdaten d;
    d.laden(zeile);
    listenAbfragen(d);
    anzeigen(d, false);
}

// Takes over a row that was changed elsewhere while it is shown. Returns true when such a change
// met a field the operator had changed too; his input then stays.
bool Senderseite::nachfuehren(const Datensatzgruppe& zeile) {
    // Taken before any field is set, so that the comparisons below tell the operator's changes
    // from those made here.
    const QStringList vorher = stand();
    if (vorher == m_geladen) {
        laden(zeile);
        return false;
    }
    // Starts from the known values, so that a column now empty counts as unchanged, apart from
    // kind and direction, which laden resets.
    Senderdaten d = m_daten;
    d.laden(zeile);
    // The positions of stand(): the multiple-entry boxes, key, kind, direction, tare box, then
    // each preset's key and text.
    const auto unberuehrt = [&](qsizetype stelle) {
        return vorher.at(stelle) == m_geladen.at(stelle);
    };
    bool ueberschrieben = false;
    // Three cases: a value unchanged in the store does nothing, a changed one is shown if the
    // field is untouched, and otherwise only the conflict is noted. If the key went from 3 to 5
    // and the operator typed 7, then 7 stays.
    const auto folgen = [&](qsizetype stelle, bool anders, const std::function<void()>& zeigen) {
        if (!anders) return;
        if (unberuehrt(stelle))
            zeigen();
        else
            ueberschrieben = true;
    };
    for (int i = 0; i < Senderdaten::mehrfachanzahl; ++i)
        folgen(i, d.mehrfach[i] != m_daten.mehrfach[i],
               [&] { mehrfach[i]->setChecked(d.mehrfach[i]); });
    // Starts at 5 and is raised by each of the four calls below, so their order must match
    // stand().
    qsizetype stelle = Senderdaten::mehrfachanzahl;
    folgen(stelle++, d.taste != m_daten.taste,
           [&] { txtsendertaste->setText(QString::number(d.taste)); });
    folgen(stelle++, d.zwoelftasten != m_daten.zwoelftasten, [&] {
        (d.zwoelftasten ? optart12 : optart2)->setChecked(true);
        mehrfachfunkanzeigen();
    });
    folgen(stelle++, d.links != m_daten.links,
           [&] { (d.links ? optlinks : optrechts)->setChecked(true); });
    folgen(stelle++, d.leergewicht != m_daten.leergewicht,
           [&] { chksenderleergewicht->setChecked(d.leergewicht); });
    for (int i = 0; i < Senderdaten::vorgabenanzahl; ++i) {
        // By now stelle is 9, so preset 0 has its key at 9 and its text at 10, and preset 6 at 21
        // and 22.
        const qsizetype tag = stelle + 2 * i;
        const bool gewaehlt = !unberuehrt(tag + 1) || m_steuerungen[i]->bearbeitet();
        folgen(gewaehlt ? tag + 1 : tag, d.vorgaben[i] != m_daten.vorgaben[i], [&] {
            // The list is read again for the new key before it is shown, since an inactive row
            // would be missing from the old list.
            listeAbfragen(i, d.vorgaben[i]);
            m_steuerungen[i]->leeren();
            int gezeigt = d.vorgaben[i];
            vorgabeAnzeigen(i, gezeigt);
        });
    }
    // The stored values are the ones known now, also under a field the operator changed: the
    // next write elsewhere is compared with them, and his input counts as changed against them.
    m_daten = d;
    // What follows the store counts as unchanged; what the operator changed stays changed.
    const QStringList nachher = stand();
    for (qsizetype i = 0; i < nachher.size(); ++i)
        if (unberuehrt(i)) m_geladen[i] = nachher.at(i);
    return ueberschrieben;
}

void Senderseite::neu() {
    Datenansicht* einstellungen = datenbestand().datEinstellungen;
    einstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    einstellungen->refresh();
    Datensatzgruppe& zeile = einstellungen->recordset();
    // The defaults come from the first settings row.
    zeile.moveFirst();
    Senderdaten d = Senderdaten::neu(zeile);
    listenAbfragen(d);
    // A new transmitter takes the rows its fields show: a preset of none becomes the row that
    // stands for it.
    anzeigen(d, true);
}

// Hiding a box does not uncheck it, and schreiber still stores its state. The radio login reads
// these flags for twelve-key transmitters only.
void Senderseite::mehrfachfunkanzeigen() {
    for (QCheckBox* box : mehrfach)
        box->setVisible(!optart2->isChecked());
}

void Senderseite::mehrfachGeklickt(int index) {
    if (!mehrfach[index]->isChecked()) return;
    // Typing a number takes several different keys, and the radio login falls back on the row with
    // key 0 when the number typed so far has no row of its own.
    txtsendertaste->setText(QStringLiteral("0"));
    // The radio login opens an entry only when exactly one flag is set, so checking one box clears
    // the rest.
    for (int i = 0; i < Senderdaten::mehrfachanzahl; ++i)
        if (i != index) mehrfach[i]->setChecked(false);
}

void Senderseite::richtungGedrueckt(QRadioButton* option) {
    option->setChecked(true);
    // Marked directly, so the page counts as changed even when the option was already chosen.
    m_stamm.seite(seite::sender).geaendert = true;
}

bool Senderseite::txtsendertaste_LostFocus() {
    // A value other than 1 means this leaving is not to be checked. It arms the check for the next
    // time and repeats the outcome of the last one.
    if (kontrolleaktiv != 1) {
        kontrolleaktiv = 1;
        return kontrollfehler == 0;
    }
    kontrollfehler = 0;
    if (!sendertaste(txtsendertaste->text())) {
        tasteUngueltig();
        return false;
    }
    kontrolleaktiv = 1;
    return true;
}

void Senderseite::tasteUngueltig() {
    kontrollfehler = 1;
    // Brings the page and its first tab to the front, so that the field can be seen and take the
    // focus again.
    m_stamm.tabstammdaten->setCurrentIndex(seite::sender);
    m_stamm.seite(seite::sender).reiter->setCurrentIndex(0);
    const auto text = [](const char* eigenschaft) {
        return textladen(QStringLiteral("frmstamm"), QStringLiteral("txtsendertaste"),
                         QString::fromLatin1(eigenschaft));
    };
    meldung::MsgBox(text("1") + QStringLiteral("\n\n") + text("2"), meldung::Critical,
                    sprache.titeleingabefehler);
    // Lets the next leaving pass unchecked until the focus is back, so that the same text does not
    // bring up a second message.
    kontrolleaktiv = 0;
    // Back in the field, its next leaving is checked again and typing replaces the refused text.
    QTimer::singleShot(0, txtsendertaste, [this] {
        // The focus moves before the check is armed again, so that this move itself is not checked
        // as a leaving.
        txtsendertaste->setFocus();
        kontrolleaktiv = 1;
        txtsendertaste->selectAll();
    });
}

bool Senderseite::kontrollieren() {
    // Forces the check of the key; left at 0 from a refusal, the call below would skip it and
    // return the old result.
    kontrolleaktiv = 1;
    if (!txtsendertaste_LostFocus()) return false;
    for (Nachschlagesteuerung* steuerung : m_steuerungen) {
        steuerung->verlassen();
        // Stops at the first refused field, so that one message appears and the later fields are
        // not checked. The flag was reset by the key check above.
        if (kontrollfehler == 1) return false;
    }
    return true;
}

// Collects the field values now and returns a function that owns copies of them, so it may run
// later without touching the widgets. It relies on kontrollieren having passed.
std::function<void(Datensatzgruppe&)> Senderseite::schreiber() {
    Senderdaten d;
    for (int i = 0; i < Senderdaten::mehrfachanzahl; ++i)
        d.mehrfach[i] = mehrfach[i]->isChecked();
    // Text that is no valid key would be stored as 0, the key for any button.
    d.taste = sendertaste(txtsendertaste->text()).value_or(0);
    d.zwoelftasten = optart12->isChecked();
    d.links = optlinks->isChecked();
    // A preset the operator changed is the row its lookup view stands on (an empty list has
    // none: 3021); one he left keeps what the record held, also a row made inactive or deleted.
    for (int i = 0; i < Senderdaten::vorgabenanzahl; ++i)
        d.vorgaben[i] =
            m_steuerungen[i]->bearbeitet()
                ? CLng(vorgabeansichten[i]->recordset().field(QStringLiteral("lnummer")))
                : m_daten.vorgaben[i];
    d.leergewicht = chksenderleergewicht->isChecked();
    // Kept apart from m_daten until gespeichert, so that after a failed write m_daten still tells
    // what the row holds.
    m_geschrieben = d;
    // A transmitter browsed gets what its user changed, a new one everything.
    if (m_stamm.bearbeitungsmodus == Stamm::Blaettern)
        return [d, vorher = m_daten](Datensatzgruppe& zeile) { d.schreiben(zeile, &vorher); };
    // Without an earlier state, schreiben sets every column.
    return [d](Datensatzgruppe& zeile) { d.schreiben(zeile); };
}

void Senderseite::gespeichert() {
    // The next save is compared with these values, so it writes only what changes from here on.
    m_daten = m_geschrieben;
    m_geladen = stand();
}

void Senderseite::freigeben(bool an) {
    m_felder->setEnabled(an);
}

void Senderseite::enterNachOk() {
    // A disabled button cannot take the focus, so the grid gets it instead.
    if (m_stamm.cmdok->isEnabled())
        m_stamm.cmdok->setFocus();
    else
        m_stamm.seite(seite::sender).gitter->setFocus();
}

bool Senderseite::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == txtsendertaste && ereignis->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Switching to another window or opening a popup does not count as leaving the field;
        // checking then would bring up the message while the operator is elsewhere.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            txtsendertaste_LostFocus();
    }
    // Enter moves the focus only when the setting asks for it; otherwise the key goes on to the
    // widget.
    if (istEnter(ereignis) && sprache.entertaste == 1) {
        if (objekt == txtsendertaste) {
            // From the key field Enter goes to the first lookup field, from the kind back to the
            // key, and from the direction options or the tare box to the OK button.
            vorgabefelder[Senderdaten::Artikel]->setFocus();
        } else if (objekt == optart12 || objekt == optart2) {
            txtsendertaste->setFocus();
        } else {
            enterNachOk();
        }
        // Consumes the key, so that Enter does not also act on the widget or a dialog's default
        // button.
        return true;
    }
    // The focus event is passed on after the check, so the field still handles it itself.
    return QObject::eventFilter(objekt, ereignis);
}

#include "moc_senderseite.cpp"
