/*
 * Quotes text and names for SQL and rewrites Jet SQL as SQLite SQL. The rewriting is one pass from
 * left to right that copies what both dialects share and translates literals, bracketed names,
 * dates, a few keywords and operators on the way. It remembers the last word and whether a LIKE
 * pattern is due, because the same token can mean different things after them. Row limits wait
 * with their bracket depth until their SELECT ends, and the finished text goes through
 * verbuendeEbnen.
 */
#include "platform/sqltext.h"

#include "platform/verbundebnen.h"

#include <QList>
#include <QRegularExpression>

QString sqlText(const QString& text) {
    QString ergebnis = text;
    ergebnis.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + ergebnis + QLatin1Char('\'');
}

QString sqlName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// Puts each Jet wildcard in brackets so that it stands for itself: 5* becomes 5[*], which
// likeMuster turns back into a plain 5*. The result still needs sqlText around it.
QString likeLiteral(const QString& text) {
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            ergebnis += QLatin1Char('[') + c + QLatin1Char(']');
        else
            ergebnis += c;
    }
    return ergebnis;
}

namespace {

bool istWortzeichen(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The content of a Jet LIKE pattern as an SQLite LIKE pattern for ESCAPE '\'.
QString likeMuster(const QString& jet, bool* maskiert) {
    QString ergebnis;
    auto woertlich = [&](QChar c) {
        // These are ordinary characters in Jet but special in the SQLite pattern; the caller
        // learns through maskiert that it must add an ESCAPE clause.
        if (c == u'%' || c == u'_' || c == u'\\') {
            ergebnis += QLatin1Char('\\');
            *maskiert = true;
        }
        ergebnis += c;
    };
    for (qsizetype i = 0; i < jet.size(); ++i) {
        const QChar c = jet.at(i);
        if (c == u'*')
            ergebnis += QLatin1Char('%');
        else if (c == u'?')
            ergebnis += QLatin1Char('_');
        else if (c == u'[' && i + 2 < jet.size() && jet.at(i + 2) == u']') {
            // One bracketed character stands for itself, and still needs escaping if SQLite treats
            // it as special: [*] gives *, while [%] gives \% here.
            woertlich(jet.at(i + 1));
            i += 2;
        } else
            woertlich(c);
    }
    return ergebnis;
}

// A Jet date literal (#mm/dd/yyyy# with an optional time) as SQLite text, or an empty string.
QString datumsliteral(const QString& sql, qsizetype start, qsizetype* ende) {
    static const QRegularExpression muster(
        QStringLiteral(R"(#(\d{1,2})/(\d{1,2})/(\d{4})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?#)"));
    // The match has to begin exactly at this #, or a date further on would be taken and the text
    // before it lost.
    const auto treffer = muster.match(sql, start, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption);
    if (!treffer.hasMatch()) return {};
    *ende = treffer.capturedEnd();
    auto zahl = [&](int gruppe, int stellen) {
        return treffer.captured(gruppe).rightJustified(stellen, QLatin1Char('0'));
    };
    // Month and day change places and are padded, so that text order is date order: #3/7/2024
    // 9:05# gives '2024-03-07 09:05:00'.
    QString text = zahl(3, 4) + u'-' + zahl(1, 2) + u'-' + zahl(2, 2);
    if (treffer.hasCaptured(4)) {
        text += u' ' + zahl(4, 2) + u':' + zahl(5, 2) + u':' +
                (treffer.hasCaptured(6) ? zahl(6, 2) : QStringLiteral("00"));
    }
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Reads a quoted run from sql[i] (the opening quote) to its closing quote; a doubled quote
// stands for one. Returns the content and moves i past the closing quote.
QString gequotet(const QString& sql, qsizetype& i) {
    const QChar quote = sql.at(i);
    QString inhalt;
    for (++i; i < sql.size(); ++i) {
        if (sql.at(i) == quote) {
            // Only a doubled quote of the kind that opened the run counts as one; the other kind
            // is plain content. Without a closing quote the run reaches to the end of the text.
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                inhalt += quote;
                ++i;
                continue;
            }
            ++i;
            break;
        }
        inhalt += sql.at(i);
    }
    return inhalt;
}

} // namespace

QString jetNachSqlite(const QString& sql) {
    // A row limit waiting for the end of its SELECT: the bracket depth at which TOP stood, and its
    // digits.
    struct Grenze {
        int tiefe;
        QString anzahl;
    };
    QString aus;
    aus.reserve(sql.size() + 16);
    QList<Grenze> grenzen; // pending LIMITs of SELECT TOP, innermost last
    int tiefe = 0;
    QString letztesWort;    // the last keyword or name, upper case
    bool likeFolgt = false; // the next literal is a LIKE pattern

    // Writes the pending limits of this depth and deeper, innermost first; those of enclosing
    // SELECTs stay in the list.
    auto grenzenSchliessen = [&](int bisTiefe) {
        while (!grenzen.isEmpty() && grenzen.last().tiefe >= bisTiefe) {
            aus += QLatin1String(" LIMIT ") + grenzen.takeLast().anzahl;
        }
    };
    auto literal = [&](const QString& inhalt) {
        if (likeFolgt) {
            bool maskiert = false;
            aus += sqlText(likeMuster(inhalt, &maskiert));
            // Without an ESCAPE clause SQLite reads a backslash as an ordinary character, so the
            // clause comes only with a pattern that needs it: LIKE "50%*" becomes LIKE '50\%%'
            // ESCAPE '\'.
            if (maskiert) aus += QLatin1String(" ESCAPE '\\'");
        } else {
            aus += sqlText(inhalt);
        }
        likeFolgt = false;
        letztesWort.clear();
    };

    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        // Jet accepts both quotes around text, whereas in SQLite double quotes mark a name; both
        // therefore come out in single quotes.
        if (c == u'\'' || c == u'"') {
            literal(gequotet(sql, i));
        } else if (c == u'[') {
            const qsizetype ende = sql.indexOf(u']', i + 1);
            const qsizetype stop = ende < 0 ? sql.size() : ende;
            aus += sqlName(sql.mid(i + 1, stop - i - 1));
            i = stop + 1;
            // A mark that equals no keyword, so a field called [Select] in front of TOP is not
            // taken for the keyword.
            letztesWort = QStringLiteral("\"");
            likeFolgt = false;
        } else if (c == u'#') {
            qsizetype ende = 0;
            const QString datum = datumsliteral(sql, i, &ende);
            if (datum.isEmpty()) {
                aus += c;
                ++i;
            } else {
                aus += datum;
                i = ende;
            }
        } else if (c == u'&') {
            aus += QLatin1String("||");
            ++i;
        } else if (c == u'(') {
            aus += c;
            ++tiefe;
            ++i;
        } else if (c == u')') {
            // Must come before the bracket is written and the depth lowered: (SELECT TOP 1 b FROM
            // t) becomes (SELECT b FROM t LIMIT 1).
            grenzenSchliessen(tiefe);
            aus += c;
            --tiefe;
            ++i;
        } else if (istWortzeichen(c)) {
            // Digits are word characters as well, so whole numbers pass through here and are
            // copied unchanged.
            qsizetype ende = i;
            while (ende < sql.size() && istWortzeichen(sql.at(ende)))
                ++ende;
            const QString wort = sql.mid(i, ende - i);
            const QString gross = wort.toUpper();
            if (gross == QLatin1String("TRUE")) {
                // True is -1 in Jet, but 1 in SQLite.
                aus += QLatin1String("-1");
            } else if (gross == QLatin1String("FALSE")) {
                aus += QLatin1Char('0');
            } else if (gross == QLatin1String("TOP") &&
                       (letztesWort == QLatin1String("SELECT") ||
                        letztesWort == QLatin1String("DISTINCT"))) {
                qsizetype z = ende;
                while (z < sql.size() && sql.at(z).isSpace())
                    ++z;
                qsizetype zEnde = z;
                while (zEnde < sql.size() && sql.at(zEnde).isDigit())
                    ++zEnde;
                // TOP is a row limit only with digits after it; otherwise it is copied like any
                // other name.
                if (zEnde > z) {
                    grenzen.append({tiefe, sql.mid(z, zEnde - z)});
                    while (zEnde < sql.size() && sql.at(zEnde).isSpace())
                        ++zEnde;
                    i = zEnde;
                    // Skips the bookkeeping below: the TOP clause leaves no trace in the output,
                    // and the last word stays SELECT or DISTINCT.
                    continue;
                }
                aus += wort;
            } else {
                aus += wort;
            }
            likeFolgt = gross == QLatin1String("LIKE");
            letztesWort = gross;
            i = ende;
        } else {
            // White space keeps both states, so a pattern may stand any distance after LIKE; an
            // operator or comma ends them.
            if (!c.isSpace()) {
                likeFolgt = false;
                letztesWort.clear();
            }
            aus += c;
            ++i;
        }
    }

    // An outer LIMIT has to stand before a closing semicolon: SELECT TOP 3 a FROM t; becomes
    // SELECT a FROM t LIMIT 3; with the tail put back afterwards.
    qsizetype schluss = aus.size();
    while (schluss > 0 && (aus.at(schluss - 1).isSpace() || aus.at(schluss - 1) == u';'))
        --schluss;
    const QString rest = aus.mid(schluss);
    aus.truncate(schluss);
    grenzenSchliessen(0);
    return verbuendeEbnen(aus + rest);
}
