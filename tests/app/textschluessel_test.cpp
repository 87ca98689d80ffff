// Every UI text that the program looks up has a row in data/texte.tsv, and every row a text in
// each language. The keys come from two places: the lookups in the sources whose three key parts
// are written out (or held in a local text variable of the same file), and the captions, tool tips
// and column headings of the windows, built offscreen, that formulartexteladen translates.
#include "app/einstellungsanbindung.h"
#include "backup/rsichern.h"
#include "backup/sichern.h"
#include "frame/globale.h"
#include "mainwindow/achsbereich.h"
#include "mainwindow/frmvorschau.h"
#include "mainwindow/haupt.h"
#include "masterdata/stamm.h"
#include "moisture/kalibrierung.h"
#include "presets/frmvor.h"
#include "reports/auswiegungen.h"
#include "settings/frmeinst.h"
#include "settings/frmkal.h"
#include "sprachstart.h"
#include "support/passform.h"
#include "widgets/datengitter.h"
#include "widgets/formulartexte.h"
#include "widgets/panel3d.h"
#include "widgets/protokollfenster.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <variant>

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

// The keys of the lookups in the sources. An argument is a literal, a local text variable that
// the file sets from a literal, or a parameter of a small wrapper such as
// text(const char* schluessel) { return textladen("haupt", "liste", schluessel); }, whose calls in
// the same file with literal arguments give the keys. Calls built otherwise are counted as not
// resolved.
struct Quellschluessel {
    QMap<Schluessel, QString> gefunden; // key → file of its first use
    QStringList ungeloest;
};

Quellschluessel quellschluessel() {
    static const QString literal =
        QStringLiteral(R"re((?:QStringLiteral|QString::fromLatin1)\("([^"]*)"\))re");
    static const QString argument =
        QStringLiteral(R"re(\s*(%1|(?:QString::from(?:Latin1|Utf8)\()?[A-Za-z_]\w*\)?)\s*)re")
            .arg(literal);
    static const QRegularExpression bezeichner(QStringLiteral(R"re((\w+)\)?$)re"));
    static const QRegularExpression funktionskopf(
        QStringLiteral(R"re(\n(?:static\s+)?QString\s+(\w+)\(([^()]*)\)\s*\{)re"));
    static const QRegularExpression textliteral(
        QStringLiteral(R"re(^\s*(?:QStringLiteral\()?"([^"]*)"\)?\s*$)re"));
    static const QRegularExpression aufruf(
        QStringLiteral(R"re(\b(?:fehler)?textladen\(%1,%1,%1[,)])re").arg(argument));
    // An assignment to a text variable; its value is known only when it is a literal.
    static const QRegularExpression variable(
        QStringLiteral(R"re(QString\s+([A-Za-z_]\w*)\s*(?:=\s*|\()(?:%1)?)re").arg(literal));
    // A definition begins at the start of a line (the sources are formatted) and opens a block.
    static const QRegularExpression definition(
        QStringLiteral(R"re(\n[^\s}#/][^\n;]*\{(?=[ \t]*\n))re"));
    static const QRegularExpression literalAusdruck(literal);
    // Every call, but not the definitions ("QString textladen(const QString& form, ...").
    static const QRegularExpression anfang(
        QStringLiteral(R"re(\b(?:fehler)?textladen\((?!const ))re"));

    Quellschluessel ergebnis;
    QDirIterator it(QStringLiteral(KELON_QUELLEN), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) continue;
        const QString quelle = QString::fromUtf8(datei.readAll());
        const QString kurz = pfad.mid(QStringLiteral(KELON_QUELLEN).size() + 1);
        QList<std::tuple<qsizetype, QString, QString>> zuweisungen;
        for (auto treffer = variable.globalMatch(quelle); treffer.hasNext();) {
            const auto t = treffer.next();
            zuweisungen.append({t.capturedStart(), t.captured(1), t.captured(2)});
        }
        const auto definitionsbeginn = [&](qsizetype stelle) {
            qsizetype beginn = 0;
            for (auto d = definition.globalMatch(quelle.left(stelle)); d.hasNext();)
                beginn = d.next().capturedStart();
            return beginn;
        };
        // A variable stands for the literal of its nearest assignment in the same definition or
        // at file level.
        const auto aufloesen = [&](const QString& name,
                                   qsizetype stelle) -> std::optional<QString> {
            const qsizetype beginn = definitionsbeginn(stelle);
            std::optional<QString> wert;
            for (const auto& [position, variablenname, literalwert] : zuweisungen) {
                const qsizetype zeile = quelle.lastIndexOf(u'\n', position) + 1;
                const bool dateiweit = quelle.mid(zeile, position - zeile)
                                           .remove(QStringLiteral("const"))
                                           .trimmed()
                                           .isEmpty();
                if ((position > beginn || dateiweit) && position < stelle && variablenname == name)
                    wert = literalwert.isNull() ? std::nullopt : std::optional(literalwert);
            }
            return wert;
        };
        for (auto stellen = anfang.globalMatch(quelle); stellen.hasNext();) {
            const qsizetype stelle = stellen.next().capturedStart();
            const auto t = aufruf.match(quelle, stelle, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
            // Each key part is a text, or the index of a parameter of the enclosing function.
            QList<std::variant<QString, int>> teile;
            QStringList parameter;
            QString funktion;
            if (const auto k = funktionskopf.match(quelle, definitionsbeginn(stelle),
                                                   QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
                k.hasMatch()) {
                funktion = k.captured(1);
                parameter.clear();
                for (const QString& p : k.captured(2).split(u',', Qt::SkipEmptyParts))
                    parameter.append(bezeichner.match(p.trimmed()).captured(1));
            }
            for (int i = 1; t.hasMatch() && i <= 3; ++i) {
                const QString arg = t.captured(2 * i - 1).trimmed();
                const QString name = bezeichner.match(arg).captured(1);
                if (const auto wert = literalAusdruck.match(arg); wert.hasMatch())
                    teile.append(wert.captured(1));
                else if (const auto variablenwert = aufloesen(arg, stelle))
                    teile.append(*variablenwert);
                else if (parameter.contains(name))
                    teile.append(int(parameter.indexOf(name)));
            }
            QList<QStringList> schluesselteile;
            if (teile.size() == 3) {
                // The wrapper's calls whose arguments are all literals.
                const QRegularExpression aufrufe(
                    QStringLiteral(R"re(\b%1\(([^()]*(?:\([^()]*\))?[^()]*)\))re")
                        .arg(QRegularExpression::escape(funktion)));
                QList<QStringList> argumentlisten = {{}};
                if (std::any_of(teile.begin(), teile.end(),
                                [](const auto& teil) { return teil.index() == 1; })) {
                    argumentlisten.clear();
                    for (auto a = aufrufe.globalMatch(quelle); a.hasNext();) {
                        QStringList werte;
                        for (const QString& arg : a.next().captured(1).split(u','))
                            werte.append(textliteral.match(arg).captured(1));
                        if (werte.size() == parameter.size() && !werte.contains(QString()))
                            argumentlisten.append(werte);
                    }
                }
                for (const QStringList& werte : argumentlisten) {
                    QStringList teil;
                    for (const auto& t3 : teile)
                        teil.append(t3.index() == 0 ? std::get<0>(t3) : werte[std::get<1>(t3)]);
                    schluesselteile.append(teil);
                }
            }
            for (const QStringList& teil : schluesselteile)
                ergebnis.gefunden.insert(schluessel(teil[0], teil[1], teil[2]), kurz);
            if (schluesselteile.isEmpty())
                ergebnis.ungeloest.append(kurz + u':' +
                                          QString::number(quelle.left(stelle).count(u'\n') + 1));
        }
    }
    return ergebnis;
}

// An abbreviation of words in capitals ("TM" for dry matter) is a text of its language too; a
// unit ("kg") or a light barrier's name ("L1") is not.
bool istAbkuerzung(const QString& text) {
    const auto buchstaben =
        std::count_if(text.begin(), text.end(), [](QChar z) { return z.isLetter(); });
    return buchstaben >= 2 &&
           std::none_of(text.begin(), text.end(), [](QChar z) { return z.isLower(); });
}

// Design texts that the program replaces itself when the window loads: the main window's
// caption (title, version and date) and the month button of the evaluation (a month's own key).
const QSet<Schluessel> selbstgesetzt = {schluessel("haupt", "haupt", "caption"),
                                        schluessel("auswiegungen", "cmdmonat", "caption")};

// Captions of labels, buttons and frames that formulartexteladen does not reach, because the
// control has no name or its name has no prefix that takes a caption: they would stay German.
QStringList unerreichbareTexte(QWidget* fenster) {
    static const QStringList praefixe = {"CMD", "LBL", "DAT", "CHK", "OPT", "FRA", "PAN"};
    // The parts inside a control that is translated as a whole (a panel's label, a grid's
    // headings, a field's buttons) belong to it.
    const auto erreicht = [&](QWidget* w) {
        if (praefixe.contains(w->objectName().left(3).toUpper())) return true;
        for (; w && w != fenster; w = w->parentWidget()) {
            if (qobject_cast<Panel3D*>(w) || qobject_cast<Datengitter*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
                return true;
        }
        return false;
    };
    QStringList texte;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->window() != fenster || erreicht(w)) continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        if (istText(text)) texte.append(u'"' + text + u'"');
    }
    return texte;
}

class TextschluesselTest : public SprachstartTest {
protected:
    QStringList unerreichbar;

    // The windows that translate themselves, but for the settings window: those of the start
    // (main window, master data, calibration) and the others, made anew.
    struct Fenster {
        QLineEdit kalibrierfaktor;
        std::vector<std::unique_ptr<QWidget>> eigene;
        QList<QWidget*> alle;

        void dazu(std::unique_ptr<QWidget> f) {
            alle.append(f.get());
            eigene.push_back(std::move(f));
        }
    };
    std::unique_ptr<Fenster> fensterBauen() {
        auto fenster = std::make_unique<Fenster>();
        fenster->alle = {&haupt(), &stamm(), &kalibrierung()};
        fenster->dazu(std::make_unique<Protokoll>());
        fenster->dazu(std::make_unique<Frmvor>());
        fenster->dazu(std::make_unique<AusWiegungen>());
        fenster->dazu(std::make_unique<sichern>(
            20160101, 20160408, [] {}, [] {}));
        fenster->dazu(std::make_unique<rsichern>(
            20160101, 20160408, [] {}, [] {}));
        fenster->dazu(std::make_unique<Frmkal>(&fenster->kalibrierfaktor, haupt().erfassung()));
        return fenster;
    }

    // The texts of every window that translates itself, built after a normal start.
    QMap<Schluessel, QString> fensterschluessel() {
        if (!starten(1)) ADD_FAILURE() << "the program stopped at its start";
        const auto fenster = fensterBauen();
        fenster->dazu(std::make_unique<Frmvorschau>());
        fenster->dazu(
            std::make_unique<Frmeinst>(haupt().erfassung(), einstellungsanbindung(haupt())));
        const QList<QWidget*>& alle = fenster->alle;

        QMap<Schluessel, QString> gefunden;
        for (QWidget* f : alle) {
            for (const QString& text : unerreichbareTexte(f))
                unerreichbar.append(f->objectName() + QStringLiteral(": ") + text);
            for (const Formulartext& text : formulartexte(f)) {
                // A field's text is its content, not a caption.
                if (text.property == QStringLiteral("text") ||
                    (!istText(text.text) && !istAbkuerzung(text.text)))
                    continue;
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
    EXPECT_TRUE(unerreichbar.isEmpty())
        << "Captions that no key reaches (name their controls with a prefix that takes one):\n  "
        << unerreichbar.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(fehlend.isEmpty()) << "Keys without a row in data/texte.tsv:\n  "
                                   << fehlend.join(QStringLiteral("\n  ")).toStdString();
}

// Pictures of the windows in French, Hungarian and Latvian after a start in that language (the
// settings window once per page), for a person to look at for cut or overlapping captions; run
// with KELON_BILDER naming their folder (under Xvfb).
TEST_F(TextschluesselTest, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("KELON_BILDER");
    if (ordner.isEmpty()) GTEST_SKIP() << "KELON_BILDER names the folder for the pictures";
    for (const int sprachnummer : {3, 5, 8}) {
        ASSERT_TRUE(starten(sprachnummer)) << "the program stopped at its start";
        const auto foto = [&](QWidget* f, const QString& name) {
            f->show();
            QCoreApplication::processEvents();
            f->grab().save(
                QDir(ordner).filePath(QStringLiteral("%1-%2.png").arg(name).arg(sprachnummer)));
        };
        const auto fenster = fensterBauen();
        for (QWidget* f : fenster->alle) {
            if (f != &haupt()) formulartexteladen(f);
            foto(f, f->objectName());
        }
        Frmeinst einstellungen(haupt().erfassung(), einstellungsanbindung(haupt()));
        einstellungen.Form_Load();
        auto* seiten = einstellungen.findChild<QTabWidget*>();
        ASSERT_NE(seiten, nullptr);
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            foto(&einstellungen, QStringLiteral("frmeinst%1").arg(i));
        }
    }
}

// After a start in English each list filter stands under its caption and reads "all", though
// the built-in row it shows is stored as "alle".
TEST_F(TextschluesselTest, ListenfilterTragenIhreBeschriftungUndAlleInDerSprache) {
    ASSERT_TRUE(starten(2)) << "the program stopped at its start";
    QStringList beschriftungen, texte;
    for (const char* name : {"cbofilterartikel", "cbofilteradresse", "cbofilterschlag",
                             "cboFZuordnung", "cboFFahrzeug1", "cboFFahrzeug2"}) {
        auto* filter = haupt().findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(filter, nullptr) << name;
        texte << filter->currentText();
        for (QLabel* beschriftung : haupt().findChildren<QLabel*>())
            if (beschriftung->buddy() == filter && beschriftung->isVisibleTo(&haupt()))
                beschriftungen << beschriftung->text();
    }
    EXPECT_EQ(beschriftungen,
              QStringList({"Article", "Address", "Field", "Assignment", "Vehicle 1", "Vehicle 2"}));
    EXPECT_EQ(texte, QStringList(6, QStringLiteral("all")));
}

// The language chosen in SPRACHE.DAT (which the settings window's language list writes) holds
// from the next start: windows loaded after it show that language's texts.
TEST_F(TextschluesselTest, SprachwechselGiltFuerNeuGeladeneFenster) {
    // The name the axle grid gives a measuring method.
    const auto verfahrensname = [](int verfahren) {
        const auto& liste = haupt().achsen().grdgewichte()->spalte(6).werteliste;
        const auto it = std::find_if(liste.cbegin(), liste.cend(), [&](const auto& eintrag) {
            return eintrag.first == verfahren;
        });
        return it == liste.cend() ? QString() : it->second;
    };
    const auto texte = [&](int sprachnummer) {
        if (!starten(sprachnummer)) ADD_FAILURE() << "the program stopped at its start";
        Frmeinst einstellungen(haupt().erfassung(), einstellungsanbindung(haupt()));
        einstellungen.Form_Load();
        AusWiegungen auswertung;
        formulartexteladen(&auswertung);
        return QStringList{
            einstellungen.windowTitle().trimmed(),
            einstellungen.findChild<QGroupBox*>(QStringLiteral("frasprache"))->title(),
            auswertung.findChild<QGroupBox*>(QStringLiteral("fraTM"))->title(),
            auswertung.findChild<QLabel*>(QStringLiteral("lblFormular"))->text(),
            verfahrensname(3),
            verfahrensname(-2)};
    };
    EXPECT_EQ(texte(1), QStringList({"Einstellungen", "Sprache", "Trockenmasse",
                                     "Formular:", "mittlere 8 Messwerte", "manuelle Wiegung"}));
    EXPECT_EQ(texte(2), QStringList({"Settings", "Language", "Dry matter",
                                     "Form:", "middle 8 readings", "manual weighing"}));
    EXPECT_EQ(texte(8), QStringList({"Iestatījumi", "Valoda", "Sausā viela",
                                     "Veidlapa:", "vidējie 8 mērījumi", "manuālā svēršana"}));
}

// Every row has a text in every language. Until a language's translation is merged its column
// is empty throughout: that language is reported as skipped, with the count of its rows, instead
// of failing. Once a column holds any text, every row needs one, so rows added later without
// their translations fail here. A cell of just "" counts as a text (the empty text on purpose).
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
