// Counts that may fall but not grow: the shared state's groups (their fields, the source files
// that use each and the assignments to it), the handlers that ask an error's number where they
// could ask its kind, and the steps passed over on their error. A count that grows fails; one
// that fell is lowered here by hand, so that it cannot grow back. The test prints every count.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace sperrklinken_test {

const QString quellen = QStringLiteral(KELON_QUELLEN);

QString lesen(const QString& pfad) {
    QFile datei(pfad);
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
    static const QRegularExpression kommentar(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(datei.readAll()).remove(kommentar);
}

// Every source file of src/, by its path below it, without comments.
const std::map<QString, QString>& quelltexte() {
    static const std::map<QString, QString> texte = [] {
        std::map<QString, QString> t;
        QDirIterator it(quellen, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            t[pfad.mid(quellen.size() + 1)] = lesen(pfad);
        }
        return t;
    }();
    return texte;
}

// A group of the shared state: its struct and the variable that holds it, or the view through
// which the program reads it.
struct Gruppe {
    QString header;
    QString typ;
    QString variable; // empty for a struct held only inside another
    QStringList felder;
};

// The groups in the headers that globale.h gathers.
std::vector<Gruppe> gruppen() {
    static const QRegularExpression einbindung(QStringLiteral(R"x(#include "(frame/\w+\.h)")x"));
    static const QRegularExpression struktur(QStringLiteral(R"(struct (\w+) \{)"));
    static const QRegularExpression name(QStringLiteral(R"((\w+)\s*(?:=[^;]*|\{[^;]*\})?;)"));
    std::vector<Gruppe> g;
    const QString sammlung = quelltexte().at(QStringLiteral("frame/globale.h"));
    for (const QRegularExpressionMatch& e : einbindung.globalMatch(sammlung)) {
        const QString header = e.captured(1);
        const QString text = quelltexte().at(header);
        for (const QRegularExpressionMatch& s : struktur.globalMatch(text)) {
            Gruppe gruppe{header, s.captured(1), {}, {}};
            qsizetype ende = s.capturedEnd();
            for (int tiefe = 1; tiefe > 0; ++ende)
                tiefe += text[ende] == u'{' ? 1 : text[ende] == u'}' ? -1 : 0;
            const QString rumpf = text.mid(s.capturedEnd(), ende - 1 - s.capturedEnd());
            for (const QString& deklaration : rumpf.split(u';', Qt::SkipEmptyParts)) {
                if (deklaration.trimmed().isEmpty()) continue;
                const auto m = name.match(deklaration.trimmed() + u';');
                gruppe.felder << (m.hasMatch() ? m.captured(1) : deklaration.trimmed());
            }
            const QRegularExpression ansicht(
                QStringLiteral(R"(static const %1& (\w+) =)").arg(gruppe.typ));
            const QRegularExpression extern_(QStringLiteral(R"(extern %1 (\w+);)").arg(gruppe.typ));
            gruppe.variable = ansicht.match(text).captured(1);
            if (gruppe.variable.isEmpty()) gruppe.variable = extern_.match(text).captured(1);
            g.push_back(gruppe);
        }
    }
    return g;
}

int treffer(const QRegularExpression& muster, const QString& text) {
    int n = 0;
    for (QRegularExpressionMatchIterator it = muster.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

struct Zaehlung {
    int dateien = 0;     // source files that use the variable
    int zuweisungen = 0; // assignments to the variable or one of its fields
    int schreibende = 0; // source files with such an assignment
};

Zaehlung zaehlen(const Gruppe& g) {
    const QString v = QRegularExpression::escape(g.variable);
    const QString felder = g.felder.join(u'|');
    const QRegularExpression benutzt(
        QStringLiteral(R"((?<![\w.>:])%1\s*\.\s*(?:%2)\b|^\s*%1\s*=\s*\{\s*\}|=\s*%1\s*;)")
            .arg(v, felder),
        QRegularExpression::MultilineOption);
    const QRegularExpression zugewiesen(
        QStringLiteral(
            R"((?<![\w.>:])%1\.(?:%2)\b(?:\[[^\]]*\])?(?:\.\w+)*\s*(?:[-+*/|&]?=(?!=)|\+\+|--))"
            R"(|(?:\+\+|--)\s*%1\.|^\s*%1\s*=\s*\{)")
            .arg(v, felder),
        QRegularExpression::MultilineOption);
    Zaehlung z;
    for (const auto& [pfad, text] : quelltexte()) {
        if (pfad == g.header) continue;
        if (benutzt.match(text).hasMatch()) ++z.dateien;
        const int n = treffer(zugewiesen, text);
        z.zuweisungen += n;
        z.schreibende += n > 0;
    }
    return z;
}

int zaehlen(const QRegularExpression& muster) {
    int n = 0;
    for (const auto& [pfad, text] : quelltexte())
        n += treffer(muster, text);
    return n;
}

// Fails when `gemessen` exceeds `hoechstens`, and prints both.
void halten(const std::string& was, int gemessen, int hoechstens) {
    std::cout << "  " << was << ": " << gemessen << " (at most " << hoechstens << ")\n";
    EXPECT_LE(gemessen, hoechstens) << was << " grew: keep it at or below its count";
}

TEST(Sperrklinken, GemeinsamerZustandWaechstNicht) {
    // struct: fields, and for a group's variable the files that use it, the assignments to it and
    // the files that assign.
    struct Grenze {
        const char* typ;
        int felder;
        int dateien;
        int zuweisungen;
        int schreibende;
    };
    static const Grenze grenzen[] = {
        {"Programmzustand", 4, 27, 7, 4},
        {"Sprachwerte", 8, 56, 14, 6},
        {"Einstellungswerte", 57, 39, 8, 3},
        {"Verknuepfung", 11, 24, 11, 4},
        {"Vorgaben", 8, 6, 1, 1},
        {"Funkvorgabe", 13, 6, 3, 2},
        {"Stammsatz", 3, 0, 0, 0},
        {"Erstestammsaetze", 5, 6, 1, 1},
        {"Eingebautezeilen", 2, 4, 3, 2},
    };
    const std::vector<Gruppe> g = gruppen();
    ASSERT_EQ(g.size(), std::size(grenzen)) << "a group came or went: give it its counts here";
    for (const Grenze& grenze : grenzen) {
        const auto gruppe = std::find_if(g.begin(), g.end(), [&](const Gruppe& x) {
            return x.typ == QLatin1String(grenze.typ);
        });
        ASSERT_NE(gruppe, g.end()) << grenze.typ;
        const std::string typ = grenze.typ;
        halten(typ + " fields", int(gruppe->felder.size()), grenze.felder);
        if (gruppe->variable.isEmpty()) continue;
        const Zaehlung z = zaehlen(*gruppe);
        halten(typ + " files using " + gruppe->variable.toStdString(), z.dateien, grenze.dateien);
        halten(typ + " assignments", z.zuweisungen, grenze.zuweisungen);
        halten(typ + " files assigning", z.schreibende, grenze.schreibende);
    }
    static const QRegularExpression sammlung(QStringLiteral(R"(#include "frame/globale\.h")"));
    halten("files including frame/globale.h", zaehlen(sammlung), 1);
}

TEST(Sperrklinken, EinstellungenSchreibenWenige) {
    // The libraries of src/ built to write the settings (their loader's and the settings
    // window's), and the files that name the settings' object instead of their view.
    QFile liste(quellen + QStringLiteral("/../CMakeLists.txt"));
    ASSERT_TRUE(liste.open(QIODevice::ReadOnly));
    static const QRegularExpression schreibend(QStringLiteral(
        R"(target_compile_definitions\(kelon_\w+ PRIVATE EINSTELLUNGEN_SCHREIBEN\))"));
    halten("libraries that write the settings",
           treffer(schreibend, QString::fromUtf8(liste.readAll())), 2);
    static const QRegularExpression objekt(QStringLiteral(R"(\bgeladeneEinstellungen\b)"));
    int dateien = 0;
    for (const auto& [pfad, text] : quelltexte())
        dateien += pfad != QLatin1String("frame/einstellungswerte.h") && treffer(objekt, text) > 0;
    halten("files naming the settings' object", dateien, 1);
}

TEST(Sperrklinken, FehlernummernfragenWachsenNicht) {
    // A handler that compares an error's number, or switches on it, asks what the kind answers
    // (Fehler::art) unless it tells apart the numbers of one kind.
    static const QRegularExpression frage(
        QStringLiteral(R"(\.nummer\(\)\s*(?:==|!=|<|>)|switch\s*\(\s*\w+\.nummer\(\)\s*\))"));
    halten("questions of an error's number", zaehlen(frage), 5);
}

TEST(Sperrklinken, UebergangeneSchritteWachsenNicht) {
    // A step run by schritt (platform/fehler.h) that fails leaves only a line in the event log. A
    // write of data goes through datenSchreiben (frame/datenschreiben.h) or an error path of its
    // own, which names the file and the cause; what schritt still runs are display and device
    // steps, clean-ups after a failure already told, and the close-out's steps, which its observer
    // sees.
    static const QRegularExpression aufruf(
        QStringLiteral(R"((?<![\w.>:])schritt\s*\(\s*(?:\[|\w+\s*\)))"));
    halten("steps passed over on their error (schritt)", zaehlen(aufruf), 97);
}

TEST(Sperrklinken, FensterseiteInDerLogikWaechstNicht) {
    // The logic folders reach message boxes and the wait cursor through platform/rueckmeldung.h,
    // which needs no widgets; the files that still use the window side's own headers or the
    // cursor directly are counted per folder.
    static const QRegularExpression fensterseite(
        QStringLiteral(R"(#include "(?:widgets/meldungen|platform/sanduhr)\.h"|)"
                       R"(Q(?:Gui)?Application::(?:set|restore)OverrideCursor)"));
    static const std::pair<const char*, int> ordner[] = {{"frame", 0},      {"records", 0},
                                                         {"evaluation", 0}, {"schema", 0},
                                                         {"lookup", 0},     {"acquisition", 0}};
    for (const auto& [name, hoechstens] : ordner) {
        int dateien = 0;
        for (const auto& [pfad, text] : quelltexte())
            if (pfad.startsWith(QLatin1String(name) + u'/') && treffer(fensterseite, text) > 0)
                ++dateien;
        halten(std::string("files of ") + name + " using the window side directly", dateien,
               hoechstens);
    }
}

} // namespace sperrklinken_test
