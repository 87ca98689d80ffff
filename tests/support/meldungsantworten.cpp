#include "support/meldungsantworten.h"

#include "platform/meldungen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Turns of the event loop that a shown box may take to become the active window.
constexpr int versuche = 50;

} // namespace

Meldungsantworten::Meldungsantworten(Fensterverwaltung verwaltung) : m_verwaltung(verwaltung) {
    meldung::echtZeigen();
    qApp->installEventFilter(this);
}

Meldungsantworten::~Meldungsantworten() {
    qApp->removeEventFilter(this);
    meldung::skriptStarten();
}

void Meldungsantworten::antworten(int taste) {
    m_tasten.enqueue(taste);
}

bool Meldungsantworten::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* box = qobject_cast<QMessageBox*>(objekt);
    if (box && ereignis->type() == QEvent::Show) {
        m_texte << box->text();
        QStringList knoepfe;
        for (const QAbstractButton* knopf : box->buttons())
            knoepfe << knopf->text();
        m_knoepfe << knoepfe;
        QTimer::singleShot(0, box, [this, box] { beantworten(box, 0); });
    }
    // As the window manager does once the box has gone: the window under it becomes active
    // again, or a moment later no window is, as when the focus has gone to the desktop.
    if (box && ereignis->type() == QEvent::Hide && box->parentWidget()) {
        QWidget* fenster = box->parentWidget()->window();
        if (m_verwaltung == Fensterverwaltung::GibtFokusNiemandem)
            QTimer::singleShot(0, fenster, [fenster] {
                QTimer::singleShot(0, fenster, [] { QApplication::setActiveWindow(nullptr); });
            });
        else
            QTimer::singleShot(0, fenster, [fenster] {
                if (fenster->isVisible()) fenster->activateWindow();
            });
    }
    return QObject::eventFilter(objekt, ereignis);
}

void Meldungsantworten::beantworten(QMessageBox* box, int versuch) {
    // The key goes where the user's key goes: to the box once it has the focus.
    if (QApplication::activeWindow() != box && versuch < versuche) {
        QTimer::singleShot(0, box, [this, box, versuch] { beantworten(box, versuch + 1); });
        return;
    }
    int taste = Qt::Key_Escape;
    if (m_tasten.isEmpty())
        ++m_unerwartet;
    else
        taste = m_tasten.dequeue();
    QWidget* ziel = QApplication::focusWidget();
    if (!ziel || ziel->window() != box) ziel = box;
    QTest::keyClick(ziel, Qt::Key(taste));
}

void ereignisseAbarbeiten() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

int jaTaste() {
    QMessageBox box;
    return box.addButton(QMessageBox::Yes)->shortcut()[0].key();
}
