/*
 * Exercises the window helpers against real widgets: selecting a control's text, centring a
 * window, cascading a new window past the open ones, and asking for a folder or file. The
 * placement tests compare frame positions, and the cascade depends on which top-level windows are
 * visible, so windows from offenesFenster must live exactly as long as their test needs them. The
 * folder question is answered by a replaceable handler, while the file question opens a dialog
 * that a timer inspects and cancels.
 */
#include "widgets/fensterhilfen.h"

#include "support/pruefhilfen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

TEST(Textmarkieren, MarkiertDenGanzenText) {
    QLineEdit zeile("12,5");
    // A cursor in the middle leaves nothing selected beforehand, so the selection must come from
    // the call.
    zeile.setCursorPosition(2);
    textmarkieren(&zeile);
    EXPECT_EQ(zeile.selectedText(), "12,5");

    QPlainTextEdit text("zwei\nZeilen");
    textmarkieren(&text);
    // QTextCursor::selectedText returns U+2029 in place of a line break, so the expected text
    // cannot contain \n.
    EXPECT_EQ(text.textCursor().selectedText(), QString("zwei") + QChar(0x2029) + "Zeilen");

    QSpinBox drehfeld;
    drehfeld.setValue(42);
    textmarkieren(&drehfeld);
    EXPECT_EQ(drehfeld.findChild<QLineEdit*>()->selectedText(), "42");

    QComboBox liste;
    liste.setEditable(true);
    liste.setEditText("Weizen");
    textmarkieren(&liste);
    EXPECT_EQ(liste.lineEdit()->selectedText(), "Weizen");

    QWidget anderes;
    // A widget without text and a null pointer must both be accepted; the test passes if neither
    // call crashes.
    textmarkieren(&anderes);
    textmarkieren(nullptr);
}

TEST(Formularzentrieren, UeberDemBesitzerSonstAufDemBildschirmUndNieDaneben) {
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fenster;
    fenster.resize(200, 100);
    formularzentrieren(&fenster);
    EXPECT_EQ(fenster.frameGeometry().center(), bildschirm.center());

    // Larger than the screen: its top-left corner stays on it.
    fenster.resize(bildschirm.width() + 200, bildschirm.height() + 100);
    formularzentrieren(&fenster);
    EXPECT_EQ(fenster.frameGeometry().topLeft(), bildschirm.topLeft());

    // Over its owner, at the size its first showing gives it.
    QWidget besitzer;
    besitzer.setGeometry(bildschirm.x() + 40, bildschirm.y() + 30, 400, 300);
    besitzer.show();
    QDialog dialog(&besitzer);
    auto* inhalt = new QVBoxLayout(&dialog);
    inhalt->addWidget(new QLabel(QStringLiteral("Eine Zeile von einiger Breite")));
    formularzentrieren(&dialog);
    // The dialog has not been shown yet. It must already have its layout's size when it is
    // centred, or the later first showing would resize it and move its centre.
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
    EXPECT_EQ(dialog.frameGeometry().center(), besitzer.frameGeometry().center());

    // An owner at the screen's edge: the window moves onto the screen.
    besitzer.move(bildschirm.topLeft());
    // Centred on the 400 pixel wide owner, a 600 pixel wide dialog would start about 100 pixels
    // left of the screen, so it is pushed to the edge. Its height of 200 fits within the owner's
    // 300, so the vertical centre stays.
    dialog.resize(600, 200);
    formularzentrieren(&dialog);
    EXPECT_EQ(dialog.frameGeometry().left(), bildschirm.left());
    EXPECT_EQ(dialog.frameGeometry().center().y(), besitzer.frameGeometry().center().y());
}

namespace {

// 360 twips at 15 twips per pixel.
constexpr int versatz = 24;

// The caller owns the window and must keep the result in a variable: once it is destroyed, it no
// longer counts for the cascade.
std::unique_ptr<QWidget> offenesFenster(const QString& titel, QPoint position) {
    auto fenster = std::make_unique<QMainWindow>();
    fenster->setWindowTitle(titel);
    fenster->resize(300, 200);
    fenster->show();
    fenster->move(position);
    return fenster;
}

// Places a window that is not shown and returns its corner. The title is set first because
// formularversetzen compares it with the titles of the open windows.
QPoint versetzt(const QString& titel) {
    QWidget neu;
    neu.setWindowTitle(titel);
    formularversetzen(&neu);
    return neu.frameGeometry().topLeft();
}

} // namespace

TEST(Formularversetzen, HinterDemHauptfenster) {
    const auto haupt = offenesFenster("Haupt", {versatz, versatz});
    EXPECT_EQ(versetzt("Neu"), QPoint(2 * versatz, 2 * versatz));
}

TEST(Formularversetzen, OhneAndereFensterUndBeiNegativerLage) {
    EXPECT_EQ(versetzt("Neu"), QPoint(versatz, versatz));
    // At -8 the window lies before the starting candidate of 24 on both axes, so it does not push
    // the new one on.
    const auto maximiert = offenesFenster("Haupt", {-8, -8});
    EXPECT_EQ(versetzt("Neu"), QPoint(versatz, versatz));
}

TEST(Formularversetzen, FensterMitGleichemTitelZaehltNicht) {
    const auto haupt = offenesFenster("Haupt", {versatz, versatz});
    const auto vorschau = offenesFenster("Vorschau", {2 * versatz, 2 * versatz});
    const auto versteckt = offenesFenster("Versteckt", {500, 500});
    versteckt->hide();
    // The main window moves the candidate from 24 to 48. The open preview also sits at 48 but
    // shares the title, so it is skipped; for the other title it counts and gives 72. The hidden
    // window at 500 plays no part.
    EXPECT_EQ(versetzt("Vorschau"), QPoint(2 * versatz, 2 * versatz));
    EXPECT_EQ(versetzt("Einstellungen"), QPoint(3 * versatz, 3 * versatz));
}

TEST(Formularversetzen, InDerReihenfolgeDesOeffnens) {
    // Only a window at or beyond the candidate moves it on, so the order counts.
    {
        const auto erstes = offenesFenster("A", {100, 10});
        const auto zweites = offenesFenster("B", {110, 40});
        // The axes advance separately from (24, 24). A moves x to 124 but leaves y, as 10 is less
        // than 24; B then leaves x, as 110 is less than 124, and moves y to 64.
        EXPECT_EQ(versetzt("Neu"), QPoint(100 + versatz, 40 + versatz));
    }
    {
        const auto erstes = offenesFenster("B", {110, 40});
        const auto zweites = offenesFenster("A", {100, 10});
        // B comes first and gives (134, 64), which A at (100, 10) no longer reaches.
        EXPECT_EQ(versetzt("Neu"), QPoint(110 + versatz, 40 + versatz));
    }
}

TEST(Ordnerauswahl, AntwortUndAbbruch) {
    QString gefragt;
    setOrdnerdialog([&](QWidget*, const QString& titel) {
        gefragt = titel;
        return QStringLiteral("/daten/sicherung");
    });
    EXPECT_EQ(ordnerauswahl(nullptr, "Zielordner"), "/daten/sicherung");
    EXPECT_EQ(gefragt, "Zielordner");

    setOrdnerdialog([](QWidget*, const QString&) { return QString(); });
    EXPECT_EQ(ordnerauswahl(nullptr, "Zielordner"), "");
    // Takes the stub out again, so that later tests in the same process do not get its answer.
    setOrdnerdialog({});
}

// The open-file dialog starts in the folder with the preset pattern as its name and its filter;
// a cancel gives an empty text.
TEST(Dateiauswahl, MusterAlsNameUndFilter) {
    QTemporaryDir ordner;
    QStringList filter;
    // The timer has to be set before the call, which blocks in the dialog's own event loop; the
    // lambda runs inside that loop and ends it with reject().
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filter = dialog->nameFilters();
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(ordner.path()).canonicalPath());
        dialog->reject();
    });
    EXPECT_EQ(dateiauswahl(nullptr, ordner.path(), QStringLiteral("*.0001")), QString());
    EXPECT_EQ(filter, QStringList{QStringLiteral("*.0001")});
}
