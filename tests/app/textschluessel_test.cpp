// Every UI text that the program looks up has a row in data/texte.tsv, and every row a text in
// each language. The keys come from two places: the lookups in the sources whose three key parts
// are written out (or held in a local text variable of the same file), and the captions, tool tips
// and column headings of the windows, built offscreen, that formulartexteladen translates.
#include "app/start.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "frame/formulartexte.h"
#include "frame/protokollfenster.h"
#include "mainwindow/frmvorschau.h"
#include "mainwindow/haupt.h"
#include "masterdata/stamm.h"
#include "platform/anwendung.h"
#include "presets/frmvor.h"
#include "reports/auswiegungen.h"
#include "support/testumgebung.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using Schluessel = QString; // "form|control|property", compared without regard to case

Schluessel schluessel(const QString& form, const QString& control, const QString& property) {
    return (form.trimmed() + u'|' + control.trimmed() + u'|' + property.trimmed()).toLower();
}

struct Texttabelle {
    QStringList sprachen;
    QList<QStringList> zeilen; // form, control, property, then the nine languages
};

Texttabelle texttabelle() {
    QFile datei(QStringLiteral(KELON_DATEN "/texte.tsv"));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
    Texttabelle tabelle;
    bool kopf = true;
    for (const QString& zeile : QString::fromUtf8(datei.readAll()).split(u'\n')) {
        if (zeile.isEmpty() || zeile.startsWith(u'#')) continue;
        QStringList zellen = zeile.split(u'\t');
        if (kopf) {
            tabelle.sprachen = zellen.mid(3);
            kopf = false;
            continue;
        }
        while (zellen.size() < 12)
            zellen.append(QString());
        tabelle.zeilen.append(zellen);
    }
    return tabelle;
}

QSet<Schluessel> vorhandeneSchluessel() {
    QSet<Schluessel> vorhanden;
    for (const QStringList& zeile : texttabelle().zeilen)
        vorhanden.insert(schluessel(zeile[0], zeile[1], zeile[2]));
    return vorhanden;
}

// The keys of the lookups in the sources. An argument is a literal or a local text variable that
// the file sets from a literal; calls built otherwise are counted as not resolved.
struct Quellschluessel {
    QMap<Schluessel, QString> gefunden; // key → file of its first use
    QStringList ungeloest;
};

Quellschluessel quellschluessel() {
    static const QString literal =
        QStringLiteral(R"re((?:QStringLiteral|QString::fromLatin1)\("([^"]*)"\))re");
    static const QString argument = QStringLiteral(R"re(\s*(%1|[A-Za-z_]\w*)\s*)re").arg(literal);
    static const QRegularExpression aufruf(
        QStringLiteral(R"re(\b(?:fehler)?textladen\(%1,%1,%1[,)])re").arg(argument));
    static const QRegularExpression variable(
        QStringLiteral(R"re(QString\s+([A-Za-z_]\w*)\s*(?:=\s*|\()%1)re").arg(literal));
    static const QRegularExpression literalAusdruck(literal);

    Quellschluessel ergebnis;
    QDirIterator it(QStringLiteral(KELON_QUELLEN), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) continue;
        const QString quelle = QString::fromUtf8(datei.readAll());
        const QString kurz = pfad.mid(QStringLiteral(KELON_QUELLEN).size() + 1);
        // A variable stands for the literal of its nearest assignment before the call.
        QList<std::tuple<qsizetype, QString, QString>> zuweisungen;
        for (auto treffer = variable.globalMatch(quelle); treffer.hasNext();) {
            const auto t = treffer.next();
            zuweisungen.append({t.capturedStart(), t.captured(1), t.captured(2)});
        }
        const auto aufloesen = [&](const QString& name,
                                   qsizetype stelle) -> std::optional<QString> {
            std::optional<QString> wert;
            for (const auto& [position, variablenname, literalwert] : zuweisungen)
                if (position < stelle && variablenname == name) wert = literalwert;
            return wert;
        };
        for (auto treffer = aufruf.globalMatch(quelle); treffer.hasNext();) {
            const auto t = treffer.next();
            QStringList teile;
            for (int i = 1; i <= 3; ++i) {
                const QString arg = t.captured(2 * i - 1).trimmed();
                const auto wert = literalAusdruck.match(arg);
                if (wert.hasMatch())
                    teile.append(wert.captured(1));
                else if (const auto wert = aufloesen(arg, t.capturedStart()))
                    teile.append(*wert);
            }
            if (teile.size() == 3)
                ergebnis.gefunden.insert(schluessel(teile[0], teile[1], teile[2]), kurz);
            else
                ergebnis.ungeloest.append(
                    kurz + u':' + QString::number(quelle.left(t.capturedStart()).count(u'\n') + 1));
        }
    }
    return ergebnis;
}

// A design text that a user reads holds a word; numbers, units of one letter and symbols on
// buttons stay as they are in every language.
bool istText(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar z) { return z.isLetter(); }) > 2;
}

// Design texts that the program replaces itself when the window loads: the main window's caption
// (title, version and date) and the month button of the evaluation (a month's own key).
const QSet<Schluessel> selbstgesetzt = {schluessel("haupt", "haupt", "caption"),
                                        schluessel("auswiegungen", "cmdmonat", "caption")};

class TextschluesselTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        for (const char* name : {"texte.mdb", "kelon.neu", "kelon1.exe"})
            vorlageKopieren(QString::fromLatin1(name));
        dateiSchreiben("SPRACHE.DAT", "1\r\n");
    }

    // The texts of every window that translates itself, built after a normal start.
    QMap<Schluessel, QString> fensterschluessel() {
        try {
            Main();
        } catch (const anwendung::ProgrammEnde&) {
            ADD_FAILURE() << "the program stopped at its start";
        }
        std::vector<std::unique_ptr<QWidget>> fenster;
        fenster.emplace_back(std::make_unique<Protokoll>());
        fenster.emplace_back(std::make_unique<Frmvor>());
        fenster.emplace_back(std::make_unique<Frmvorschau>());
        fenster.emplace_back(std::make_unique<AusWiegungen>());
        fenster.emplace_back(std::make_unique<sichern>(20160101, 20160408, [] {}));
        fenster.emplace_back(std::make_unique<rsichern>(20160101, 20160408, [] {}));
        QList<QWidget*> alle = {&haupt(), &stamm()};
        for (const auto& f : fenster)
            alle.append(f.get());

        QMap<Schluessel, QString> gefunden;
        for (QWidget* f : alle) {
            for (const Formulartext& text : formulartexte(f)) {
                // A field's text is its content, not a caption.
                if (text.property == QStringLiteral("text") || !istText(text.text)) continue;
                const Schluessel s = schluessel(f->objectName(), text.control, text.property);
                if (selbstgesetzt.contains(s)) continue;
                gefunden.insert(s, f->objectName() + u'|' + text.control + u'|' + text.property +
                                       u'\t' + text.text.trimmed());
            }
        }
        return gefunden;
    }
};

TEST_F(TextschluesselTest, JederNachgeschlageneSchluesselHatEineZeile) {
    const QSet<Schluessel> vorhanden = vorhandeneSchluessel();
    const Quellschluessel quellen = quellschluessel();
    QStringList fehlend;
    for (auto it = quellen.gefunden.begin(); it != quellen.gefunden.end(); ++it)
        if (!vorhanden.contains(it.key())) fehlend.append(it.key() + u'\t' + it.value());
    const QMap<Schluessel, QString> fenster = fensterschluessel();
    for (auto it = fenster.begin(); it != fenster.end(); ++it)
        if (!vorhanden.contains(it.key())) fehlend.append(it.value());
    fehlend.sort();
    fehlend.removeDuplicates();

    EXPECT_GT(quellen.gefunden.size(), 30);
    EXPECT_GT(fenster.size(), 100);
    if (!quellen.ungeloest.isEmpty())
        std::cout << "Lookups whose key the scan cannot resolve (check them by hand):\n  "
                  << quellen.ungeloest.join(QStringLiteral("\n  ")).toStdString() << '\n';
    EXPECT_TRUE(fehlend.isEmpty()) << "Keys without a row in data/texte.tsv:\n  "
                                   << fehlend.join(QStringLiteral("\n  ")).toStdString();
}

// A language whose column holds no text at all has not been translated yet and is skipped with
// the count of its rows; once a language has texts, every row needs one. A cell of just ""
// counts as a text (the empty text on purpose).
class Sprachspalte : public ::testing::TestWithParam<int> {};

TEST_P(Sprachspalte, HatInJederZeileEinenText) {
    const Texttabelle tabelle = texttabelle();
    const int spalte = GetParam() + 3;
    QStringList leer;
    for (const QStringList& zeile : tabelle.zeilen)
        if (zeile[spalte].isEmpty()) leer.append(zeile.mid(0, 3).join(u'|'));
    ASSERT_FALSE(tabelle.zeilen.isEmpty());
    if (leer.size() == tabelle.zeilen.size() && GetParam() > 0)
        GTEST_SKIP() << tabelle.sprachen.value(GetParam()).toStdString()
                     << " is not translated yet: " << leer.size() << " rows without text";
    EXPECT_TRUE(leer.isEmpty()) << tabelle.sprachen.value(GetParam()).toStdString() << ": "
                                << leer.size() << " rows without text:\n  "
                                << leer.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texte, Sprachspalte, ::testing::Range(0, 9));

} // namespace
