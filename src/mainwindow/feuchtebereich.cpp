// The weighing editor's moisture pane: its fields, their leave steps, what a load fills in and
// what a save stores.
#include "mainwindow/feuchtebereich.h"

#include "frame/datenbestand.h"
#include "frame/eingebautezeilen.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/zeilennamen.h"
#include "lookup/massenzuweisung.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/zahlfeldpruefung.h"
#include "moisture/feuchteauswahl.h"
#include "moisture/feuchteeditor.h"
#include "platform/datenansicht.h"
#include "platform/ereignis.h"
#include "platform/sanduhr.h"
#include "platform/twips.h"
#include "platform/werte.h"
#include "records/wiegungladen.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/meldungen.h"
#include "widgets/mindestbreite.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/zahlenfeld.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <iterator>

namespace {

const QString haupttexte = QStringLiteral("haupt");

// With `sprache.entertaste` at any value but 1 no key counts as Enter here, so the callers leave
// the key as it came and the focus stays.
bool istEnter(int taste) {
    return (taste == Qt::Key_Return || taste == Qt::Key_Enter) && sprache.entertaste == 1;
}

// The number a box shows, 0 for one that holds none.
double zahl(const Zahlenfeld* feld) {
    return feld->wert().value_or(0);
}

// Sets how the readings' list prints its three columns, in the order that `setSpalten` gives them:
// date, time, value. Dates and times are cut from digit strings by position: "20240315" shows as
// "15.03.24" and "0930" as "09:30".
void zellentextMesswerte(Nachschlagefeld* feld) {
    feld->setZellentext([](int spalte, const QVariant& wert) {
        const QString text = wert.toString().trimmed();
        // The value column returns before the test for "0", so that a reading of 0 still prints as
        // "0", while a date or time of "0" leaves its cell empty.
        if (spalte == 2) return Format(CDbl(wert), QStringLiteral("###,###,##0"));
        if (text == QLatin1String("0")) return QString();
        if (spalte == 0) return text.mid(6, 2) + u'.' + text.mid(4, 2) + u'.' + text.mid(2, 2);
        return text.left(2) + u':' + text.mid(2, 2);
    });
}

} // namespace

// Builds the pane and wires its events. Entering a field arms `fokuspruefung` and, for the
// calibration, the readings' picker and the reading box, notes the value it starts from
// (`altekalibrierung`, `altermesswert`). Leaving compares the present value with the noted one
// and, when they differ, goes through `feuchteNeuberechnen`. `feuchtegeaendert` records that the
// operator changed something; a load clears it.
Feuchtebereich::Feuchtebereich(Datenbestand& bestand, Feuchteumgebung umgebung, QWidget* seite)
    : QWidget(seite), daten(bestand), m_umgebung(std::move(umgebung)),
      fokuspruefung(m_umgebung.flags.fokuspruefung), eingabefehler(m_umgebung.flags.eingabefehler) {
    cboKalibrierung = new Nachschlagefeld(this);
    cboMesswerte = new Nachschlagefeld(this);
    txtMesswert = new Zahlenfeld(feuchteformat::messwert, 0, 2000, this);
    txtTemperatur = new Zahlenfeld(feuchteformat::temperatur, -99.9, 99.9, this);
    txtFeuchtigkeit = new Zahlenfeld(feuchteformat::prozent, 0, 100, this);
    txtTrockenmasse = new Zahlenfeld(feuchteformat::prozent, 0, 100, this);
    // The moisture is a result only: `feuchteNeuberechnen` writes it, and `freigeben` leaves this
    // box out so that it stays read-only.
    txtFeuchtigkeit->setReadOnly(true);
    const struct {
        QWidget* feld;
        const char* name;
        const char* pan;
        const char* beschriftung;
        int oben;
        int breite;
    } zeilen[] = {
        {cboKalibrierung, "cboKalibrierung", "panKalibrierung", "Kalibrierung", 180, 3495},
        {cboMesswerte, "cboMesswerte", "panMesswert1", "Messung", 480, 2475},
        {txtMesswert, "txtMesswert", "panMesswert", "Messwert", 900, 1500},
        {txtTemperatur, "txtTemperatur", "panTemperatur", "Temperatur", 1200, 1500},
        {txtFeuchtigkeit, "txtFeuchtigkeit", "panFeuchtigkeit", "Feuchtigkeit %", 1500, 1500},
        {txtTrockenmasse, "txtTrockenmasse", "panTM", "Trockenmasse %", 1800, 1500},
    };
    // The calibration button keeps its corner; the group lies below it, its captions' column as
    // wide as the longest caption of the language shown, each row at its design height.
    constexpr int gruppe = 600;
    // The grid's top lies at 600 + 180 = 780 twips, the group's offset plus the first row's own.
    move(0, twips::pixel(gruppe + zeilen[0].oben));
    auto* raster = new QGridLayout(this);
    // Ties the pane's size to what its layout needs, so that a picker widened after this point
    // widens the pane too.
    raster->setSizeConstraint(QLayout::SetFixedSize);
    raster->setContentsMargins(twips::pixel(180), 0, 0, 0);
    raster->setVerticalSpacing(0);
    for (int i = 0; i < int(std::size(zeilen)); ++i) {
        const auto& z = zeilen[i];
        z.feld->setObjectName(QString::fromLatin1(z.name));
        z.feld->setFixedSize(twips::pixel(z.breite), twips::pixel(315));
        auto* pan = new QLabel(QString::fromUtf8(z.beschriftung));
        pan->setObjectName(QString::fromLatin1(z.pan));
        pan->setFixedHeight(twips::pixel(315));
        raster->addWidget(pan, i, 0, Qt::AlignTop);
        raster->addWidget(z.feld, i, 1, Qt::AlignLeft | Qt::AlignTop);
        // A row reaches down to the top of the next one: the readings' picker at 480 and the
        // reading box at 900 give 420 twips, which leaves 105 below the 315 of the picker. The
        // last row has no successor and takes the bare 315.
        const int naechste = i + 1 < int(std::size(zeilen)) ? zeilen[i + 1].oben : z.oben + 315;
        raster->setRowMinimumHeight(i, twips::pixel(naechste - z.oben));
    }
    // The longest reading shows whole, the day of its date included.
    breiteFuerText(cboMesswerte, QStringLiteral("88.88.8888   88:88   8888,8888"));

    // The dry matter that the save stores, in the assignment picker's row: the pane's own until
    // the window's layout takes its row.
    txtTM0 = new Zahlenfeld(feuchteformat::prozent, 0, 100, this);
    txtTM0->setObjectName(QStringLiteral("txtTM0"));
    // The right button hands the dry matter to the marked weighings; no edit menu comes with it.
    txtTM0->setContextMenuPolicy(Qt::NoContextMenu);
    txtTM0->setFixedWidth(twips::pixel(795));
    auto* panTM0 = new QLabel(QStringLiteral("TM"), this);
    panTM0->setObjectName(QStringLiteral("panTM0"));
    auto* tm0 = new QHBoxLayout;
    tm0->addWidget(panTM0);
    tm0->addWidget(txtTM0);
    m_trockenmassezeile = tm0;

    // The picker lists the same rows that `TextAnzeigeKalibrierung` and the leave step search, so
    // whatever narrows this list also narrows what they can find.
    cboKalibrierung->setRowSource(daten.datKalibrierung);
    cboKalibrierung->setSpalten({{QStringLiteral("Nummer"), QStringLiteral("Nummer")},
                                 {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung")}});
    cboKalibrierung->setListField(QStringLiteral("Bezeichnung"));
    cboMesswerte->setRowSource(daten.datMesswert);
    cboMesswerte->setSpalten({{QStringLiteral("Datum"), QStringLiteral("Datum")},
                              {QStringLiteral("Zeit"), QStringLiteral("Zeit")},
                              {QStringLiteral("Messwert"), QStringLiteral("Messwert")}});
    cboMesswerte->setListField(QStringLiteral("Messwert"));
    zellentextMesswerte(cboMesswerte);
    cboKalibrierung->setZellentext([](int spalte, const QVariant& wert) {
        if (wert.isNull()) return QString();
        return spalte == 1 ? zeilenname(CStr(wert)) : CStr(wert);
    });

    // The first character typed decides how the list is searched: a digit switches to the number,
    // anything else to the name, and further characters keep that choice. Only a search by name
    // reloads the list with the text typed; a search by number works on the rows already there.
    connect(cboKalibrierung, &Nachschlagefeld::textBearbeitet, this, [this](const QString& text) {
        ereignisAusfuehren([this, text] {
            const QString getippt = text.trimmed();
            if (getippt.size() == 1)
                cboKalibrierung->setListField(getippt.at(0).isDigit()
                                                  ? QStringLiteral("Nummer")
                                                  : QStringLiteral("Bezeichnung"));
            if (cboKalibrierung->listField() != QLatin1String("Bezeichnung")) return;
            daten.datKalibrierung->setRecordSource(feuchteauswahl::kalibrierungsliste(getippt));
            daten.datKalibrierung->refresh();
        });
    });
    // The leave step compares with the key noted here. The list is loaded afresh from that key,
    // which replaces whatever an earlier typing had narrowed it to.
    connect(cboKalibrierung, &Nachschlagefeld::fokusErhalten, this, [this] {
        ereignisAusfuehren([this] {
            fokuspruefung = 1;
            altekalibrierung = cboKalibrierung->tag().toInt();
            daten.datKalibrierung->setRecordSource(
                feuchteauswahl::kalibrierungsliste(altekalibrierung));
            daten.datKalibrierung->refresh();
        });
    });
    connect(cboMesswerte, &Nachschlagefeld::fokusErhalten, this, [this] {
        ereignisAusfuehren([this] {
            fokuspruefung = 1;
            altermesswert = zahl(txtMesswert);
            // The readings offered depend on the date of the list's current weighing and on the
            // reading already chosen. Without a current row the date is passed on empty.
            const Datensatzgruppe& wiegung = daten.datwiegungen->recordset();
            const QString datum = wiegung.hatAktuelleZeile()
                                      ? wiegung.field(QStringLiteral("Datum")).toString()
                                      : QString();
            daten.datMesswert->setRecordSource(
                feuchteauswahl::messwertliste(datum, cboMesswerte->tag().toInt()));
            daten.datMesswert->refresh();
        });
    });
    // A pick only shows the curve and sets its key. The recalculation waits for the leave step,
    // which still finds the former key in `altekalibrierung` and so notices the change.
    connect(cboKalibrierung, &Nachschlagefeld::zeileGewaehlt, this, [this](const QString& wert) {
        ereignisAusfuehren([this, wert] {
            feuchtegeaendert = true;
            TextAnzeigeKalibrierung(wert.toInt());
        });
    });
    // Showing the reading also fills the reading and temperature boxes. `altermesswert` keeps the
    // former value, from which `cboMesswerte_LostFocus` sees that a recalculation is due.
    connect(cboMesswerte, &Nachschlagefeld::zeileGewaehlt, this, [this](const QString& wert) {
        ereignisAusfuehren([this, wert] {
            feuchtegeaendert = true;
            TextAnzeigeMesswert(wert.toInt());
        });
    });
    const std::pair<Nachschlagefeld*, QWidget*> pickerWeiter[] = {{cboKalibrierung, cboMesswerte},
                                                                  {cboMesswerte, txtMesswert}};
    for (const auto& [feld, weiter] : pickerWeiter) {
        connect(feld, &Nachschlagefeld::tasteGedrueckt, this, [feld, weiter](int* taste) {
            if (istEnter(*taste)) {
                *taste = 0;
                // Moving the focus brings on the leave step of the picker being left, so Enter
                // checks the entry just as a mouse click elsewhere does.
                weiter->setFocus();
            } else if (*taste == Qt::Key_Backspace) {
                // Backspace empties the whole text at once. The key in the picker's tag is not
                // touched here, and the keystroke is not swallowed as Enter is.
                feld->setText(QString());
            }
        });
    }
    connect(cboKalibrierung, &Nachschlagefeld::fokusVerloren, this,
            [this] { ereignisAusfuehren([this] { cboKalibrierung_LostFocus(); }); });
    connect(cboMesswerte, &Nachschlagefeld::fokusVerloren, this,
            [this] { ereignisAusfuehren([this] { cboMesswerte_LostFocus(); }); });

    // For each number box, where Enter leads and which leave step checks it. Two of the ways lead
    // out of the pane and come from the window: the temperature goes on to the list, the dry
    // matter in the assignment row to the vehicle.
    const struct {
        Zahlenfeld* feld;
        std::function<void()> weiter;
        void (Feuchtebereich::*verlassen)();
    } boxen[] = {
        {txtMesswert, [this] { txtTemperatur->setFocus(); },
         &Feuchtebereich::txtMesswert_LostFocus},
        {txtTemperatur, m_umgebung.listeBetreten, &Feuchtebereich::txtTemperatur_LostFocus},
        {txtTrockenmasse, [this] { cboKalibrierung->setFocus(); },
         &Feuchtebereich::txtTrockenmasse_LostFocus},
        {txtTM0, m_umgebung.fahrzeugBetreten, &Feuchtebereich::txtTM0_LostFocus}};
    for (const auto& b : boxen) {
        Zahlenfeld* feld = b.feld;
        // Qt sends `textEdited` for the operator's typing but not for `setText`, so filling the
        // boxes from a loaded weighing does not count as a change.
        connect(feld, &QLineEdit::textEdited, this, [this] { feuchtegeaendert = true; });
        connect(feld, &Zahlenfeld::fokusErhalten, this, [this, feld] {
            fokuspruefung = 1;
            if (feld == txtMesswert) altermesswert = zahl(txtMesswert);
        });
        connect(feld, &Zahlenfeld::tasteGedrueckt, this,
                [this, feld, weiter = b.weiter](int* taste) {
                    // This comes before the test for Enter, so it runs for that key as well.
                    if (feld == txtTM0) ereignisAusfuehren([this] { txtTM0_KeyDown(); });
                    if (istEnter(*taste)) {
                        *taste = 0;
                        weiter();
                    }
                });
        connect(feld, &Zahlenfeld::fokusVerloren, this, [this, verlassen = b.verlassen] {
            ereignisAusfuehren([this, verlassen] { (this->*verlassen)(); });
        });
    }
    connect(txtTM0, &Zahlenfeld::maustaste, this, [this](Qt::MouseButton knopf) {
        ereignisAusfuehren([this, knopf] { txtTM0_MouseDown(knopf); });
    });
}

// Shows the curve with this key in the picker and stores the key in its tag. Only the rows now
// loaded are searched, one after the other. On a hit the view stays on the row found and the
// result is true; with no match, or an empty list, the picker keeps its text and tag and the
// result is false.
bool Feuchtebereich::TextAnzeigeKalibrierung(const qint32& lnummer) {
    Datensatzgruppe& zeilen = daten.datKalibrierung->recordset();
    if (zeilen.recordCount() == 0) return false;
    for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext()) {
        if (zeilen.field(QStringLiteral("Lnummer")).toInt() != lnummer) continue;
        cboKalibrierung->setTag(QString::number(lnummer));
        cboKalibrierung->setText(feuchteauswahl::kalibrierungstext(
            CInt(zeilen.field(QStringLiteral("Nummer"))),
            zeilenname(zeilen.field(QStringLiteral("Bezeichnung")).toString())));
        return true;
    }
    return false;
}

// Works as `TextAnzeigeKalibrierung` does, but a hit also overwrites the reading and temperature
// boxes with the values of the row found. A caller that wants other values in these two boxes must
// set them after this call.
bool Feuchtebereich::TextAnzeigeMesswert(const qint32& lnummer) {
    Datensatzgruppe& zeilen = daten.datMesswert->recordset();
    if (zeilen.recordCount() == 0) return false;
    for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext()) {
        if (zeilen.field(QStringLiteral("Lnummer")).toInt() != lnummer) continue;
        const Currency messwert = CCur(zeilen.field(QStringLiteral("Messwert")));
        const QString datum = zeilen.field(QStringLiteral("Datum")).toString();
        cboMesswerte->setTag(QString::number(lnummer));
        cboMesswerte->setText(
            feuchteauswahl::messwerttext(datum, zeilen.field(QStringLiteral("Zeit")).toString(),
                                         messwert, zeilenname(QStringLiteral("nicht zugeordnet"))));
        // A row with neither a date nor a value stands for no reading, and both boxes get a plain
        // "0" without its temperature being read. A dated row with a value of 0 is a real reading
        // and takes the other branch.
        if (Val(datum) == 0 && messwert == Currency()) {
            txtTemperatur->setText(QStringLiteral("0"));
            txtMesswert->setText(QStringLiteral("0"));
        } else {
            txtTemperatur->setWert(CDbl(zeilen.field(QStringLiteral("Temperatur"))));
            txtMesswert->setWert(messwert.alsDouble());
        }
        return true;
    }
    return false;
}

// Computes moisture and dry matter from the chosen curve and the reading. `frage` names the text
// of the question asked first, and `nachKalibrierung` tells which of the two noted values the
// caller found changed.
void Feuchtebereich::feuchteNeuberechnen(const QString& frage, bool nachKalibrierung) {
    // The operator is asked only where a dry matter above 0 would be overwritten, and the
    // preselected answer is No. An empty or zero box is filled without a question.
    if (zahl(txtTrockenmasse) > 0 &&
        meldung::MsgBox(textladen(haupttexte, frage, QStringLiteral("frage")),
                        meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                        sprache.titelsicherheitsabfrage) != meldung::Yes) {
        // On No the present values become the noted ones, so the same change is not asked about
        // again. With 120 noted, 150 entered and a dry matter of 86, the 86 stays, 150 is noted,
        // and leaving the box once more at 150 asks nothing.
        altermesswert = zahl(txtMesswert);
        altekalibrierung = cboKalibrierung->tag().toInt();
        return;
    }
    const feuchteeditor::Neuwerte neu = feuchteeditor::neuberechnen(
        cboKalibrierung->tag().toInt(), Currency::ausDouble(zahl(txtMesswert)));
    // When the calculation reports a curve without points, `cboKalibrierung_LostFocus` finds this
    // flag after the call and refuses the curve.
    if (neu.ohnePunkte) eingabefehler = 1;
    txtFeuchtigkeit->setWert(neu.feuchte.alsDouble());
    txtTM0->setWert(neu.trockenmasse.alsDouble());
    txtTrockenmasse->setWert(neu.trockenmasse.alsDouble());
    // Only the noted value that belongs to the change is brought up to date; a difference in the
    // other one stays visible to its own leave step.
    if (nachKalibrierung)
        altekalibrierung = cboKalibrierung->tag().toInt();
    else
        altermesswert = zahl(txtMesswert);
}

// Resolves the typed text to a curve, recalculates when the curve is another than before, and
// refuses the entry otherwise. A leave that finds `fokuspruefung` not at 1 goes unchecked and only
// arms the next one.
void Feuchtebereich::cboKalibrierung_LostFocus() {
    if (fokuspruefung != 1) {
        fokuspruefung = 1;
        return;
    }
    eingabefehler = 0;
    const QString text = cboKalibrierung->text();
    Datensatzgruppe& zeilen = daten.datKalibrierung->recordset();
    // A curve is taken by its exact name, else by the number its first three characters give.
    const auto finden = [&](const std::function<bool()>& passt) {
        // The search leaves the view on the matching row, and the code after it reads key, number
        // and name from there. An empty list ends it before `moveFirst`.
        if (zeilen.recordCount() == 0) return false;
        for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
            if (passt()) return true;
        return false;
    };
    const int nummer = feuchteauswahl::kalibrierungsnummer(text);
    // The number is tried only when no name matched. The `||` also keeps the second search from
    // moving the view off a row that the first one found.
    const bool gefunden =
        finden([&] {
            return zeilenname(zeilen.field(QStringLiteral("Bezeichnung")).toString()).trimmed() ==
                   text.trimmed();
        }) ||
        finden([&] {
            // A row without a number is passed over before the conversion, so it can never match.
            const QVariant n = zeilen.field(QStringLiteral("Nummer"));
            return !n.isNull() && CLng(n) == nummer;
        });
    if (gefunden) {
        cboKalibrierung->setTag(zeilen.field(QStringLiteral("Lnummer")).toString());
        cboKalibrierung->setText(feuchteauswahl::kalibrierungstext(
            CInt(zeilen.field(QStringLiteral("Nummer"))),
            zeilenname(zeilen.field(QStringLiteral("Bezeichnung")).toString())));
        // The keys are compared, not the texts: retyping the name of the curve already chosen
        // neither marks a change nor asks about a recalculation.
        if (cboKalibrierung->tag().toInt() != altekalibrierung) {
            feuchtegeaendert = true;
            feuchteNeuberechnen(QStringLiteral("cboKalibrierung"), true);
        }
    } else {
        eingabefehler = 1;
    }
    // Two cases go on to the refusal: no curve matched the text, or the recalculation met a curve
    // without points.
    if (eingabefehler != 1) {
        fokuspruefung = 1;
        return;
    }
    // Has to be cleared before the refusal starts: should the picker lose the focus while the
    // message is handled, the test at the top lets that leave pass instead of refusing a second
    // time.
    fokuspruefung = 0;
    fokusrueckkehr::ablehnen(cboKalibrierung,
                             [] {
                                 const QString form = QStringLiteral("frmeinst");
                                 const QString feld = QStringLiteral("cboKalibrierung");
                                 meldung::MsgBox(textladen(form, feld, QStringLiteral("1")) +
                                                     QStringLiteral("\n\n") +
                                                     textladen(form, feld, QStringLiteral("2")),
                                                 meldung::Critical, sprache.titeleingabefehler);
                             },
                             {});
}

// The picker's text is not looked up here. A pick has already put its value into the reading box,
// so comparing that box with `altermesswert` is enough.
void Feuchtebereich::cboMesswerte_LostFocus() {
    fokuspruefung = 1;
    if (zahl(txtMesswert) != altermesswert)
        feuchteNeuberechnen(QStringLiteral("cboKalibrierung"), false);
}

// Hands the box to the shared check of the same name; the leading `::` keeps the call from coming
// back to this method. `schluessel` names the texts of the box's message. The step passed along
// does something for the reading box only, where a changed value leads to a recalculation.
void Feuchtebereich::zahlfeldVerlassen(Zahlenfeld* feld, const QString& schluessel) {
    ::zahlfeldVerlassen(feld, schluessel, wieGeladen(feld), m_umgebung.flags, [this, feld] {
        if (feld == txtMesswert && zahl(txtMesswert) != altermesswert)
            feuchteNeuberechnen(QStringLiteral("txtMesswert"), false);
    });
}

// Tells whether a box still shows exactly the text that the editor loaded. Texts are compared, not
// numbers: with "86,5" loaded, "86,50" counts as different. Without a loaded weighing, and for a
// box not in the table, the answer is false.
bool Feuchtebereich::wieGeladen(const Zahlenfeld* feld) const {
    const Wiegungsanzeige* wiegung = m_umgebung.geladeneWiegung();
    if (!wiegung) return false;
    const Wiegungseingaben& e = wiegung->eingaben;
    const std::pair<const Zahlenfeld*, QString> geladen[] = {
        {txtTM0, e.trockenmasse},
        {txtMesswert, e.messwert},
        {txtTemperatur, e.temperatur},
        {txtTrockenmasse, wiegung->trockenmasse}};
    for (const auto& [f, text] : geladen)
        if (f == feld) return feld->text() == text;
    return false;
}

void Feuchtebereich::txtMesswert_LostFocus() {
    zahlfeldVerlassen(txtMesswert, QStringLiteral("txtMesswert"));
}

void Feuchtebereich::txtTemperatur_LostFocus() {
    zahlfeldVerlassen(txtTemperatur, QStringLiteral("txtTemperatur"));
}

void Feuchtebereich::txtTrockenmasse_LostFocus() {
    zahlfeldVerlassen(txtTrockenmasse, QStringLiteral("txtTrockenmasse"));
}

// The dry matter in the assignment row is checked under the key of the pane's other dry matter
// box, so both share the same message texts.
void Feuchtebereich::txtTM0_LostFocus() {
    zahlfeldVerlassen(txtTM0, QStringLiteral("txtTrockenmasse"));
}

// A dry matter entered by hand no longer rests on a measurement, so the pickers go to the built-in
// curve and the built-in empty reading, and the reading and temperature boxes to "0".
void Feuchtebereich::txtTM0_KeyDown() {
    feuchtegeaendert = true;
    TextAnzeigeKalibrierung(eingebautezeilen.kalibrierungaktiv);
    TextAnzeigeMesswert(eingebautezeilen.messwerttmleer);
    // The noted values are set to match what the pickers and the reading box now show. Otherwise
    // leaving one of them later would look like a change and start a recalculation over the value
    // typed in.
    altermesswert = 0;
    altekalibrierung = eingebautezeilen.kalibrierungaktiv;
    txtMesswert->setText(QStringLiteral("0"));
    txtTemperatur->setText(QStringLiteral("0"));
}

// Writes the dry matter into all the target weighings after one question. With fewer than two
// targets nothing happens, since a single weighing gets its value through the normal save.
void Feuchtebereich::txtTM0_MouseDown(Qt::MouseButton knopf) {
    if (knopf != Qt::RightButton) return;
    const QList<int> ziele = zielmenge(daten.datwiegungen->recordset(), m_umgebung.markiert());
    if (ziele.size() < 2) return;
    // The value goes into the other weighings at once: it passes the box's own check first.
    if (!txtTM0->gueltig()) {
        zahlfeldUngueltig(txtTM0, QStringLiteral("txtTrockenmasse"), m_umgebung.flags);
        return;
    }
    const QString steuerelement = QStringLiteral("mehrfachspeichern");
    if (meldung::MsgBox(textladen(haupttexte, steuerelement, QStringLiteral("tm1")) + u' ' +
                            QString::number(ziele.size()) + u' ' +
                            textladen(haupttexte, steuerelement, QStringLiteral("tm2")),
                        meldung::YesNo | meldung::Question | meldung::DefaultButton2,
                        sprache.titelsicherheitsabfrage) != meldung::Yes)
        return;
    // Read as the save reads the box, so that a value is stored alike on both ways.
    const Currency ftm = Currency::ausDouble(*txtTM0->wert());
    // The `Sanduhr` lives only inside the `try` block, so it is already gone when the handler
    // below passes the write on to wait.
    try {
        const Sanduhr sanduhr;
        feuchteeditor::trockenmasseSchreiben(ziele, ftm);
    } catch (const Fehler& fehler) {
        // Only a lock held on the file is worth waiting for. Every other error goes on to
        // `ereignisAusfuehren` in the event's connection, which reports it.
        if (!fehler.gesperrt()) throw;
        // Targets and value are captured by copy, because the write may run after this method has
        // returned. It then stores what was confirmed, even if the box or the marked rows have
        // changed meanwhile.
        m_umgebung.gesperrtSchreiben(wiegungsdatenbank(), int(ziele.size()), [ziele, ftm] {
            feuchteeditor::trockenmasseSchreiben(ziele, ftm);
            return true;
        });
    }
}

// Fills the pane from a loaded weighing. The order matters: `TextAnzeigeMesswert` writes the
// reading and temperature of the picked row into the boxes, and the weighing's own stored values
// must replace them afterwards. The noted values are set to the loaded ones, so leaving an
// untouched field asks for no recalculation.
void Feuchtebereich::feuchtefelderLaden(const Wiegungsanzeige& wiegung) {
    const Wiegungseingaben& e = wiegung.eingaben;
    altekalibrierung = e.kalibrierung.toInt();
    // Read with the box's own number type; a text that gives no number is noted as 0, just as
    // `zahl` reads an empty box.
    altermesswert = zahlLesen(e.messwert, txtMesswert->zahlart()).value_or(0);
    txtTM0->setText(e.trockenmasse);
    TextAnzeigeKalibrierung(e.kalibrierung.toInt());
    TextAnzeigeMesswert(e.messwerttm.toInt());
    txtMesswert->setText(e.messwert);
    txtTemperatur->setText(e.temperatur);
    txtTrockenmasse->setText(wiegung.trockenmasse);
    txtFeuchtigkeit->setText(wiegung.feuchtigkeit);
    feuchtegeaendert = false;
}

// Collects what the save needs from this pane. The two results shown, `txtTrockenmasse` and
// `txtFeuchtigkeit`, are not among them; `stand` carries those.
void Feuchtebereich::feuchteeingaben(Wiegungseingaben& eingaben) const {
    eingaben.trockenmasse = txtTM0->eingabetext();
    // An empty tag means that no curve is chosen and becomes a null value, which stays distinct
    // from a key of 0.
    eingaben.kalibrierung =
        cboKalibrierung->tag().isEmpty() ? QVariant() : QVariant(cboKalibrierung->tag().toInt());
    eingaben.messwert = txtMesswert->eingabetext();
    eingaben.temperatur = txtTemperatur->eingabetext();
    eingaben.messwerttm =
        cboMesswerte->tag().isEmpty() ? QVariant() : QVariant(cboMesswerte->tag().toInt());
}

// Puts the operator's values back over a freshly loaded weighing. As in `feuchtefelderLaden`, the
// reading's row comes before the two boxes that it overwrites.
void Feuchtebereich::eingabenZurueck(const Wiegungseingaben& e) {
    txtTM0->setEingabetext(e.trockenmasse);
    TextAnzeigeKalibrierung(e.kalibrierung.toInt());
    TextAnzeigeMesswert(e.messwerttm.toInt());
    txtMesswert->setEingabetext(e.messwert);
    txtTemperatur->setEingabetext(e.temperatur);
    // These values are the operator's and not the stored ones, so the pane has to count as
    // changed, or they would be taken for a loaded state.
    feuchtegeaendert = true;
}

// Keeps what `feuchteeingaben` leaves out: the two results and the two noted values. Together they
// let the pane be put back after a reload, with a recalculation still pending if one was.
Feuchtebereich::Stand Feuchtebereich::stand() const {
    return {txtTrockenmasse->text(), txtFeuchtigkeit->text(), altermesswert, altekalibrierung};
}

// Has to run after a load, since `feuchtefelderLaden` sets the same boxes and noted values from
// the stored weighing.
void Feuchtebereich::standSetzen(const Stand& stand) {
    txtTrockenmasse->setEingabetext(stand.trockenmasse);
    txtFeuchtigkeit->setEingabetext(stand.feuchtigkeit);
    altermesswert = stand.messwertVorher;
    altekalibrierung = stand.kalibrierungVorher;
}

// The tags are emptied with the texts; a key left behind would still be handed out by
// `feuchteeingaben` although the picker looks empty.
void Feuchtebereich::leeren() {
    for (Nachschlagefeld* feld : {cboKalibrierung, cboMesswerte}) {
        feld->setText({});
        feld->setTag({});
    }
    for (Zahlenfeld* feld : {txtTM0, txtMesswert, txtTemperatur, txtTrockenmasse, txtFeuchtigkeit})
        feld->clear();
}

// Locks typing by making the fields read-only, not by disabling them. `txtFeuchtigkeit` is left
// out because it takes no typing in either state.
void Feuchtebereich::freigeben(bool frei) {
    for (Nachschlagefeld* feld : {cboKalibrierung, cboMesswerte})
        feld->lineEdit()->setReadOnly(!frei);
    for (Zahlenfeld* feld : {txtTM0, txtMesswert, txtTemperatur, txtTrockenmasse})
        feld->setReadOnly(!frei);
}

// Runs the leave steps of the four number boxes as if each had just been left, for an entry that
// is still being typed. The pickers are not among them. An error thrown here reaches the caller,
// as no `ereignisAusfuehren` stands in between.
void Feuchtebereich::pruefen() {
    for (void (Feuchtebereich::*pruefung)() :
         {&Feuchtebereich::txtTM0_LostFocus, &Feuchtebereich::txtMesswert_LostFocus,
          &Feuchtebereich::txtTemperatur_LostFocus, &Feuchtebereich::txtTrockenmasse_LostFocus}) {
        (this->*pruefung)();
        // Stops at the first refused box, so the operator gets one message at a time and the
        // caller finds `eingabefehler` still at 1.
        if (eingabefehler == 1) return;
    }
}

#include "moc_feuchtebereich.cpp"
