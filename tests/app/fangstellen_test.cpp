// Every catch of the sources does something with what it caught: it logs it, rethrows it, hands
// it on or answers with it. A catch without a statement lets an error pass without a word.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace fangstellen_test {

namespace {

struct Fangstelle {
    QString datei; // relative to the sources
    int zeile;
    QString gefangen; // what the parentheses hold
    QString rumpf;    // without comments
};

// Hands each catch of the sources, in order.
int fangstellenLesen(const std::function<void(const Fangstelle&)>& sehen) {
    static const QRegularExpression fang(QStringLiteral(R"(catch\s*\(([^)]*)\)\s*\{)"));
    static const QRegularExpression kommentar(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    int fangstellen = 0;
    QDirIterator quellen(QStringLiteral(KELON_QUELLEN),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (quellen.hasNext()) {
        QFile datei(quellen.next());
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
        const QString text = QString::fromUtf8(datei.readAll());
        for (const QRegularExpressionMatch& m : fang.globalMatch(text)) {
            ++fangstellen;
            qsizetype ende = m.capturedEnd();
            for (int tiefe = 1; tiefe > 0 && ende < text.size(); ++ende)
                tiefe += text[ende] == u'{' ? 1 : text[ende] == u'}' ? -1 : 0;
            QString rumpf = text.mid(m.capturedEnd(), ende - 1 - m.capturedEnd());
            sehen({datei.fileName().mid(QStringLiteral(KELON_QUELLEN).size() + 1),
                   int(text.left(m.capturedStart()).count(u'\n') + 1), m.captured(1).trimmed(),
                   rumpf.remove(kommentar)});
        }
    }
    return fangstellen;
}

} // namespace

TEST(Fangstellen, KeineLeereFangstelle) {
    QStringList leer;
    const int fangstellen = fangstellenLesen([&](const Fangstelle& f) {
        if (f.rumpf.trimmed().isEmpty()) leer << QStringLiteral("%1:%2").arg(f.datei).arg(f.zeile);
    });
    EXPECT_GT(fangstellen, 100) << "the sources were read";
    EXPECT_TRUE(leer.isEmpty()) << leer.join(QStringLiteral(", ")).toStdString();
}

// A catch that neither logs, rethrows, tells the operator, hands the error on nor reads it answers
// with a value in its place. Those that may are listed here with the reason, per file; any other
// lets a failure pass without a word.
TEST(Fangstellen, NurBegruendeteAntwortenOhneWort) {
    static const QRegularExpression tut(QStringLiteral(
        R"(throw|[Pp]rotokoll|[Mm]elden|[Hh]inweis|MsgBox|frage\s*\(|fehler\s*\(|current_exception|laufzeitfehler|unerwartet)"));
    static const QRegularExpression name(QStringLiteral(R"([&*\s](\w+)$)"));
    static const struct {
        const char* datei;
        int anzahl;
        const char* grund;
    } antworten[] = {
        {"acquisition/ampel.cpp", 1, "the check's result text names the failure"},
        {"acquisition/diagnose.cpp", 1,
         "a damaged diagnostics group keeps the values it showed; the weight is not touched"},
        {"evaluation/achsurteil.cpp", 1, "a stored figure that is no number is written anew"},
        {"evaluation/kalibrierkurve.cpp", 1, "a line that cannot be drawn gives moisture 0"},
        {"frame/texte.cpp", 1, "a text the table cannot give falls back to the German one"},
        {"masterdata/seitenliste.cpp", 1, "a number filter that is no number marks it invalid"},
        {"moisture/kalibrierung.cpp", 1, "a refused leave of a curve holds the list on it"},
        {"platform/datenbankdatei.cpp", 1, "a file that may not be written is opened to read"},
        {"records/wiegungdatensatzanlegen.cpp", 1,
         "a master row that cannot be looked up (a Null short name) is not taken"},
        {"reports/berichtsschema.cpp", 1,
         "a report's lookup that cannot run leaves its fields empty, row by row"},
        {"reports/wiegungfelder.cpp", 1, "the storage places are in the linked database only"},
    };
    QMap<QString, QStringList> gefunden;
    fangstellenLesen([&](const Fangstelle& f) {
        if (tut.match(f.rumpf).hasMatch()) return;
        const QRegularExpressionMatch n = name.match(f.gefangen);
        if (f.gefangen != QLatin1String("...") && n.hasMatch() &&
            f.rumpf.contains(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(n.captured(1)))))
            return;
        gefunden[f.datei] << QString::number(f.zeile);
    });
    for (const auto& a : antworten) {
        const QString datei = QString::fromLatin1(a.datei);
        EXPECT_EQ(gefunden.value(datei).size(), a.anzahl) << a.datei << " (" << a.grund << ")";
        gefunden.remove(datei);
    }
    for (auto it = gefunden.cbegin(); it != gefunden.cend(); ++it)
        ADD_FAILURE() << it.key().toStdString() << ':' << it.value().join(u',').toStdString()
                      << ": a catch that says nothing of what it caught";
}

} // namespace fangstellen_test
