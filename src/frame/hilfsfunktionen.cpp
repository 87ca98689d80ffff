#include "frame/hilfsfunktionen.h"

#include "platform/meldungen.h"
#include "platform/prozesszustand.h"
#include "platform/twips.h"
#include "platform/werte.h"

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

// Removes the blanks at both ends; tabs and other white space stay.
QString ohneRandblanks(const QString& text) {
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}

// The core of the rounding helpers: adds half a unit in the direction of the sign, then cuts
// toward zero to a whole number.
void halbVonNullGanz(Currency& betrag) {
    const std::int64_t halb = Currency::skala / 2;
    const std::int64_t wert = betrag.zehntausendstel();
    betrag += Currency::ausZehntausendsteln(wert > 0 ? halb : wert < 0 ? -halb : 0);
    betrag =
        Currency::ausZehntausendsteln(betrag.zehntausendstel() / Currency::skala * Currency::skala);
}

double textAlsZahl(QString& text, int stellen) {
    text = ohneRandblanks(text);
    const qsizetype komma = text.indexOf(u',');
    const QString vorKomma = komma < 0 ? text : text.left(komma);
    QString dezimalen = komma < 0 ? QString() : text.mid(komma + 1, stellen);
    dezimalen += QString(stellen - dezimalen.size(), u'0');
    text = vorKomma + u',' + dezimalen;

    QString ganz;
    for (const QChar c : vorKomma)
        if ((c >= u'0' && c <= u'9') || c == u'-') ganz += c;
    // The decimals count only as far as they are digits (blanks, tabs and line feeds are
    // skipped in reading), so that a letter E or D among them never starts an exponent.
    qsizetype ende = 0;
    while (ende < dezimalen.size() && QStringView(u"0123456789 \t\n").contains(dezimalen[ende]))
        ++ende;
    return Val(ganz + u'.' + dezimalen.left(ende));
}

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

Currency runden(Currency& betrag) {
    halbVonNullGanz(betrag);
    return betrag;
}

Currency rundenzehner(Currency& betrag) {
    betrag = Currency::ausDouble(betrag.alsDouble() / 10);
    halbVonNullGanz(betrag);
    betrag = betrag * Currency::ausGanzzahl(10);
    return betrag;
}

Currency rundenhundertstel(Currency& betrag) {
    betrag = betrag * Currency::ausGanzzahl(100);
    halbVonNullGanz(betrag);
    // A whole number divided by 100 fits four decimal places exactly.
    betrag = Currency::ausZehntausendsteln(betrag.zehntausendstel() / 100);
    return betrag;
}

double textinzahl(QString& text) {
    return textAlsZahl(text, 2);
}

double textinzahl8(QString& text) {
    return textAlsZahl(text, 8);
}

bool dateivorhanden(const QString& ordner, const QString& datei) {
    const QDir verzeichnis(ordner);
    const QFileInfo genau(verzeichnis, datei);
    if (!datei.contains(u'/') && genau.isFile() && !genau.isHidden()) return true;
    const QString gesucht = ohneRandblanks(datei).toUpper();
    const QStringList namen = verzeichnis.entryList(QDir::Files);
    return std::any_of(namen.cbegin(), namen.cend(), [&](const QString& name) {
        return ohneRandblanks(name).toUpper() == gesucht;
    });
}

void textmarkieren(QWidget* feld) {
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
    if (besitzer == fenster) besitzer = nullptr;
    const QRect bildschirm =
        (besitzer ? besitzer->screen() : fenster->screen())->availableGeometry();
    const QRect mitte = besitzer && besitzer->isVisible() ? besitzer->frameGeometry() : bildschirm;
    const QSize groesse = fenster->frameGeometry().size();
    QRect lage(QPoint(), groesse);
    lage.moveCenter(mitte.center());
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
    std::sort(offene.begin(), offene.end(), [&](QWidget* a, QWidget* b) {
        return reihenfolge.indexOf(a->windowHandle()) < reihenfolge.indexOf(b->windowHandle());
    });

    int links = 0, oben = 0;
    for (const QWidget* w : std::as_const(offene)) {
        if (w->windowTitle() == fenster->windowTitle()) continue;
        const QPoint position = w->frameGeometry().topLeft();
        if (position.x() >= links) links = position.x() + versatz;
        if (position.y() >= oben) oben = position.y() + versatz;
    }
    fenster->move(links == 0 ? versatz : links, oben == 0 ? versatz : oben);
}

namespace {

// Qt's folder dialog takes a folder typed into its name field only with Enter; its choose button
// takes it here too, a path of its own or one below the folder shown.
class Verzeichnisdialog : public QFileDialog {
public:
    Verzeichnisdialog(QWidget* besitzer, const QString& titel) : QFileDialog(besitzer, titel) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    }
    QString gewaehlt() const { return m_getippt.isEmpty() ? selectedFiles().value(0) : m_getippt; }
    void accept() override {
        const auto* feld = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString getippt = feld ? feld->text().trimmed() : QString();
        const QFileInfo ordner(directory().absoluteFilePath(getippt));
        if (!getippt.isEmpty() && ordner.isDir()) {
            m_getippt = QDir::cleanPath(ordner.absoluteFilePath());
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

void setOrdnerdialog(Ordnerdialog dialog) {
    ordnerdialog() = std::move(dialog);
}

QString dateiauswahl(QWidget* besitzer, const QString& ordner, const QString& muster) {
    if (dateidialog()) return dateidialog()(besitzer, ordner);
    QFileDialog dialog(besitzer, QString(), ordner, muster);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(muster);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void setDateidialog(Dateidialog dialog) {
    dateidialog() = std::move(dialog);
}
