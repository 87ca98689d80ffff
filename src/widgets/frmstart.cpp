#include "widgets/frmstart.h"

#include "frame/sprachwerte.h"
#include "frame/start.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "widgets/fensterhilfen.h"
#include "widgets/meldungen.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The splash picture: a weighbridge deck with an axle on it.
QPixmap startbild() {
    QPixmap bild(360, 120);
    bild.fill(QColor(0, 70, 120));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(20, 88, 320, 12);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(130, 70), 18, 18);
    p.drawEllipse(QPointF(230, 70), 18, 18);
    return bild;
}
} // namespace

Frmstart::Frmstart()
    : Image1(new QLabel), Label1(new QLabel(QStringLiteral("DAZUZOREVAZOR"))),
      lblversion(new QLabel(QStringLiteral("Version 2016"))),
      Label2(new QLabel(QStringLiteral(
          "Dieses Programm ist urheberrechtlich geschützt. Vervielfältigung und Weitergabe, "
          "auch auszugsweise, sind nur mit schriftlicher Genehmigung des Herstellers erlaubt."))) {
    setObjectName(QStringLiteral("frmstart"));
    setWindowTitle(anwendung::titel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    lblversion->setObjectName(QStringLiteral("lblversion"));
    Label2->setObjectName(QStringLiteral("Label2"));

    Image1->setPixmap(startbild());
    Label1->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
    Label2->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {Image1, Label1, lblversion, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    adjustSize();
}

void Frmstart::laden(const std::function<void()>& hauptfensterLaden) {
    try {
        // The notice speaks the language of the last run (startspracheLaden); without the text
        // table it stays German, and the main window's load reports what is wrong. Its name has
        // no prefix that the window texts know, so it is looked up by its key.
        Label2->setText(textladen(QStringLiteral("frmstart"), QStringLiteral("Label2"),
                                  QStringLiteral("caption"), Label2->text()));
        formularzentrieren(this);
        show();
        // Painted before the main window's load, which lets no event through.
        repaint();
        hauptfensterLaden();
        sprachvariablen();
        kontrollevorlage();
    } catch (const Fehler& f) {
        // An error that ends the main window's load ends the program with its report: a window
        // loaded half-way would run without mode, devices or start line.
        const QString form = QStringLiteral("frmstart");
        const bool ordnerFehlt = f.nummer() == fehlernummer::dateinameFalsch ||
                                 f.nummer() == fehlernummer::pfadDateiZugriff;
        meldung::MsgBox(ordnerFehlt
                            ? textladen(form, QStringLiteral("form"), QStringLiteral("1")) + u' ' +
                                  anwendung::programmordner() + u'.'
                            : fehlertextladen(form, QStringLiteral("form"), QStringLiteral("2"),
                                              short(f.nummer()), f.beschreibung()),
                        meldung::Critical,
                        sprache.titelbedienungsfehler.isEmpty() ? anwendung::titel
                                                                : sprache.titelbedienungsfehler);
        anwendung::sofortBeenden(ordnerFehlt ? 0 : 1);
    }
}

#include "moc_frmstart.cpp"
