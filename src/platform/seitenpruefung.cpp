#include "platform/seitenpruefung.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <future>
#include <sqlite3.h>
#include <vector>

namespace {

// What a page is, numbered as the pointer map of an auto-vacuum file records it (1 to 5), and
// the pages the map does not record.
enum Seitenart : quint8 {
    unbelegt = 0,
    wurzel = 1,
    frei = 2,
    ueberlaufErste = 3,
    ueberlaufWeitere = 4,
    baum = 5,
    karte = 6,
    sperre = 7,
};

struct Seite {
    quint32 nummer;
    Seitenart art;
    // The page that points to it: the tree page above it, the tree page holding the cell of a
    // first overflow page, the overflow page before a further one; none for a root.
    quint32 eltern;
};

// The first column of the statement's first row, or the engine's message.
struct Antwort {
    qint64 zahl = 0;
    QString text;
    QString fehler;
};

Antwort fragen(sqlite3* verbindung, const char* sql) {
    sqlite3_stmt* anweisung = nullptr;
    int code = sqlite3_prepare_v2(verbindung, sql, -1, &anweisung, nullptr);
    Antwort antwort;
    if (code == SQLITE_OK) code = sqlite3_step(anweisung);
    if (code == SQLITE_ROW) {
        antwort.zahl = sqlite3_column_int64(anweisung, 0);
        antwort.text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)));
    } else {
        antwort.fehler = QString::fromUtf8(sqlite3_errmsg(verbindung));
    }
    sqlite3_finalize(anweisung);
    return antwort;
}

quint32 zahlAn(const QByteArray& seite, qint64 stelle) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(seite.constData()) + stelle);
}

// The file's header fields the check needs, and its pages read one at a time.
class Datei {
public:
    explicit Datei(const QString& name) : m_datei(name) {
        if (!m_datei.open(QIODevice::ReadOnly)) return;
        m_kopf = m_datei.read(100);
        if (m_kopf.size() < 100) return;
        const int groesse =
            qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(m_kopf.constData()) + 16);
        m_groesse = groesse == 1 ? 65536 : groesse;
        m_nutzbar = m_groesse - uchar(m_kopf.at(20));
    }
    bool gelesen() const { return m_groesse > 0; }
    int nutzbar() const { return m_nutzbar; }
    quint32 ersteFreieSeite() const { return zahlAn(m_kopf, 32); }
    quint32 freieSeiten() const { return zahlAn(m_kopf, 36); }
    // The page holding the file's lock bytes, which the engine never uses.
    quint32 sperrseite() const { return quint32((qint64(1) << 30) / m_groesse + 1); }
    QByteArray seite(quint32 nummer) {
        m_datei.seek(qint64(nummer - 1) * m_groesse);
        const QByteArray inhalt = m_datei.read(m_groesse);
        return inhalt.size() == m_groesse ? inhalt : QByteArray();
    }

private:
    QFile m_datei;
    QByteArray m_kopf;
    int m_groesse = 0;
    int m_nutzbar = 0;
};

// Every page of the file with what it is; a page claimed twice, or past the end, is the finding.
class Belegung {
public:
    explicit Belegung(qint64 seitenzahl)
        : m_art(std::size_t(seitenzahl) + 1, unbelegt), m_eltern(m_art.size(), 0) {}
    qint64 seitenzahl() const { return qint64(m_art.size()) - 1; }
    Seitenart art(quint32 seite) const { return m_art[seite]; }
    quint32 eltern(quint32 seite) const { return m_eltern[seite]; }

    QString belegen(const Seite& seite) {
        if (seite.nummer < 1 || seite.nummer > seitenzahl())
            return QStringLiteral("page %1 out of range").arg(seite.nummer);
        if (m_art[seite.nummer] != unbelegt)
            return QStringLiteral("page %1 used twice").arg(seite.nummer);
        m_art[seite.nummer] = seite.art;
        m_eltern[seite.nummer] = seite.eltern;
        return {};
    }
    qint64 belegt() const {
        return qint64(m_art.size()) - 1 - std::count(m_art.begin() + 1, m_art.end(), unbelegt);
    }

private:
    std::vector<Seitenart> m_art;
    std::vector<quint32> m_eltern;
};

// Follows the list of free pages in the file: trunk pages, each with the next trunk, its count
// of leaves and their numbers. Returns the finding.
QString freieSeitenBelegen(Datei& datei, Belegung& belegung) {
    const int blaetterJeStamm = datei.nutzbar() / 4 - 2;
    qint64 gezaehlt = 0;
    for (quint32 stamm = datei.ersteFreieSeite(); stamm != 0; gezaehlt += 1) {
        if (stamm > belegung.seitenzahl() || gezaehlt >= datei.freieSeiten())
            return QStringLiteral("free-page list reaches page %1").arg(stamm);
        const QByteArray seite = datei.seite(stamm);
        const quint32 blaetter = seite.isEmpty() ? ~0u : zahlAn(seite, 4);
        if (blaetter > quint32(blaetterJeStamm))
            return QStringLiteral("free-page trunk %1 claims %2 leaves").arg(stamm).arg(blaetter);
        QString befund = belegung.belegen({stamm, frei, 0});
        for (quint32 i = 0; i < blaetter && befund.isEmpty(); ++i)
            befund = belegung.belegen({zahlAn(seite, 8 + 4 * qint64(i)), frei, 0});
        if (!befund.isEmpty()) return QStringLiteral("free-page list: ") + befund;
        gezaehlt += blaetter;
        stamm = zahlAn(seite, 0);
    }
    if (gezaehlt != datei.freieSeiten())
        return QStringLiteral("free-page count %1, list %2").arg(datei.freieSeiten()).arg(gezaehlt);
    return {};
}

// The pages of one tree as the engine walks it (dbstat), each with the page that points to it,
// which follows from the walk's path: "/" the root, "/00a/" the child of the root's cell 10,
// "/00a/003+000001" the second overflow page of that child's cell 3. A malformed page ends the
// walk with the engine's error.
QString baumLesen(sqlite3* verbindung, const QByteArray& name, std::vector<Seite>& seiten) {
    sqlite3_stmt* anweisung = nullptr;
    int code =
        sqlite3_prepare_v2(verbindung, "SELECT pageno, path, pagetype FROM dbstat WHERE name = ?",
                           -1, &anweisung, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_bind_text(anweisung, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        QHash<QByteArray, quint32> pfade;
        while ((code = sqlite3_step(anweisung)) == SQLITE_ROW) {
            const auto nummer = quint32(sqlite3_column_int64(anweisung, 0));
            const QByteArray pfad(reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 1)),
                                  sqlite3_column_bytes(anweisung, 1));
            pfade.insert(pfad, nummer);
            // The walk lists a page it cannot read as a tree page as one without cells.
            if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 2)),
                        "corrupted") == 0) {
                sqlite3_finalize(anweisung);
                return QStringLiteral("page %1 of %2 damaged")
                    .arg(nummer)
                    .arg(QString::fromUtf8(name));
            }
            const qsizetype plus = pfad.indexOf('+');
            if (pfad == "/") {
                seiten.push_back({nummer, wurzel, 0});
            } else if (plus < 0) {
                const QByteArray oben = pfad.left(pfad.lastIndexOf('/', pfad.size() - 2) + 1);
                seiten.push_back({nummer, baum, pfade.value(oben)});
            } else if (const uint folge = pfad.mid(plus + 1).toUInt(nullptr, 16); folge == 0) {
                const QByteArray zelle = pfad.left(pfad.lastIndexOf('/', plus) + 1);
                seiten.push_back({nummer, ueberlaufErste, pfade.value(zelle)});
            } else {
                const QByteArray vorige =
                    pfad.left(plus + 1) + QByteArray::number(folge - 1, 16).rightJustified(6, '0');
                seiten.push_back({nummer, ueberlaufWeitere, pfade.value(vorige)});
            }
        }
    }
    const QString fehler =
        code == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(verbindung));
    sqlite3_finalize(anweisung);
    return fehler;
}

// Reads every page of every tree (table or index) of the file and claims them. The trees are
// walked side by side on connections of their own, each taking the next tree that is left.
QString baumseitenBelegen(const QString& datei, sqlite3* verbindung, Belegung& belegung) {
    QList<QByteArray> baeume{"sqlite_schema"};
    sqlite3_stmt* anweisung = nullptr;
    if (sqlite3_prepare_v2(verbindung, "SELECT name FROM sqlite_schema WHERE rootpage > 0", -1,
                           &anweisung, nullptr) == SQLITE_OK) {
        while (sqlite3_step(anweisung) == SQLITE_ROW)
            baeume << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)),
                                 sqlite3_column_bytes(anweisung, 0));
    }
    const int code = sqlite3_finalize(anweisung);
    if (code != SQLITE_OK) return QString::fromUtf8(sqlite3_errstr(code));
    struct Gang {
        std::vector<Seite> seiten;
        QString fehler;
    };
    std::atomic<int> naechster = 0;
    const auto gehen = [&] {
        Gang gang;
        sqlite3* eigene = nullptr;
        sqlite3_open_v2(QFile::encodeName(datei).constData(), &eigene, SQLITE_OPEN_READONLY,
                        nullptr);
        for (int i = naechster++; i < baeume.size() && gang.fehler.isEmpty(); i = naechster++)
            gang.fehler = baumLesen(eigene, baeume.at(i), gang.seiten);
        sqlite3_close(eigene);
        return gang;
    };
    std::vector<std::future<Gang>> gaenge;
    for (int i = 0; i < 4; ++i)
        gaenge.push_back(std::async(std::launch::async, gehen));
    QString befund;
    for (auto& laufend : gaenge) {
        const Gang gang = laufend.get();
        if (befund.isEmpty()) befund = gang.fehler;
        for (auto seite = gang.seiten.begin(); seite != gang.seiten.end() && befund.isEmpty();
             ++seite)
            befund = belegung.belegen(*seite);
    }
    return befund;
}

// The pointer map of an auto-vacuum file records kind and parent of every page after it: its
// pages are the second and every (usable size / 5 + 1)-th after it, the one after the lock-byte
// page where a map page would fall on that.
class Zeigerkarte {
public:
    Zeigerkarte(Datei& datei) : m_datei(datei), m_abstand(datei.nutzbar() / 5 + 1) {}

    quint32 kartenseite(quint32 seite) const {
        const quint32 karte = (seite - 2) / m_abstand * m_abstand + 2;
        return karte == m_datei.sperrseite() ? karte + 1 : karte;
    }
    QString belegen(Belegung& belegung) const {
        for (qint64 seite = 2; seite <= belegung.seitenzahl(); seite += m_abstand) {
            const quint32 karte = kartenseite(quint32(seite));
            if (karte > belegung.seitenzahl()) break;
            if (QString befund = belegung.belegen({karte, Seitenart::karte, 0}); !befund.isEmpty())
                return QStringLiteral("pointer map: ") + befund;
        }
        return {};
    }
    // Each page's entry against what the walk found it to be.
    QString vergleichen(const Belegung& belegung) {
        QByteArray inhalt;
        quint32 gelesen = 0;
        for (quint32 seite = 3; seite <= belegung.seitenzahl(); ++seite) {
            const Seitenart art = belegung.art(seite);
            if (art == Seitenart::karte || art == sperre) continue;
            const quint32 karte = kartenseite(seite);
            if (karte != gelesen) {
                inhalt = m_datei.seite(karte);
                gelesen = karte;
            }
            const qint64 stelle = 5 * qint64(seite - karte - 1);
            if (inhalt.isEmpty() || uchar(inhalt.at(stelle)) != art ||
                zahlAn(inhalt, stelle + 1) != belegung.eltern(seite))
                return QStringLiteral("pointer map wrong for page %1").arg(seite);
        }
        return {};
    }

private:
    Datei& m_datei;
    const quint32 m_abstand;
};

// Whether the engine was built with its page statistics (dbstat), as the system's usually is.
bool mitSeitenstatistik(sqlite3* verbindung) {
    sqlite3_stmt* anweisung = nullptr;
    const int code =
        sqlite3_prepare_v2(verbindung, "SELECT 1 FROM dbstat LIMIT 0", -1, &anweisung, nullptr);
    sqlite3_finalize(anweisung);
    return code == SQLITE_OK;
}

QString seitenBelegen(const QString& name, sqlite3* verbindung, qint64 seitenzahl, bool mitKarte) {
    Datei datei(name);
    if (!datei.gelesen()) return QStringLiteral("file header unreadable");
    Belegung belegung(seitenzahl);
    Zeigerkarte zeigerkarte(datei);
    QString befund = baumseitenBelegen(name, verbindung, belegung);
    if (befund.isEmpty()) befund = freieSeitenBelegen(datei, belegung);
    if (befund.isEmpty() && mitKarte) befund = zeigerkarte.belegen(belegung);
    if (befund.isEmpty() && datei.sperrseite() <= seitenzahl)
        befund = belegung.belegen({datei.sperrseite(), sperre, 0});
    if (befund.isEmpty() && belegung.belegt() != seitenzahl)
        befund = QStringLiteral("%1 of %2 pages in use").arg(belegung.belegt()).arg(seitenzahl);
    if (befund.isEmpty() && mitKarte) befund = zeigerkarte.vergleichen(belegung);
    return befund;
}

} // namespace

QString seitenpruefung(const QString& datei) {
    sqlite3* verbindung = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &verbindung, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        const QString fehler = QString::fromUtf8(sqlite3_errmsg(verbindung));
        sqlite3_close(verbindung);
        return fehler;
    }
    sqlite3_busy_timeout(verbindung, 2000);
    QString befund;
    const Antwort seitenzahl = fragen(verbindung, "PRAGMA page_count");
    const Antwort autovacuum = fragen(verbindung, "PRAGMA auto_vacuum");
    if (!seitenzahl.fehler.isEmpty() || !autovacuum.fehler.isEmpty()) {
        befund = seitenzahl.fehler + autovacuum.fehler;
    } else if (!mitSeitenstatistik(verbindung)) {
        const Antwort pruefung = fragen(verbindung, "PRAGMA quick_check(1)");
        if (pruefung.text != QLatin1String("ok")) befund = pruefung.text + pruefung.fehler;
    } else {
        befund = seitenBelegen(datei, verbindung, seitenzahl.zahl, autovacuum.zahl != 0);
    }
    sqlite3_close(verbindung);
    return befund;
}
