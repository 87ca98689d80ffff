/*
 * Turns numbers, currency amounts and points in time into text by a pattern, with a dot between
 * thousands and a comma before decimals. Names such as "Fixed" or "Short Date" are swapped for a
 * real pattern before any parsing. Numbers are rounded once as decimal values and then written
 * digit by digit into the places of the parsed pattern. Dates are first cut into letter runs and
 * literal text, because the meaning of "m" depends on its neighbours. Both paths read literals
 * with the same helper, which advances the caller's index.
 */
#include "platform/werte.h"

#include "platform/dezimalzahl.h"
#include "platform/fehler.h"

#include <QList>
#include <cmath>

namespace {

bool istName(const QString& muster, const char* name) {
    return muster.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Literal text of a pattern: a backslash takes the next character, double quotes enclose text.
// Returns the literal that starts at i and moves i to its last character.
QString literalLesen(const QString& muster, qsizetype& i) {
    // A backslash at the very end has nothing to take and falls through to the last return, which
    // gives the backslash itself.
    if (muster[i] == u'\\' && i + 1 < muster.size()) return muster[++i];
    if (muster[i] == u'"') {
        qsizetype ende = muster.indexOf(u'"', i + 1);
        // An unclosed quote takes the rest of the pattern; i then equals the size, which ends the
        // caller's loop.
        if (ende < 0) ende = muster.size();
        const QString text = muster.mid(i + 1, ende - i - 1);
        i = ende;
        return text;
    }
    return muster[i];
}

// --- Numbers ---

struct Zahlteil {
    enum Art { Null, Raute, Punkt, Text } art;
    QString text;
};

struct Zahlenmuster {
    QList<Zahlteil> teile;
    bool gruppiert = false;
    bool prozent = false;
};

// Commas leave no part behind: one before the point switches grouping on, one after it has no
// effect. Only the first dot is the decimal point, a later one becomes literal text. A bare "%" is
// kept as text and also noted for scaling, while a quoted or escaped one is mere text, since c is
// then the quote or the backslash.
Zahlenmuster zahlenmusterLesen(const QString& muster) {
    Zahlenmuster m;
    bool nachPunkt = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'0' || c == u'#') {
            m.teile.append(Zahlteil{c == u'0' ? Zahlteil::Null : Zahlteil::Raute, {}});
        } else if (c == u'.' && !nachPunkt) {
            nachPunkt = true;
            m.teile.append(Zahlteil{Zahlteil::Punkt, {}});
        } else if (c == u',') {
            m.gruppiert = m.gruppiert || !nachPunkt;
        } else {
            m.prozent = m.prozent || c == u'%';
            m.teile.append(Zahlteil{Zahlteil::Text, literalLesen(muster, i)});
        }
    }
    return m;
}

// With "#,##0.00" and 1234.5 there are four whole places, one of them compulsory, and two
// compulsory decimals. The digits "1234" and "50" go out as "1", a dot, "234", the comma and "50".
QString zahlFormatieren(Dezimalzahl zahl, const Zahlenmuster& m) {
    if (m.prozent) zahl = zahl.malZehnHoch(2);
    // Without a point in the pattern, punkt ends at the part count, so every digit place counts as
    // a whole place.
    qsizetype punkt = 0;
    for (; punkt < m.teile.size() && m.teile[punkt].art != Zahlteil::Punkt; ++punkt) {
    }

    // Places before the point, of which those from the first "0" on are always filled; places
    // after the point, of which those up to the last "0" are always filled.
    int ganzPlaetze = 0, ganzPflicht = 0, nachPlaetze = 0, nachPflicht = 0;
    for (qsizetype i = 0; i < m.teile.size(); ++i) {
        const auto art = m.teile[i].art;
        if (art != Zahlteil::Null && art != Zahlteil::Raute) continue;
        if (i < punkt) {
            ++ganzPlaetze;
            if (art == Zahlteil::Null || ganzPflicht > 0) ++ganzPflicht;
        } else {
            ++nachPlaetze;
            if (art == Zahlteil::Null) nachPflicht = nachPlaetze;
        }
    }

    // Rounding comes before the split so that a carry reaches the whole digits: 9.996 with two
    // places becomes 10.00.
    zahl = zahl.gerundet(nachPlaetze, Dezimalzahl::Rundung::halbVonNull);
    QByteArray ganz = zahl.ganzzahlteil();
    ganz.prepend(QByteArray(std::max<qsizetype>(0, ganzPflicht - ganz.size()), '0'));
    QByteArray nach = zahl.nachkommastellen(nachPlaetze);
    // Drops only zeros in "#" places after the last "0": 2.5 under "0.0##" is cut from "500" to
    // "5".
    while (nach.size() > nachPflicht && nach.endsWith('0'))
        nach.chop(1);

    QString text = zahl.istNegativ() ? QStringLiteral("-") : QString();
    qsizetype geschrieben = 0;
    // Writes the whole digits up to index bis, with a thousands dot before each group of three.
    const auto ganzeZiffern = [&](qsizetype bis) {
        for (; geschrieben < bis; ++geschrieben) {
            text += QLatin1Char(ganz[geschrieben]);
            const qsizetype folgende = ganz.size() - 1 - geschrieben;
            if (m.gruppiert && folgende > 0 && folgende % 3 == 0) text += u'.';
        }
    };
    // The first place takes every digit beyond the pattern's places; the others one each.
    int ganzPlatz = 0, nachPlatz = 0;
    for (qsizetype i = 0; i < m.teile.size(); ++i) {
        const Zahlteil& teil = m.teile[i];
        switch (teil.art) {
        case Zahlteil::Text:
            text += teil.text;
            break;
        case Zahlteil::Punkt:
            ganzeZiffern(ganz.size());
            text += u',';
            break;
        case Zahlteil::Null:
        case Zahlteil::Raute:
            if (i < punkt) {
                ++ganzPlatz;
                // Under "000" the number 12345 is written up to index 3, 4 and 5, so the first
                // place emits "123". With fewer digits than places the bound is held at 0 and the
                // surplus "#" places write nothing.
                ganzeZiffern(std::max<qsizetype>(0, ganz.size() - (ganzPlaetze - ganzPlatz)));
            } else if (nachPlatz < nach.size()) {
                text += QLatin1Char(nach[nachPlatz++]);
            }
            break;
        }
    }
    // Has work left only when the pattern holds neither a digit place nor a point; otherwise the
    // whole digits are out already.
    ganzeZiffern(ganz.size());
    return text;
}

QString zahlFormatieren(const Dezimalzahl& zahl, const QString& muster) {
    if (istName(muster, "Fixed"))
        return zahlFormatieren(zahl, zahlenmusterLesen(QStringLiteral("0.00")));
    if (istName(muster, "Standard"))
        return zahlFormatieren(zahl, zahlenmusterLesen(QStringLiteral("#,##0.00")));
    if (istName(muster, "Percent"))
        return zahlFormatieren(zahl, zahlenmusterLesen(QStringLiteral("0.00%")));
    return zahlFormatieren(zahl, zahlenmusterLesen(muster));
}

bool istAllgemeineZahl(const QString& muster) {
    return muster.isEmpty() || istName(muster, "General Number");
}

// --- Dates and times ---

QString datumsteil(const QDateTime& zeitpunkt, QChar art, qsizetype anzahl, bool minute) {
    // Stays -1 for a run length the letter has no form for; the run then comes out as its letters,
    // so "ddd" gives "ddd".
    int wert = -1;
    switch (art.unicode()) {
    case u'd':
        wert = anzahl <= 2 ? zeitpunkt.date().day() : -1;
        break;
    case u'm':
        wert = anzahl > 2 ? -1 : minute ? zeitpunkt.time().minute() : zeitpunkt.date().month();
        break;
    case u'y':
        if (anzahl == 4)
            return QStringLiteral("%1").arg(zeitpunkt.date().year(), 4, 10, QChar(u'0'));
        wert = anzahl == 2 ? zeitpunkt.date().year() % 100 : -1;
        break;
    case u'h':
        wert = anzahl <= 2 ? zeitpunkt.time().hour() : -1;
        break;
    case u'n':
        wert = anzahl <= 2 ? zeitpunkt.time().minute() : -1;
        break;
    case u's':
        wert = anzahl <= 2 ? zeitpunkt.time().second() : -1;
        break;
    }
    if (wert < 0) return QString(anzahl, art);
    return QStringLiteral("%1").arg(wert, int(anzahl), 10, QChar(u'0'));
}

QString datumFormatieren(const QDateTime& zeitpunkt, const QString& muster) {
    struct Teil {
        QChar art; // a letter of "dmyhns", or 0 for literal text
        qsizetype anzahl;
        QString text;
    };
    QList<Teil> teile;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i].toLower();
        if (QStringView(u"dmyhns").contains(c)) {
            qsizetype j = i;
            while (j + 1 < muster.size() && muster[j + 1].toLower() == c)
                ++j;
            teile.append(Teil{c, j - i + 1, {}});
            i = j;
        } else {
            // The slash stands for the date separator of the German settings.
            teile.append(
                Teil{QChar(), 0, c == u'/' ? QStringLiteral(".") : literalLesen(muster, i)});
        }
    }
    // "m" means minutes right after an hour or right before seconds, literal text between.
    const auto nachbar = [&](qsizetype i, int schritt) {
        // Steps over literal parts, whose letter is null, and gives a null letter when it runs off
        // either end, which matches neither "h" nor "s".
        for (i += schritt; i >= 0 && i < teile.size(); i += schritt)
            if (!teile[i].art.isNull()) return teile[i].art;
        return QChar();
    };
    QString text;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const Teil& teil = teile[i];
        if (teil.art.isNull()) {
            text += teil.text;
            continue;
        }
        // In "dd.mm.yyyy hh:mm:ss" the first "mm" stands between "d" and "y" and is the month; the
        // second follows "h" and is the minutes.
        const bool minute = nachbar(i, -1) == u'h' || nachbar(i, 1) == u's';
        text += datumsteil(zeitpunkt, teil.art, teil.anzahl, minute);
    }
    return text;
}

} // namespace

QString Format(double zahl, const QString& muster) {
    if (istAllgemeineZahl(muster)) return CStr(zahl);
    // Infinity and NaN have no digits to place in a pattern. The general case is settled before
    // this check and leaves them to CStr.
    if (!std::isfinite(zahl)) throw Fehler(fehlernummer::ueberlauf);
    return zahlFormatieren(Dezimalzahl::ausDouble(zahl), muster);
}

QString Format(const Currency& betrag, const QString& muster) {
    if (istAllgemeineZahl(muster)) return CStr(QVariant::fromValue(betrag));
    return zahlFormatieren(Dezimalzahl::ausCurrency(betrag), muster);
}

// Names are compared before parsing, since the "S" and "h" of "Short Date" would otherwise be read
// as seconds and hours.
QString Format(const QDateTime& zeitpunkt, const QString& muster) {
    if (istName(muster, "General Date")) {
        const bool mitZeit = zeitpunkt.time() != QTime(0, 0);
        return datumFormatieren(zeitpunkt, mitZeit ? QStringLiteral("dd.mm.yyyy hh:mm:ss")
                                                   : QStringLiteral("dd.mm.yyyy"));
    }
    if (istName(muster, "Short Date"))
        return datumFormatieren(zeitpunkt, QStringLiteral("dd.mm.yyyy"));
    if (istName(muster, "Long Time"))
        return datumFormatieren(zeitpunkt, QStringLiteral("hh:mm:ss"));
    if (istName(muster, "Short Time")) return datumFormatieren(zeitpunkt, QStringLiteral("hh:mm"));
    return datumFormatieren(zeitpunkt, muster);
}
