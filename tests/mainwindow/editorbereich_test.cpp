// The weighing editor alone, without the main window: its pickers and its moisture built beside it
// as the window builds them, and the window around them a fake that records what the editor asks
// of it.
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/feuchtebereich.h"
#include "mainwindow/pickerbereich.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"
#include "support/echtzeit.h"
#include "support/fenstereingaben.h"
#include "support/fremdesprogramm.h"
#include "support/meldungsantworten.h"
#include "support/programmordner.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/textfeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QVBoxLayout>
#include <memory>

namespace editorbereich_test {

// Weighings 41 (right, "Mais") and 42 (left, no remark) and the article 7; the editor, its pickers
// and its moisture in a window of their own, shown and active, the list by number on 41.
class EditorbereichTest : public Programmordner, public Fenstereingaben {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        sprachvariablen();
        db::ausfuehren(mdb(), QStringLiteral("INSERT INTO Artikel (nummer, Aktiv, bezeichnung) "
                                             "VALUES (7, 1, 'Sieben')"));
        sieben = wert(QStringLiteral("SELECT Lnummer FROM Artikel WHERE nummer = 7")).toInt();
        wiegungAnlegen(41, 1, QStringLiteral("093005"), 12345, QStringLiteral("Mais"));
        wiegungAnlegen(42, 0, QStringLiteral("110000"), 8000, QString());

        fenster = std::make_unique<QWidget>();
        // The panes' side of the editor reaches it once it is there, as the window's does.
        const Editorumgebung seite{
            {fokuspruefung, eingabefehler},
            [this] { return editor ? editor->geladeneWiegung() : nullptr; },
            [] { return QList<int>(); },
            [this](const QString& datei, int anzahl, std::function<bool()> schreiben) {
                editor->massenschreibenWarten(datei, anzahl, std::move(schreiben));
            }};
        picker = new Pickerbereich(datenbestand(), {seite, [] {}, [] {}});
        auto* feuchteseite = new QWidget;
        feuchte = new Feuchtebereich(datenbestand(), {seite, [] {}, [] {}}, feuchteseite);
        (new QWidget(feuchteseite))->setLayout(feuchte->trockenmassezeile());
        editor = new Editorbereich(datenbestand(), *picker, *feuchte,
                                   {{fokuspruefung, eingabefehler},
                                    [this](const QString& text) { infozeilen << text; },
                                    [] { return QList<qint32>(); },
                                    [this](const QString& nummer) { gezeigt << nummer; },
                                    [this] { ++achsen; },
                                    [this](const QString& tabelle) { geschrieben << tabelle; },
                                    sicherunglaeuft});
        auto* spalte = new QVBoxLayout(fenster.get());
        for (QWidget* bereich :
             {static_cast<QWidget*>(editor), static_cast<QWidget*>(picker), feuchteseite})
            spalte->addWidget(bereich);
        picker->pickeransichtenZeigen();
        picker->pickerlistenLesen();
        setEingabefenster(fenster.get());
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(echtzeit::fensterAktivAbwarten(fenster.get()));
        datenbestand().datwiegungen->setRecordSource(
            QStringLiteral("select * from Wiegungen order by nummer"));
        datenbestand().datwiegungen->refresh();
    }
    void TearDown() override {
        delete std::exchange(editor, nullptr);
        fenster.reset();
        Programmordner::TearDown();
    }

    void wiegungAnlegen(int nummer, int richtung, const QString& zeit, int gewicht,
                        const QString& anmerkung) const {
        db::ausfuehren(
            mdb(),
            QStringLiteral("INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Aktiv, "
                           "Gesamtgewicht, Anmerkung, artikel, adresse, schlag, "
                           "zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3) VALUES "
                           "(?, '20160408', ?, ?, 1, ?, ?, 1, 1, 1, 1, 1, 1, 1)"),
            {nummer, zeit, richtung, gewicht, anmerkung});
    }
    QVariant gespeichert(int nummer, const char* spalte) const {
        return wert(QStringLiteral("SELECT [%1] FROM Wiegungen WHERE nummer = ?")
                        .arg(QString::fromLatin1(spalte)),
                    {nummer});
    }
    // The operator clicks into the field and types over its text; a list it drops is closed.
    void eintippen(QWidget* feld, const QString& text) {
        if (QApplication::focusWidget() != feld) klick(feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(text);
        if (auto* nachschlage = qobject_cast<Nachschlagefeld*>(feld);
            nachschlage && nachschlage->view()->isVisible())
            taste(Qt::Key_Escape);
    }

    short fokuspruefung = 0;
    short eingabefehler = 0;
    const bool sicherunglaeuft = false;
    int sieben = 0;
    QStringList infozeilen;
    QStringList gezeigt;
    int achsen = 0;
    QStringList geschrieben;
    std::unique_ptr<QWidget> fenster;
    Pickerbereich* picker = nullptr;
    Feuchtebereich* feuchte = nullptr;
    Editorbereich* editor = nullptr;
};

// The list's row shows in the editor's fields and is told to the window; a move of the list first
// stores the remark typed into the row it leaves, then shows the next weighing.
TEST_F(EditorbereichTest, LadenUndSpeichernBeimZeilenwechsel) {
    EXPECT_EQ(editor->txtnummer()->text(), "41");
    EXPECT_EQ(editor->txtdatum()->text(), "08.04.2016");
    EXPECT_EQ(editor->txtzeit()->text(), "09:30:05");
    EXPECT_EQ(editor->txtgewicht1()->text(), "12.345");
    EXPECT_EQ(editor->txtanmerkung()->text(), "Mais");
    EXPECT_EQ(editor->richtung(), "rechts");
    EXPECT_EQ(gezeigt, QStringList{"41"});
    EXPECT_EQ(achsen, 1);

    eintippen(editor->txtanmerkung(), QStringLiteral("Gerste"));
    datenbestand().datwiegungen->recordset().moveNext();
    EXPECT_EQ(gespeichert(41, "Anmerkung").toString(), "Gerste");
    EXPECT_EQ(editor->txtnummer()->text(), "42");
    EXPECT_EQ(editor->txtgewicht1()->text(), "8.000");
    EXPECT_EQ(editor->txtanmerkung()->text(), "");
    EXPECT_EQ(editor->richtung(), "links");
    EXPECT_EQ(gezeigt, (QStringList{"41", "42"}));
    EXPECT_EQ(eingabefehler, 0);
    EXPECT_TRUE(infozeilen.isEmpty()) << infozeilen.join(u'|').toStdString();
}

// A way out over an unknown article is refused with the picker's message, the focus back in it,
// and nothing of the weighing stored; once the operator has mended it and left the picker, the way
// passes and stores it, asking nothing. The gate runs nothing of either way itself: the one that
// passes goes on by its caller.
TEST_F(EditorbereichTest, AbgelehnteEingabeHaeltDenWegAuf) {
    Meldungsantworten boxen;
    int wege = 0;
    eintippen(editor->txtanmerkung(), QStringLiteral("neu"));
    eintippen(picker->cboartikel(), QStringLiteral("99"));
    boxen.antworten(Qt::Key_Return);
    EXPECT_FALSE(editor->editorVerlassen([&] { ++wege; }));
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.texte(), QStringList(textladen("frmvor", "cboartikel", "1") + "\n\n" +
                                         textladen("frmvor", "cboartikel", "2")));
    EXPECT_EQ(eingabefehler, 1);
    EXPECT_EQ(QApplication::focusWidget(), picker->cboartikel());
    EXPECT_EQ(gespeichert(41, "Anmerkung").toString(), "Mais");
    EXPECT_EQ(gespeichert(41, "artikel").toInt(), 1);

    eintippen(picker->cboartikel(), QStringLiteral("7"));
    taste(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), picker->cboartikel());
    EXPECT_TRUE(editor->editorVerlassen([&] { ++wege; }));
    ereignisseAbarbeiten();
    EXPECT_EQ(boxen.texte().size(), 1) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(eingabefehler, 0);
    EXPECT_EQ(gespeichert(41, "Anmerkung").toString(), "neu");
    EXPECT_EQ(gespeichert(41, "artikel").toInt(), sieben);
    EXPECT_EQ(wege, 0);
}

// A way out taken while the focus still stands in a picker the operator typed into (the close box,
// say): the gate resolves and stores his entry, and the notice of that own save later shows the
// stored weighing without asking whether another program's write should replace his input.
TEST_F(EditorbereichTest, EigenesSpeichernImGetipptenFeldFragtNicht) {
    Meldungsantworten boxen;
    eintippen(picker->cboartikel(), QStringLiteral("7"));
    ASSERT_EQ(QApplication::focusWidget(), picker->cboartikel());
    EXPECT_TRUE(editor->editorVerlassen([] {}));
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(gespeichert(41, "artikel").toInt(), sieben);
    EXPECT_EQ(picker->cboartikel()->tag(), QString::number(sieben));
    EXPECT_TRUE(infozeilen.isEmpty()) << infozeilen.join(u'|').toStdString();
}

// Another program's remark on the weighing shown, when the operator typed nothing: the editor shows
// it without a question and the window hears of the write.
TEST_F(EditorbereichTest, FremdeSchreibungZeigtSichOhneFrage) {
    Meldungsantworten boxen;
    fremdAusfuehren(mdb(),
                    QStringLiteral("UPDATE Wiegungen SET Anmerkung = 'fremd' WHERE nummer = 41"));
    // The program looks for other programs' commits a second later.
    uhr::vorstellen(1000);
    ereignisseAbarbeiten();
    EXPECT_EQ(editor->txtanmerkung()->text(), "fremd");
    EXPECT_EQ(editor->txtnummer()->text(), "41");
    EXPECT_TRUE(boxen.texte().isEmpty()) << boxen.texte().join(u'|').toStdString();
    EXPECT_EQ(boxen.unerwartet(), 0);
    EXPECT_EQ(geschrieben, QStringList{QString()})
        << "a commit elsewhere may have written any table";
    EXPECT_TRUE(infozeilen.isEmpty()) << infozeilen.join(u'|').toStdString();
}

} // namespace editorbereich_test
