#include "platform/textvergleich.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace textvergleich {

namespace {
bool istAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The letters without case and accents, so that "Äpfel" sorts among the A and "ß" as "ss".
QString grundbuchstaben(QStringView text) {
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (QChar c : text) {
        if (c == u'ß') {
            ergebnis += QStringLiteral("ss");
            continue;
        }
        const QString zerlegt = c.decomposition();
        ergebnis +=
            (c.decompositionTag() == QChar::Canonical && !zerlegt.isEmpty() ? zerlegt.front() : c)
                .toCaseFolded();
    }
    return ergebnis;
}
} // namespace

int vergleichen(QStringView a, QStringView b) {
    if (istAscii(a) && istAscii(b)) return a.compare(b, Qt::CaseInsensitive);
    // Equal only when equal without regard to case; the accents order within the same letters.
    if (const int grob = grundbuchstaben(a).compare(grundbuchstaben(b)); grob != 0) return grob;
    return a.compare(b, Qt::CaseInsensitive);
}

bool like(QStringView text, QStringView muster, char32_t escape) {
    struct Zeichen {
        char32_t code;
        bool woertlich;
    };
    QList<Zeichen> m;
    const QList<uint> roh = muster.toUcs4();
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (escape != 0 && roh.at(i) == escape && i + 1 < roh.size()) {
            ++i;
            m.append({QChar::toCaseFolded(roh.at(i)), true});
        } else {
            m.append({QChar::toCaseFolded(roh.at(i)), escape != 0 && roh.at(i) == escape});
        }
    }
    QList<uint> t = text.toUcs4();
    for (uint& c : t)
        c = QChar::toCaseFolded(c);

    auto ist = [&](qsizetype p, char32_t zeichen) {
        return !m.at(p).woertlich && m.at(p).code == zeichen;
    };
    // Greedy matching; on a mismatch the last % takes one more character.
    qsizetype ti = 0, pi = 0, sternP = -1, sternT = 0;
    while (ti < t.size()) {
        if (pi < m.size() && ist(pi, U'%')) {
            sternP = pi++;
            sternT = ti;
        } else if (pi < m.size() && (ist(pi, U'_') || m.at(pi).code == t.at(ti))) {
            ++pi;
            ++ti;
        } else if (sternP >= 0) {
            pi = sternP + 1;
            ti = ++sternT;
        } else {
            return false;
        }
    }
    while (pi < m.size() && ist(pi, U'%'))
        ++pi;
    return pi == m.size();
}

namespace {

QStringView alsText(sqlite3_value* wert) {
    const auto* daten = static_cast<const QChar*>(sqlite3_value_text16(wert));
    return QStringView(daten, sqlite3_value_bytes16(wert) / qsizetype(sizeof(QChar)));
}

// Called for every row an index range or a sort passes: texts that agree in ASCII up to where
// they differ (dates, times, most names) are decided in place, as vergleichen() decides them,
// without making strings of them. Equal bytes are passed eight at a time while they are ASCII
// (the shared beginnings of names), and one at a time without folding their case.
int sortierfolge(void*, int laengeA, const void* a, int laengeB, const void* b) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const auto klein = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const int kuerzer = std::min(laengeA, laengeB);
    int i = 0;
    for (; i + 8 <= kuerzer; i += 8) {
        std::uint64_t p = 0;
        std::uint64_t q = 0;
        std::memcpy(&p, x + i, 8);
        std::memcpy(&q, y + i, 8);
        if (p != q || ((p | q) & 0x8080808080808080U) != 0) break;
    }
    for (; i < kuerzer; ++i) {
        const unsigned char p = x[i];
        const unsigned char q = y[i];
        if ((p | q) >= 0x80)
            return vergleichen(QString::fromUtf8(static_cast<const char*>(a), laengeA),
                               QString::fromUtf8(static_cast<const char*>(b), laengeB));
        if (p == q) continue;
        if (const int unterschied = klein(p) - klein(q); unterschied != 0) return unterschied;
    }
    return laengeA - laengeB;
}

// like(pattern, text [, escape]), as SQLite calls it for "text LIKE pattern [ESCAPE escape]".
void likeFunktion(sqlite3_context* kontext, int anzahl, sqlite3_value** argumente) {
    for (int i = 0; i < anzahl; ++i) {
        if (sqlite3_value_type(argumente[i]) == SQLITE_NULL) {
            sqlite3_result_null(kontext);
            return;
        }
    }
    char32_t escape = 0;
    if (anzahl == 3) {
        const QList<uint> zeichen = alsText(argumente[2]).toUcs4();
        if (zeichen.size() != 1) {
            sqlite3_result_error(kontext, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = zeichen.first();
    }
    const QString muster = alsText(argumente[0]).toString();
    sqlite3_result_int(kontext, like(alsText(argumente[1]), muster, escape) ? 1 : 0);
}

} // namespace

int registrieren(sqlite3* verbindung) {
    int rc = sqlite3_create_collation_v2(verbindung, "NOCASE", SQLITE_UTF8, nullptr, &sortierfolge,
                                         nullptr);
    const int art = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(verbindung, "like", 2, art, nullptr, &likeFunktion, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(verbindung, "like", 3, art, nullptr, &likeFunktion, nullptr,
                                        nullptr, nullptr);
    return rc;
}

} // namespace textvergleich
