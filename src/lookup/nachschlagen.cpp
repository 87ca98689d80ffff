/*
 * Builds the queries that fill a lookup combo's list and finds rows among those already loaded.
 * The query functions only return text; loading it is left to the caller. A search walks a copy of
 * the record set and then moves the caller's own to the hit, so display texts and keys are read
 * from there afterwards. Names are compared in their shown form throughout, which ties the
 * type-ahead, the display and the resolution of typed text together.
 */
#include "lookup/nachschlagen.h"

#include "frame/zeilennamen.h"
#include "platform/datensatzgruppe.h"
#include "platform/sqltext.h"
#include "platform/werte.h"
#include "platform/zeichenketten.h"

#include <cmath>

namespace {

QString sortierspalte(const Stammglied& glied) {
    return glied.kuerzel ? QStringLiteral("kürzel") : QStringLiteral("nummer");
}

// The condition widened by the member's row for none.
QString mitKeinemSatz(const Stammglied& glied, const QString& bedingung) {
    // Zero means that there is no such row. The brackets keep the alternative together when an
    // "and" follows: with row 5, "aktiv = 1" becomes "(aktiv = 1 or lnummer = 5)".
    if (glied.keinSatz == 0) return bedingung;
    return QStringLiteral("(%1 or lnummer = %2)").arg(bedingung).arg(glied.keinSatz);
}

// A column of the current row, found by its name once for a walk over the rows, not for each row;
// a name the query lacks raises its error where reading it by name would.
class Spaltenwert {
public:
    // Keeps a reference, so the record set must outlive this object; the value read is that of
    // whatever row it stands on at the call.
    Spaltenwert(const Datensatzgruppe& zeilen, const QString& name)
        : m_zeilen(zeilen), m_name(name) {}
    QVariant operator()() {
        if (m_index < 0) m_index = m_zeilen.spaltenindex(m_name);
        return m_index < 0 ? m_zeilen.field(m_name) : m_zeilen.field(m_index);
    }

private:
    const Datensatzgruppe& m_zeilen;
    const QString m_name;
    int m_index = -1;
};

// Visits the rows in the record set's order until one fits. The walk is made by `lauf`, a copy of
// the record set that moves unheard, which `passt` reads: the record set itself moves once, to
// the row that fits, or past its last row when none does, where a walk of its own would end.
template <typename Passt>
bool zeilenDurchlaufen(Datensatzgruppe& zeilen, Datensatzgruppe& lauf, Passt passt) {
    // With no rows at all the caller's record set is not moved, unlike after a search that finds
    // nothing.
    if (lauf.recordCount() < 1) return false;
    lauf.moveLast();
    lauf.moveFirst();
    const int anzahl = lauf.recordCount();
    // Ends at the count or at the end of the rows, whichever comes first. Each walk starts at the
    // first row again, so one copy serves several searches in turn.
    for (int i = 1; i <= anzahl; ++i) {
        if (passt()) {
            zeilen.setBookmark(lauf.bookmark());
            return true;
        }
        lauf.moveNext();
        if (lauf.eof()) break;
    }
    zeilen.moveLast();
    zeilen.moveNext();
    return false;
}

// The wanted text must come trimmed, as only the column's value is trimmed here.
bool textGleich(const QVariant& wert, const QString& gesucht) {
    return !istNull(wert) && Trim(CStr(wert)) == gesucht;
}

QString gezeigterName(const QVariant& wert) {
    return istNull(wert) ? QString() : Trim(zeilenname(CStr(wert)));
}

// A name compares as the operator reads it, so a built-in row is found by its shown name.
bool nameGleich(const QVariant& wert, const QString& gesucht) {
    return !istNull(wert) && gezeigterName(wert) == gesucht;
}

// Relies on the search having left the record set on the row. A linked picker also gets no text
// when its short code is Null; elsewhere a Null number still shows as blanks.
Treffer treffer(const Datensatzgruppe& zeilen, const Stammglied& glied) {
    Treffer t{QString::number(CLng(zeilen.field(QStringLiteral("lnummer")))), std::nullopt};
    const bool ohneText = istNull(zeilen.field(glied.namensspalte)) ||
                          (glied.kuerzel && istNull(zeilen.field(glied.nummernspalte)));
    if (!ohneText) t.text = anzeigetext(glied, zeilen);
    return t;
}

} // namespace

QString anfangsabfrage(const Stammglied& glied) {
    return QStringLiteral("Select * from %1 where %2 order by %3")
        .arg(glied.tabelle,
             glied.filter ? QStringLiteral("aktiv <> 0") : QStringLiteral("aktiv = 1"),
             sortierspalte(glied));
}

QString vorgabeliste(const Stammglied& glied, bool verknuepft, std::optional<int> gespeichert) {
    QString bedingung = mitKeinemSatz(glied, verknuepft ? QStringLiteral("aktiv <> 0")
                                                        : QStringLiteral("aktiv = 1"));
    // Added behind the other condition, so the stored row is listed whatever its state: linked,
    // with row 5 for none and 12 stored, this gives "(aktiv <> 0 or lnummer = 5) or lnummer = 12".
    if (gespeichert) bedingung += QStringLiteral(" or lnummer = %1").arg(*gespeichert);
    return QStringLiteral("Select * from %1 where %2 order by %3")
        .arg(glied.tabelle, bedingung, sortierspalte(glied));
}

std::optional<QString> eintrittsabfrage(const Stammglied& glied, const QString& tag) {
    // A filter's list does not depend on the tag. For a picker the tag passes through a number, so
    // nothing but digits and a sign reaches the query.
    if (glied.filter) return anfangsabfrage(glied);
    if (tag.isEmpty()) return std::nullopt;
    return QStringLiteral("Select * from %1 where %2 order by %3")
        .arg(glied.tabelle,
             mitKeinemSatz(glied, QStringLiteral("aktiv = 1 or lnummer = ") +
                                      QString::number(qint64(Val(tag)))),
             sortierspalte(glied));
}

QString listenfeld(const Stammglied& glied, const QString& text, const QString& bisher) {
    // "7" chooses the number field, " 7" the name field because its first character is a blank,
    // and "71" keeps the field that "7" chose.
    if (Trim(text).size() != 1) return bisher;
    const QChar erstes = text.at(0);
    return erstes >= u'0' && erstes <= u'9' ? glied.nummernfeld : glied.namensfeld;
}

std::optional<QString> tippabfrage(const Stammglied& glied, const QString& listenfeld,
                                   const QString& text) {
    QString spalte;
    if (listenfeld == glied.namensfeld)
        spalte = glied.namensspalte;
    else if (glied.kuerzel && listenfeld == glied.nummernfeld)
        spalte = glied.nummernspalte;
    else
        return std::nullopt;
    // The typed text is made literal before the star is added, so that star is the only wildcard.
    QString passt = spalte + QStringLiteral(" LIKE ") + sqlText(likeLiteral(Trim(text)) + u'*');
    // Built-in rows are stored under their German names, which the pattern misses when the
    // operator types the shown one; they are added by their exact stored name.
    if (spalte == glied.namensspalte)
        for (const QString& gespeichert : gezeigteZeilennamen(text))
            passt += QStringLiteral(" or %1 = %2").arg(spalte, sqlText(gespeichert));
    // The brackets around the alternatives keep them under the row condition; without them an
    // added built-in name would be listed whatever its state.
    return QStringLiteral("Select * from %1 where %2 and (%3) order by %4")
        .arg(glied.tabelle, mitKeinemSatz(glied, glied.tippbedingung), passt,
             glied.kuerzel ? spalte : QStringLiteral("nummer"));
}

QString nummerntext(const QVariant& nummer, const QVariant& name) {
    const QString zahl = istNull(nummer) ? QString() : QString::number(CLng(nummer));
    // 7 becomes "  7", 1234 becomes "234" and Null three blanks, so the name starts in the same
    // place in every row.
    return (QStringLiteral("   ") + zahl).right(3) + u' ' + gezeigterName(name);
}

QString anzeigetext(const Stammglied& glied, const Datensatzgruppe& zeilen) {
    const QVariant nummer = zeilen.field(glied.nummernspalte);
    const QVariant name = zeilen.field(glied.namensspalte);
    if (glied.kuerzel)
        return (istNull(nummer) ? QString() : Trim(CStr(nummer))) + u' ' + gezeigterName(name);
    if (glied.filter && !istNull(nummer) && CLng(nummer) == -1) return gezeigterName(name);
    return nummerntext(nummer, name);
}

std::optional<QString> zeileZeigen(Datensatzgruppe& zeilen, const Stammglied& glied, int lnummer) {
    // The lambda reads the copy, while the display text below comes from the record set itself,
    // which is on the found row by then.
    Datensatzgruppe lauf = zeilen;
    Spaltenwert lnummerspalte(lauf, QStringLiteral("lnummer"));
    const bool gefunden = zeilenDurchlaufen(zeilen, lauf, [&] {
        const QVariant schluessel = lnummerspalte();
        return !istNull(schluessel) && CLng(schluessel) == lnummer;
    });
    if (!gefunden) return std::nullopt;
    return anzeigetext(glied, zeilen);
}

std::optional<short> dreiZeichenNummer(const QString& text) {
    const double zahl = std::nearbyint(Val((text + QStringLiteral("   ")).left(3)));
    // Checked before the cast, which is undefined for a value out of range; written as a negation,
    // it turns away a NaN too.
    if (!(zahl >= -32768 && zahl <= 32767)) return std::nullopt;
    return short(zahl);
}

std::optional<Treffer> aufloesen(Datensatzgruppe& zeilen, const Stammglied& glied,
                                 const QString& text) {
    const QString gesucht = Trim(text);
    // Without this an empty text would match a row whose name or code is blank. The other members
    // do let an empty text through to the search.
    if (glied.kuerzel && gesucht.isEmpty()) return std::nullopt;
    Datensatzgruppe lauf = zeilen;
    Spaltenwert name(lauf, glied.namensspalte);
    Spaltenwert nummernwert(lauf, glied.nummernspalte);
    // The name goes first, so a row whose whole name starts with digits wins over the row with
    // that number.
    if (zeilenDurchlaufen(zeilen, lauf, [&] { return nameGleich(name(), gesucht); }))
        return treffer(zeilen, glied);
    if (glied.kuerzel) {
        // "AB Meier" gives the code "AB", so a display text made by anzeigetext() leads back to
        // its row; a text without a blank is taken whole.
        const qsizetype blank = text.indexOf(u' ');
        const QString kuerzel = Trim(blank < 0 ? text : text.left(blank));
        if (zeilenDurchlaufen(zeilen, lauf, [&] { return textGleich(nummernwert(), kuerzel); }))
            return treffer(zeilen, glied);
        return std::nullopt;
    }
    // Here the display text leads back by its number: "  7 Meier" gives 7, and so does a typed
    // "7". Several rows with the same number resolve to the first in the list's order.
    const std::optional<short> nummer = dreiZeichenNummer(text);
    if (nummer && zeilenDurchlaufen(zeilen, lauf, [&] {
            const QVariant wert = nummernwert();
            return !istNull(wert) && CDbl(wert) == *nummer;
        }))
        return treffer(zeilen, glied);
    return std::nullopt;
}
