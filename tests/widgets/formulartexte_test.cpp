/*
 * Translates a settings window from a text table and checks what each kind of control ends up
 * showing. The fixture writes a tab-separated table, converts it to the database and holds a
 * freshly built window with its design texts. A test picks the language through the global
 * sprache.sprachnummer and then calls formulartexteladen, which finds texts by form name, control
 * key and property. Object names are the usual keys, but grid columns go by their data field and
 * tabs by their present caption, which makes a second pass behave differently for tabs.
 * formulartexte lists the same keys without changing the window.
 */
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texttabelle.h"
#include "support/pruefhilfen.h"
#include "support/testumgebung.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/formulartexte.h"
#include "widgets/panel3d.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A settings window as the program builds its windows: every control a named member.
class Fenster : public QWidget {
public:
    // The controls already exist when this body runs, since their member initialisers come first.
    // Here they get their names and their place in the window.
    Fenster() {
        setObjectName("frmeinst");
        setWindowTitle("Einstellungen");
        auto* layout = new QVBoxLayout(this);
        // The object name is both the lookup key in the text table and the source of the prefix
        // that decides how a control is translated. Adding the widget to the layout makes the
        // window its parent, which then deletes it.
        const auto dazu = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromUtf8(name));
            layout->addWidget(w);
        };
        dazu(cmdok, "cmdok");
        dazu(cmdabbrechen, "cmdabbrechen");
        dazu(lblhinweis, "lblhinweis");
        dazu(chkdruck, "CHKdruck");
        dazu(fradrucker, "fradrucker");
        dazu(panlinks, "panlinks");
        dazu(panrechts, "panrechts");
        dazu(panmitte, "panmitte");
        dazu(txtname, "txtname");
        dazu(txtdatum, "txtdatum");
        dazu(grdliste, "grdliste");
        dazu(tabreiter, "tabreiter");
        dazu(cbowahl, "cbowahl");
        dazu(SSPanel1, "SSPanel1");
        // The three alignments differ on purpose: a translated caption gets a blank in front when
        // left-aligned, one behind when right-aligned and none when centred.
        panlinks->setAlignment(Panel3D::LinksUnten);
        panrechts->setAlignment(Panel3D::RechtsOben);
        panmitte->setAlignment(Panel3D::MitteMitte);
        // The first value is the data field used as the key, the second the heading. The table has
        // a row for nummer but none for name, so one heading changes and the other stays.
        grdliste->spalteHinzufuegen({"nummer", "Nr.", 40, {}});
        grdliste->spalteHinzufuegen({"name", "Name", 0, {}});
        tabreiter->addTab(new QWidget, "Allgemein");
        tabreiter->addTab(new QWidget, "Drucker");
        cbowahl->addItem("eins");
        // A window that the settings window owns keeps its own texts.
        auto* dialog = new QDialog(this);
        dialog->setObjectName("frmanders");
        cmdfremd->setObjectName("cmdfremd");
        // The button is a descendant of the settings window but belongs to the dialog, so a plain
        // search through all children would find it.
        cmdfremd->setParent(dialog);
    }

    QPushButton* cmdok = new QPushButton("OK");
    QPushButton* cmdabbrechen = new QPushButton("Abbrechen");
    QLabel* lblhinweis = new QLabel("Hinweis");
    QCheckBox* chkdruck = new QCheckBox("Drucken");
    QGroupBox* fradrucker = new QGroupBox("Drucker");
    Panel3D* panlinks = new Panel3D("Links");
    Panel3D* panrechts = new Panel3D("Rechts");
    Panel3D* panmitte = new Panel3D("Mitte");
    QLineEdit* txtname = new QLineEdit("Name");
    Datumsfeld* txtdatum = new Datumsfeld;
    Datengitter* grdliste = new Datengitter;
    QTabWidget* tabreiter = new QTabWidget;
    QComboBox* cbowahl = new QComboBox;
    Panel3D* SSPanel1 = new Panel3D("SS");
    QPushButton* cmdfremd = new QPushButton("fremd");
};

// The window is a member and so is built before SetUp runs, with its design texts still in place
// for each test.
class FormulartexteTest : public KelonTest {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        // formulartexteladen receives just the window, so the program folder is pointed at the
        // test's own folder before any text is loaded.
        programm.programmpfad = ordner();
        // German, English and Français; the other languages are Null.
        dateiSchreiben("texte.tsv", "form\tcontrol\tproperty\tDe\tEn\tFr\tIt\tHu\tCz\tEe\tLv\tLt\n"
                                    "frmeinst\tfrmeinst\tcaption\tT\tSettings\n"
                                    "frmeinst\tcmdok\tcaption\tOK\tOkay\tD'accord\n"
                                    "frmeinst\tcmdok\ttooltiptext\tÜbernehmen\tApply\n"
                                    "frmeinst\tcmdabbrechen\ttooltiptext\tVerwerfen\tDiscard\n"
                                    "frmeinst\tlblhinweis\tcaption\tHinweis\tNote\n"
                                    "frmeinst\tCHKdruck\tcaption\tDrucken\tPrint\n"
                                    "frmeinst\tfradrucker\tcaption\tDrucker\tPrinter\n"
                                    "frmeinst\tpanlinks\tcaption\tLinks\tLeft\n"
                                    "frmeinst\tpanrechts\tcaption\tRechts\tRight\n"
                                    "frmeinst\tpanmitte\tcaption\tMitte\tMiddle\n"
                                    "frmeinst\ttxtname\ttext\tName\tName here\n"
                                    "frmeinst\ttxtname\ttooltiptext\tIhr Name\tYour name\n"
                                    "frmeinst\ttxtdatum\ttext\t01.02.2016\t03.04.2016\n"
                                    "frmeinst\tgrdliste\tcaption\tListe\tList\n"
                                    "frmeinst\tnummer\tcaption\tNummer\tNumber\n"
                                    "frmeinst\tAllgemein\tcaption\tAllgemein\tGeneral\n"
                                    "frmeinst\tDrucker\tcaption\tDrucker\tPrinters\n"
                                    "frmeinst\tGeneral\tcaption\tAllgemein\tGeneral, again\n"
                                    "frmeinst\tcbowahl\tcaption\tWahl\tChoice\n"
                                    "frmeinst\tSSPanel1\tcaption\tSS\tSS translated\n"
                                    "frmeinst\tcmdfremd\tcaption\tfremd\tforeign\n"
                                    "frmanders\tcmdfremd\tcaption\tfremd\tforeign\n");
        // Rows may end early: one that stops after the English text leaves French and the
        // languages behind it Null. The cmdok caption is the one row with a French text.
        texttabelleErzeugen(datei("texte.tsv"), datei("texte.mdb"));
    }

    Fenster fenster;
};

TEST_F(FormulartexteTest, UebersetztJedesSteuerelementNachSeinemPraefix) {
    // The number counts the language columns from 1, so 1 is De, 2 is En and 3 is Fr.
    sprache.sprachnummer = 2;
    formulartexteladen(&fenster);

    EXPECT_EQ(fenster.windowTitle(), "Settings");
    EXPECT_EQ(fenster.cmdok->text(), "Okay");
    EXPECT_EQ(fenster.cmdok->toolTip(), "Apply");
    EXPECT_EQ(fenster.cmdabbrechen->text(), "Abbrechen") << "no caption row: the design text stays";
    EXPECT_EQ(fenster.cmdabbrechen->toolTip(), "Discard");
    EXPECT_EQ(fenster.lblhinweis->text(), "Note");
    EXPECT_EQ(fenster.chkdruck->text(), "Print") << "prefixes in any letter case";
    EXPECT_EQ(fenster.fradrucker->title(), "Printer");
    EXPECT_EQ(fenster.panlinks->caption(), " Left");
    EXPECT_EQ(fenster.panrechts->caption(), "Right ");
    EXPECT_EQ(fenster.panmitte->caption(), "Middle");
    EXPECT_EQ(fenster.txtname->text(), "Name here");
    EXPECT_EQ(fenster.txtname->toolTip(), "Your name");
    // The table's 03.04.2016 is read day first, giving 3 April.
    EXPECT_EQ(fenster.txtdatum->date(), QDate(2016, 4, 3));
    EXPECT_EQ(fenster.grdliste->caption(), "List");
    EXPECT_EQ(fenster.grdliste->spalte(0).ueberschrift, "Number") << "keyed by the data field";
    EXPECT_EQ(fenster.grdliste->spalte(1).ueberschrift, "Name");
    EXPECT_EQ(fenster.tabreiter->tabText(0), "General");
    EXPECT_EQ(fenster.tabreiter->tabText(1), "Printers");
    // The table does hold rows for this combo box and the SS panel below, so their unchanged texts
    // show that the walk skips them rather than finding nothing.
    EXPECT_EQ(fenster.cbowahl->currentText(), "eins");
    EXPECT_EQ(fenster.SSPanel1->caption(), "SS");
    EXPECT_EQ(fenster.cmdfremd->text(), "fremd") << "another window's controls are not walked";
}

TEST_F(FormulartexteTest, DeutscheSpracheGibtDieFensterueberschriftMitBlank) {
    sprache.sprachnummer = 1;
    formulartexteladen(&fenster);
    EXPECT_EQ(fenster.windowTitle(), "T");
    // The German text equals the design text except for the added blank, which proves that the row
    // was applied.
    EXPECT_EQ(fenster.panlinks->caption(), " Links");
}

TEST_F(FormulartexteTest, NullInDerSpracheLaesstDenEntwurfstext) {
    // Column 4 is It, which is Null in the whole table.
    sprache.sprachnummer = 4;
    formulartexteladen(&fenster);
    EXPECT_EQ(fenster.windowTitle(), "Einstellungen") << "no fallback to German";
    EXPECT_EQ(fenster.cmdok->text(), "OK");
    EXPECT_EQ(fenster.cmdok->toolTip(), "");
    // No blank is added either: a panel without a text in this language is left untouched, not
    // rewritten with its old caption.
    EXPECT_EQ(fenster.panlinks->caption(), "Links");
}

TEST_F(FormulartexteTest, ZweiterDurchgangUebersetztReiterNichtNochEinmal) {
    sprache.sprachnummer = 2;
    formulartexteladen(&fenster);
    // The same window is translated again without going back to its design texts. Buttons are
    // still found by object name, but the tabs now read General and Printers, and those captions
    // are the keys of this pass.
    sprache.sprachnummer = 3;
    formulartexteladen(&fenster);
    EXPECT_EQ(fenster.cmdok->text(), "D'accord") << "quotes in texts are harmless";
    EXPECT_EQ(fenster.tabreiter->tabText(0), "General")
        << "the key is now the translated caption, whose French text is Null";
    EXPECT_EQ(fenster.tabreiter->tabText(1), "Printers") << "no row for the translated caption";
}

TEST_F(FormulartexteTest, UngueltigeSprachspalteWirdUebersprungen) {
    // The table has nine language columns, so 10 lies one past the last. The number is tolerated
    // and the design texts stay.
    sprache.sprachnummer = 10;
    EXPECT_NO_THROW(formulartexteladen(&fenster));
    EXPECT_EQ(fenster.cmdok->text(), "OK");
}

TEST_F(FormulartexteTest, FehlendeTextdatenbankGehtAnDenAufrufer) {
    // SetUp has just created the database, so it is removed here to make opening it fail. The
    // error must reach the caller instead of leaving the window silently untranslated.
    QFile::remove(datei("texte.mdb"));
    EXPECT_THAT([&] { formulartexteladen(&fenster); },
                wirftFehler(fehlernummer::dateiNichtOeffenbar));
}

// The list of what a window translates names each property by its key and its present text, in
// the order of the walk; combo boxes, SS panels and other windows' controls are not in it.
TEST_F(FormulartexteTest, FormulartexteNenntSchluesselUndEntwurfstext) {
    QStringList liste;
    for (const Formulartext& t : formulartexte(&fenster))
        liste.append(t.control + u'|' + t.property + u'|' + t.text);
    // The window itself comes first with its caption alone, then the buttons with caption and
    // tooltip. An empty tooltip is listed too, so its entry ends with the separator.
    EXPECT_EQ(liste.mid(0, 5), QStringList({"frmeinst|caption|Einstellungen", "cmdok|caption|OK",
                                            "cmdok|tooltiptext|", "cmdabbrechen|caption|Abbrechen",
                                            "cmdabbrechen|tooltiptext|"}));
    EXPECT_TRUE(liste.contains("txtname|text|Name"));
    // The heading is the present Nr. and not the table's Nummer, as the list is taken from the
    // window.
    EXPECT_TRUE(liste.contains("nummer|caption|Nr.")) << "a grid column by its data field";
    EXPECT_TRUE(liste.contains("Drucker|caption|Drucker")) << "a tab by its caption";
    for (const QString& eintrag : liste) {
        // The separator belongs to the compared prefix, so that a longer control name starting the
        // same way would not match.
        EXPECT_FALSE(eintrag.startsWith("cbowahl|") || eintrag.startsWith("SSPanel1|") ||
                     eintrag.startsWith("cmdfremd|"))
            << eintrag.toStdString();
    }
    EXPECT_EQ(fenster.cmdok->text(), "OK") << "listing changes nothing";
}
