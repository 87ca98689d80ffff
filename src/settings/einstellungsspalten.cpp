/*
 * Builds one ordered table that ties settings columns to window controls, and supplies the small
 * conversions between stored values and what a control shows. The builder functions in the unnamed
 * namespace fill rows for aufbauen, and tabelle keeps the finished list for the life of the
 * program. spalteVon searches that same list, so the pointers it returns refer to table rows. The
 * remaining functions keep no state: they work only on the texts, row lists and button states
 * passed in.
 */
#include "settings/einstellungsspalten.h"

#include "platform/werte.h"

namespace einstellungsspalten {

namespace {

// Base builder that the other builders start from. The defaults give a row that is neither
// mirrored nor compared with an opening value. alt is a pointer to member: it names a field of
// Altwerte without needing an object, so the table can be built before any opening values exist.
Spalte spalte(const char* name, const char* control, Art art, bool spiegeln = false,
              short Altwerte::*alt = nullptr) {
    Spalte s;
    s.spalte = QString::fromUtf8(name);
    s.control = QString::fromUtf8(control);
    s.art = art;
    s.spiegeln = spiegeln;
    s.alt = alt;
    return s;
}

// Number rows are mirrored by default, because true is passed for spiegeln here; a row that must
// stay out of the mirror has to clear the flag afterwards.
Spalte zahl(const char* name, const char* control, const char* muster, Art art = Art::Zahl,
            short Altwerte::*alt = nullptr) {
    Spalte s = spalte(name, control, art, true, alt);
    s.muster = QString::fromLatin1(muster);
    return s;
}

// knoepfe and werte run in parallel: button i stands for werte[i], so both need the same length
// and order. knoepfe must not be empty, since its first entry becomes the control.
Spalte optionen(const char* name, QStringList knoepfe, QList<int> werte, bool spiegeln) {
    Spalte s = spalte(name, "", Art::Option, spiegeln);
    // Has to come before the move below, which leaves knoepfe without dependable content.
    s.control = knoepfe.first();
    s.optionen = std::move(knoepfe);
    s.werte = std::move(werte);
    return s;
}

// The standard button is both the control and the first option, the individual one the second.
// werte stays empty, so optionswert yields no value for such a row; its 0 or other value must be
// worked out from the Art.
Spalte standardwahl(const char* name, const char* standard, const char* individuell) {
    Spalte s = spalte(name, standard, Art::Standardwahl);
    s.optionen = {QString::fromUtf8(standard), QString::fromUtf8(individuell)};
    return s;
}

QList<Spalte> aufbauen() {
    QList<Spalte> t;
    // std::pair deduces const char* for both members, so literals of different lengths still share
    // the one type that the braced list needs.
    for (const auto& [name, control] :
         {std::pair{"Name", "txtname"}, std::pair{"Anschrift1", "txtanschrift1"},
          std::pair{"Anschrift2", "txtanschrift2"}, std::pair{"Zusatz1", "txtzusatz1"},
          std::pair{"Zusatz2", "txtzusatz2"}, std::pair{"Zusatz3", "txtzusatz3"}})
        t << spalte(name, control, Art::Text);
    // Mirroring and the opening value are independent: Ampel has an opening value but is not
    // mirrored, while Lichtschranken is the reverse. Rows with an empty column name hold a place
    // in the order for work that has no column of its own here, so code that walks the table must
    // go by the Art before using the name.
    t << spalte("Waage", "cbowaage", Art::Position, true, &Altwerte::altwaage)
      << spalte("Lichtschranken", "cbolichtschranken", Art::Position, true)
      << spalte("Anzeige", "cboanzeige", Art::Position, true, &Altwerte::altanzeige)
      << spalte("kamera", "cbokamera", Art::Position, true, &Altwerte::altkamera)
      << spalte("Ampel", "cboAmpel", Art::Position, false, &Altwerte::altampel)
      << spalte("funk", "cbofunk", Art::Position, false, &Altwerte::altfunk)
      << spalte("ampelcomport", "cboAmpelComPort", Art::Position)
      << spalte("Richtunglinks", "cbolinks", Art::Position, true)
      << spalte("RichtungRechts", "cborechts", Art::Position, true)
      << spalte("Lichtschrankentauschen", "chklichtschranken", Art::Box, true)
      << spalte("drucker1", "cbodrucker1", Art::Drucker, true)
      << spalte("Nadeldrucker", "chkNadeldrucker", Art::Box)
      << spalte("ComNadeldrucker", "cboComNadeldrucker", Art::Zeilentext)
      << spalte("Drucker2", "cbodrucker2", Art::Drucker, true)
      << spalte("Nadeldrucker1", "chkNadeldrucker1", Art::Box)
      << spalte("ComNadeldrucker1", "cboComNadeldrucker1", Art::Zeilentext)
      << spalte("", "", Art::Portlisten)
      << spalte("Feuchtemessg", "cboFeuchteMessg", Art::Position, true, &Altwerte::altfeuchtemessg)
      << spalte("", "cbosprache", Art::Sprache, false, &Altwerte::altsprache)
      << spalte("FFahrtrichtung", "cboFahrtrichtung", Art::Position, true)
      << spalte("", "", Art::Vorlagenlisten)
      << spalte("AusWiegungFormular", "cboLLFilter0", Art::Zeilentext)
      << spalte("AusProtokollFormular", "cboLLFilter1", Art::Zeilentext)
      << standardwahl("AusWiegung", "optStandardwiegeschein", "optIndividuellerWiegeschein")
      << standardwahl("AusProtokoll", "optProtokollStandartWiegeschein",
                      "optProtokollIndividuellerWiegeschein")
      << spalte("Messverfahren", "cbomessverfahren", Art::Position, true)
      << spalte("altmessverfahren", "cboAltMessverfahren", Art::Position)
      << zahl("Schwellenwertt", "txtschwellenwertt", "##0")
      << zahl("Schwellenwert", "txtschwellenwert", "##0")
      << zahl("Abweichung", "txtabweichung", "##0.00")
      << zahl("Fahrzeugende", "txtfahrzeugende", "##0")
      << zahl("Gewichtsanzeige", "txtgewichtsanzeige", "##0")
      << zahl("Nummernanzeige", "txtnummernanzeige", "##0")
      << spalte("Portwaage", "cboportwaage", Art::Position, true, &Altwerte::altportwaage)
      << zahl("Mitteln", "txtmitteln", "##0") << zahl("Mittelna", "txtmittelna", "##0")
      << zahl("Kalfaktor", "txtkalfaktor", "######0.00000000", Art::Zahl8)
      << spalte("", "pannormfaktor", Art::Faktor)
      << spalte("Portanzeige", "cboportanzeige", Art::Position, true, &Altwerte::altportanzeige)
      << spalte("Baudanzeige", "cbobaudanzeige", Art::Baud, true, &Altwerte::altbaudanzeige)
      << zahl("Intervall", "txtintervall", "#,##0", Art::Zahl, &Altwerte::altintervall)
      << zahl("Abstand", "txtabstand", "#,##0")
      << spalte("Bildfortlaufend", "chkbildfortlaufend", Art::Box, true)
      << spalte("Bildachse", "chkbildachse", Art::Box, true)
      << zahl("Bildabstand", "txtbildabstand", "##0")
      << spalte("Bildpfad", "txtbildordner", Art::TextBehalten, true);
    // Columns count from 1 and check boxes from 0: i = 1 pairs Drucken1 with chkprotokoll0, and i
    // = 13 pairs Drucken13 with chkprotokoll12.
    for (int i = 1; i <= 13; ++i) {
        Spalte box = spalte("", "", Art::Box, true);
        box.spalte = QStringLiteral("Drucken%1").arg(i);
        box.control = QStringLiteral("chkprotokoll%1").arg(i - 1);
        t << box;
    }
    t << zahl("Q1", "txtq1", "##0") << zahl("Q2", "txtq2", "##0.00")
      << zahl("Q3", "txtq3", "##0.00") << zahl("Q4", "txtq4", "##0.00")
      << spalte("Datenbank", "opt1", Art::Datenbank)
      << spalte("FKalibrierung", "cboKalibrierung", Art::Kalibrierung, true)
      << optionen("FZuordnung",
                  {QStringLiteral("optZuordnung1"), QStringLiteral("optZuordnung2"),
                   QStringLiteral("optZuordnung3")},
                  {0, 1, 2}, true)
      << spalte("Fcomport", "cboFCom", Art::Position, true, &Altwerte::altfcomport)
      << spalte("FunkComport", "cbofunkcomport", Art::Position, false, &Altwerte::altfunkcomport);
    // These two are built apart from the chain because zahl turns mirroring on. The flag must be
    // cleared before they are appended, as the list stores copies.
    Spalte signal = zahl("Funksignalisierung", "txtfunksignalisierung", "##0", Art::Wert);
    Spalte ablauf = zahl("Funkablauf", "txtfunkablauf", "##0", Art::Wert);
    signal.spiegeln = ablauf.spiegeln = false;
    t << signal << ablauf
      << optionen("Funkmodus",
                  {QStringLiteral("optfunkmodus1"), QStringLiteral("optfunkmodus2"),
                   QStringLiteral("optfunkmodus3")},
                  {1, 2, 3}, false);
    return t;
}

} // namespace

// Built on the first call and constant afterwards, so references and row pointers stay valid until
// static objects are destroyed at program end.
const QList<Spalte>& tabelle() {
    static const QList<Spalte> t = aufbauen();
    return t;
}

// Rows without a control are skipped, so an empty name finds nothing instead of the port list row.
// Only the first button of an option group is found: optZuordnung1 leads to FZuordnung,
// optZuordnung2 gives null.
const Spalte* spalteVon(const QString& control) {
    for (const Spalte& s : tabelle())
        if (!s.control.isEmpty() && s.control == control) return &s;
    return nullptr;
}

// Null is caught before the conversion, so a missing value shows as an empty field and not as a
// formatted number.
QString zahlAnzeigen(const QVariant& wert, const QString& muster) {
    return wert.isNull() ? QString() : Format(CDbl(wert), muster);
}

// Trimming comes first so that outer blanks don't use up the 100 places: a name of 5 characters
// gets 95 blanks. The last argument makes leftJustified cut longer names, which it would otherwise
// return at full length.
QString druckername(const QString& name) {
    return name.trimmed().leftJustified(100, u' ', true);
}

double baud(const QString& zeile) {
    return Val(zeile);
}

// Compares numbers, not texts, and returns the first match: with rows "4800" and "9600", a stored
// 9600 gives 1. A caller must check for -1 before using the result as an index.
int baudzeile(const QStringList& zeilen, const QVariant& gespeichert) {
    const double rate = CDbl(gespeichert);
    for (int i = 0; i < zeilen.size(); ++i)
        if (Val(zeilen.at(i)) == rate) return i;
    return -1;
}

// Both sides are trimmed, so a name padded by druckername still matches its list entry. The
// comparison is case-sensitive. Since 0 also means no match, the result alone does not tell
// whether the name was found.
int druckerzeile(const QStringList& zeilen, const QString& name) {
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen.at(i).trimmed() == name.trimmed()) return i;
    return 0;
}

// The position of the first button that is on picks the value: with only the second on, Funkmodus
// gives 2 but FZuordnung gives 1, as its values start at 0. The loop stops at the shorter list, so
// missing states count as off. The empty result keeps "none chosen" apart from a real 0.
std::optional<int> optionswert(const Spalte& spalte, const QList<bool>& an) {
    for (int i = 0; i < spalte.werte.size() && i < an.size(); ++i)
        if (an.at(i)) return spalte.werte.at(i);
    return std::nullopt;
}

} // namespace einstellungsspalten
