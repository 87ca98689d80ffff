/*
 * Rewrites bracketed chains of inner joins in a statement as flat ones. ebnen cuts the text into
 * tokens, visits the FROM words from the last to the first and lets Leser read the clause behind
 * each. Leser collects the tables and conditions as pieces of the original text, or gives up, and
 * then the clause stays untouched. Tokens hold positions in the text and not copies of it, so a
 * token list belongs to exactly one state of the text.
 */
#include "platform/verbundebnen.h"

#include <QList>
#include <QStringList>

#include <optional>

// Named apart: the build joins this file with others that have their own tokens.
namespace verbundebnen {

// Name is text in double quotes and Text is text in single quotes. Square brackets come out as
// Zeichen, so a table name written in them makes operand give up.
enum class Art { Wort, Name, Text, Auf, Zu, Komma, Zeichen };

// The token covers the text from anfang up to, but not including, ende.
struct Token {
    Art art;
    qsizetype anfang;
    qsizetype ende;
    QString gross; // a word in upper case
};

QList<Token> zerlegen(const QString& sql) {
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        const qsizetype anfang = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A doubled quote stands for one inside the quotes.
            for (++i; i < sql.size(); ++i) {
                if (sql.at(i) != c) continue;
                if (i + 1 < sql.size() && sql.at(i + 1) == c) {
                    ++i;
                    continue;
                }
                break;
            }
            // At a closing quote this steps past it; when the quote is never closed, i already
            // stands at the end of the text and must not go beyond it.
            i = qMin(i + 1, sql.size());
            tokens.append({c == u'"' ? Art::Name : Art::Text, anfang, i, {}});
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            while (i < sql.size() &&
                   (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$'))
                ++i;
            tokens.append({Art::Wort, anfang, i, sql.mid(anfang, i - anfang).toUpper()});
        } else {
            ++i;
            tokens.append({c == u'('   ? Art::Auf
                           : c == u')' ? Art::Zu
                           : c == u',' ? Art::Komma
                                       : Art::Zeichen,
                           anfang,
                           i,
                           {}});
        }
    }
    return tokens;
}

// These words can't be a bare table name or alias. Without them "A INNER JOIN B" would take INNER
// as the alias of A. The same word in double quotes is a Name and stays usable.
bool istSchluesselwort(const Token& t) {
    static const QStringList woerter = {
        QStringLiteral("INNER"),  QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),   QStringLiteral("CROSS"),     QStringLiteral("NATURAL"),
        QStringLiteral("JOIN"),   QStringLiteral("ON"),        QStringLiteral("USING"),
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),     QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"),     QStringLiteral("EXCEPT"),
        QStringLiteral("LIMIT"),  QStringLiteral("INTERSECT"), QStringLiteral("WINDOW")};
    return t.art == Art::Wort && woerter.contains(t.gross);
}

// What a chain yields: the tables in their written order, the conditions with those of a bracket
// before the one that follows it, and whether a bracket was dissolved.
struct Verbund {
    QStringList teile;
    QStringList bedingungen;
    bool geschachtelt = false;
};

// Reads by recursive descent: kette calls operand for each table, and operand calls kette for a
// bracketed chain. It keeps references only, so the text and its tokens must outlive it and stay
// unchanged meanwhile.
class Leser {
public:
    Leser(const QString& sql, const QList<Token>& tokens) : m_sql(sql), m_tokens(tokens) {}

    // The chain of inner joins from token i; i ends on the token after it.
    std::optional<Verbund> kette(qsizetype& i) const {
        std::optional<Verbund> verbund = operand(i);
        while (verbund && wort(i, "INNER") && wort(i + 1, "JOIN")) {
            i += 2;
            const std::optional<Verbund> rechts = operand(i);
            if (!rechts || !wort(i, "ON")) return std::nullopt;
            ++i;
            const qsizetype anfang = i;
            ueberspringen(i);
            // An ON without a condition gives up the clause; text() also needs at least one token.
            if (i == anfang) return std::nullopt;
            // For A INNER JOIN (B INNER JOIN C ON c2) ON c1 the right side brings B, C and c2;
            // appending them before c1 gives A, B, C and c2, c1.
            verbund->teile += rechts->teile;
            verbund->bedingungen += rechts->bedingungen;
            verbund->bedingungen << text(anfang, i);
            verbund->geschachtelt = verbund->geschachtelt || rechts->geschachtelt;
        }
        // A rest such as LEFT JOIN or a comma means that the chain is not made of inner joins
        // alone, so nothing of it may be changed.
        if (verbund && !endetHier(i)) return std::nullopt;
        return verbund;
    }

private:
    // A table (with its alias), a sub-query (kept whole) or a bracketed chain of inner joins.
    std::optional<Verbund> operand(qsizetype& i) const {
        if (i >= m_tokens.size()) return std::nullopt;
        const qsizetype anfang = i;
        // A bracket that starts with SELECT, WITH or VALUES is a sub-query and must keep its
        // brackets; any other is read as a chain of its own.
        if (m_tokens.at(i).art == Art::Auf && !wort(i + 1, "SELECT") && !wort(i + 1, "WITH") &&
            !wort(i + 1, "VALUES")) {
            ++i;
            std::optional<Verbund> innen = kette(i);
            if (!innen || i >= m_tokens.size() || m_tokens.at(i).art != Art::Zu)
                return std::nullopt;
            ++i;
            // An alias behind this bracket is not read here. The caller then finds neither a join,
            // an ON nor an end, and the clause stays as it is.
            innen->geschachtelt = true;
            return innen;
        }
        if (m_tokens.at(i).art == Art::Auf) {
            int tiefe = 0;
            // The first pass counts the opening bracket itself, so the loop ends just behind its
            // partner, or at the end of the tokens if there is none.
            do {
                tiefe += m_tokens.at(i).art == Art::Auf  ? 1
                         : m_tokens.at(i).art == Art::Zu ? -1
                                                         : 0;
                ++i;
            } while (tiefe > 0 && i < m_tokens.size());
            if (tiefe > 0) return std::nullopt;
        } else if (istName(i)) {
            ++i;
            if (zeichen(i, u'.') && istName(i + 1)) i += 2;
        } else {
            return std::nullopt;
        }
        if (wort(i, "AS")) ++i;
        if (istName(i)) ++i;
        return Verbund{{text(anfang, i)}, {}, false};
    }

    // Moves i past a join's condition: up to the bracket that closes around it, the next join or
    // the clause after the FROM clause.
    void ueberspringen(qsizetype& i) const {
        int tiefe = 0;
        for (; i < m_tokens.size(); ++i) {
            const Token& t = m_tokens.at(i);
            if (t.art == Art::Auf) {
                ++tiefe;
            } else if (t.art == Art::Zu) {
                // This bracket closes the chain around the condition; it is left for operand to
                // take.
                if (tiefe == 0) return;
                --tiefe;
            } else if (tiefe == 0 && (istSchluesselwort(t) || t.art == Art::Komma ||
                                      (t.art == Art::Zeichen && m_sql.at(t.anfang) == u';'))) {
                return;
            }
        }
    }

    // True where a chain may properly end: at the end of the text, a closing bracket, a semicolon
    // or a later clause such as WHERE. The join words are keywords too but are excluded, as they
    // mean that the join goes on in a form not handled here.
    bool endetHier(qsizetype i) const {
        if (i >= m_tokens.size()) return true;
        const Token& t = m_tokens.at(i);
        return t.art == Art::Zu || (t.art == Art::Zeichen && m_sql.at(t.anfang) == u';') ||
               (istSchluesselwort(t) && t.gross != QLatin1String("INNER") &&
                t.gross != QLatin1String("LEFT") && t.gross != QLatin1String("RIGHT") &&
                t.gross != QLatin1String("FULL") && t.gross != QLatin1String("CROSS") &&
                t.gross != QLatin1String("NATURAL") && t.gross != QLatin1String("JOIN") &&
                t.gross != QLatin1String("ON") && t.gross != QLatin1String("USING"));
    }

    // An index past the end gives false, so callers may look ahead unchecked. The word must be
    // given in upper case, as gross is.
    bool wort(qsizetype i, const char* w) const {
        return i < m_tokens.size() && m_tokens.at(i).art == Art::Wort &&
               m_tokens.at(i).gross == QLatin1String(w);
    }
    bool zeichen(qsizetype i, QChar c) const {
        return i < m_tokens.size() && m_tokens.at(i).art == Art::Zeichen &&
               m_sql.at(m_tokens.at(i).anfang) == c;
    }
    bool istName(qsizetype i) const {
        return i < m_tokens.size() &&
               (m_tokens.at(i).art == Art::Name ||
                (m_tokens.at(i).art == Art::Wort && !istSchluesselwort(m_tokens.at(i))));
    }
    // The original text of the tokens from von up to, but not including, bis, with the spacing
    // between them; bis must be greater than von.
    QString text(qsizetype von, qsizetype bis) const {
        const qsizetype anfang = m_tokens.at(von).anfang;
        return m_sql.mid(anfang, m_tokens.at(bis - 1).ende - anfang);
    }

    const QString& m_sql;
    const QList<Token>& m_tokens;
};

QString ebnen(const QString& sqlite) {
    // Cheap test first: most statements have no bracketed join at all.
    if (!sqlite.contains(QLatin1String("JOIN"), Qt::CaseInsensitive)) return sqlite;
    QString sql = sqlite;
    // From the last FROM to the first, so that a sub-query's clause is flat before the one around
    // it takes its text; each change moves what follows it, so the text is read anew.
    QList<Token> tokens = zerlegen(sql);
    qsizetype nummer = 0;
    for (const Token& t : tokens)
        nummer += t.art == Art::Wort && t.gross == QLatin1String("FROM");
    while (nummer-- > 0) {
        qsizetype von = 0;
        // Finds the FROM with this number, counted from 0. The search needs no bound: a change
        // lies behind its own FROM, so the earlier ones keep their number and place.
        for (qsizetype n = 0;; ++von)
            if (tokens.at(von).art == Art::Wort && tokens.at(von).gross == QLatin1String("FROM") &&
                n++ == nummer)
                break;
        qsizetype bis = ++von;
        const std::optional<Verbund> verbund = Leser(sql, tokens).kette(bis);
        // Without a dissolved bracket the clause is flat already; without a condition, as in FROM
        // (A), there would be nothing to write after ON.
        if (!verbund || !verbund->geschachtelt || verbund->bedingungen.isEmpty()) continue;
        QStringList bedingungen;
        // AND binds tighter than OR, so each condition gets brackets: x OR y and z become (x OR y)
        // AND (z).
        for (const QString& b : verbund->bedingungen)
            bedingungen << u'(' + b + u')';
        const qsizetype anfang = tokens.at(von).anfang;
        sql.replace(anfang, tokens.at(bis - 1).ende - anfang,
                    verbund->teile.join(QLatin1String(" INNER JOIN ")) + QLatin1String(" ON ") +
                        bedingungen.join(QLatin1String(" AND ")));
        tokens = zerlegen(sql);
    }
    return sql;
}

} // namespace verbundebnen

QString verbuendeEbnen(const QString& sqlite) {
    return verbundebnen::ebnen(sqlite);
}
