/*
 * Selects a field's text, places windows and asks for folders or files. Both questions go first to
 * a replacement function held in a static here, and a Qt dialog opens only while that function is
 * empty. The reset registered with prozesszustand empties both replacements. Either question
 * yields an empty string when its Qt dialog is cancelled.
 */
#include "widgets/fensterhilfen.h"

#include "platform/prozesszustand.h"
#include "platform/twips.h"
#include "widgets/meldungen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int versatz = twips::pixel(360);

// A static inside the function is built on first use, so it exists however early a caller comes.
Ordnerdialog& ordnerdialog() {
    static Ordnerdialog dialog;
    return dialog;
}

Dateidialog& dateidialog() {
    static Dateidialog dialog;
    return dialog;
}

const bool dialogeZuruecksetzbar = prozesszustand::anmelden([] {
    ordnerdialog() = nullptr;
    dateidialog() = nullptr;
});

} // namespace

void textmarkieren(QWidget* feld) {
    // A null pointer or a widget of another kind fails every cast and nothing happens; a combo box
    // counts only while it is editable.
    if (auto* zeile = qobject_cast<QLineEdit*>(feld))
        zeile->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(feld))
        text->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(feld))
        text->selectAll();
    else if (auto* drehfeld = qobject_cast<QAbstractSpinBox*>(feld))
        drehfeld->selectAll();
    else if (auto* liste = qobject_cast<QComboBox*>(feld); liste && liste->lineEdit())
        liste->lineEdit()->selectAll();
}

void formularzentrieren(QWidget* fenster) {
    // A window not sized yet takes the size its first showing would give it.
    if (!fenster->testAttribute(Qt::WA_Resized)) fenster->adjustSize();
    // A window made without a parent belongs to the window that was in use when it was asked for.
    const QWidget* besitzer =
        fenster->parentWidget() ? fenster->parentWidget()->window() : QApplication::activeWindow();
    // Centring a window over itself would leave it where it is, so the screen takes over.
    if (besitzer == fenster) besitzer = nullptr;
    const QRect bildschirm =
        (besitzer ? besitzer->screen() : fenster->screen())->availableGeometry();
    // A hidden owner still decides the screen, but not the centre.
    const QRect mitte = besitzer && besitzer->isVisible() ? besitzer->frameGeometry() : bildschirm;
    const QSize groesse = fenster->frameGeometry().size();
    QRect lage(QPoint(), groesse);
    lage.moveCenter(mitte.center());
    // Left and top are corrected last so that an oversized window keeps its top left corner on the
    // screen: 1200 wide on a screen from 0 to 999, it first gets left -200, then 0.
    lage.moveRight(std::min(lage.right(), bildschirm.right()));
    lage.moveBottom(std::min(lage.bottom(), bildschirm.bottom()));
    lage.moveLeft(std::max(lage.left(), bildschirm.left()));
    lage.moveTop(std::max(lage.top(), bildschirm.top()));
    fenster->move(lage.topLeft());
}

void formularversetzen(QWidget* fenster) {
    // The open windows in the order in which their native windows were created.
    const QWindowList reihenfolge = QGuiApplication::topLevelWindows();
    QWidgetList offene;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const bool fensterart = w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
        if (fensterart && w->isVisible() && w->windowHandle()) offene.append(w);
    }
    // The order affects the result below. If versatz were 24, windows at x 100 then 110 would give
    // 124, as 110 lies below 124; the reverse order would give 134.
    std::sort(offene.begin(), offene.end(), [&](QWidget* a, QWidget* b) {
        return reihenfolge.indexOf(a->windowHandle()) < reihenfolge.indexOf(b->windowHandle());
    });

    int links = 0, oben = 0;
    for (const QWidget* w : std::as_const(offene)) {
        // Windows with the same title do not count, which also leaves out the window itself if it
        // is already visible.
        if (w->windowTitle() == fenster->windowTitle()) continue;
        const QPoint position = w->frameGeometry().topLeft();
        if (position.x() >= links) links = position.x() + versatz;
        if (position.y() >= oben) oben = position.y() + versatz;
    }
    // Zero means that no counted window had a coordinate of zero or more on that axis. The axes
    // are independent, so x and y can stem from different windows.
    fenster->move(links == 0 ? versatz : links, oben == 0 ? versatz : oben);
}

namespace {

// Qt's folder dialog takes a folder typed into its name field only with Enter; its choose button
// takes it here too, a path of its own or one below the folder shown.
class Verzeichnisdialog : public QFileDialog {
public:
    Verzeichnisdialog(QWidget* besitzer, const QString& titel) : QFileDialog(besitzer, titel) {
        setFileMode(QFileDialog::Directory);
        // accept() reads the name field of Qt's own dialog, so the native one must stay off.
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    }
    QString gewaehlt() const { return m_getippt.isEmpty() ? selectedFiles().value(0) : m_getippt; }
    void accept() override {
        const auto* feld = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString getippt = feld ? feld->text().trimmed() : QString();
        // With /a shown, "b" becomes /a/b and "/c" stays /c. Empty text would resolve to the shown
        // folder itself, hence the check below.
        const QFileInfo ordner(directory().absoluteFilePath(getippt));
        if (!getippt.isEmpty() && ordner.isDir()) {
            m_getippt = QDir::cleanPath(ordner.absoluteFilePath());
            // Goes past QFileDialog::accept(), which would handle the typed name its own way;
            // gewaehlt() then returns m_getippt.
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    QString m_getippt;
};

} // namespace

QString ordnerauswahl(QWidget* besitzer, const QString& titel) {
    if (ordnerdialog()) return ordnerdialog()(besitzer, titel);
    Verzeichnisdialog dialog(besitzer, titel);
    return meldung::modalZeigen(&dialog) == QDialog::Accepted ? dialog.gewaehlt() : QString();
}

// Passing an empty function brings Qt's dialog back.
void setOrdnerdialog(Ordnerdialog dialog) {
    ordnerdialog() = std::move(dialog);
}

QString dateiauswahl(QWidget* besitzer, const QString& ordner, const QString& muster) {
    // The replacement is given the folder but not the pattern.
    if (dateidialog()) return dateidialog()(besitzer, ordner);
    QFileDialog dialog(besitzer, QString(), ordner, muster);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(muster);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void setDateidialog(Dateidialog dialog) {
    dateidialog() = std::move(dialog);
}
