#include "support/meldungsantworten.h"

#include "widgets/meldungen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Turns of the event loop that a shown box may take to become the active window.
constexpr int versuche = 50;

Meldungsantworten* aktiv = nullptr;

} // namespace

Meldungsantworten::Meldungsantworten(Fensterverwaltung verwaltung) : m_verwaltung(verwaltung) {
    meldung::echtZeigen();
    qApp->installEventFilter(this);
    aktiv = this;
}

Meldungsantworten::~Meldungsantworten() {
    qApp->removeEventFilter(this);
    if (aktiv == this) aktiv = nullptr;
    meldung::skriptStarten();
}

void Meldungsantworten::antworten(int taste) {
    m_tasten.enqueue(taste);
}

bool Meldungsantworten::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* box = qobject_cast<QMessageBox*>(objekt);
    if (box && ereignis->type() == QEvent::Show) {
        ++m_gezeigt;
        m_texte << box->text();
        QStringList knoepfe;
        for (const QAbstractButton* knopf : box->buttons())
            knoepfe << knopf->text();
        m_knoepfe << knoepfe;
        QTimer::singleShot(0, box, [this, box] { beantworten(box, 0); });
    }
    // As the window manager does once the box has gone: the window under it becomes active
    // again, or a moment later no window is, as when the focus has gone to the desktop.
    if (box && ereignis->type() == QEvent::Hide) --m_gezeigt;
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
    if (taste == stehenLassen) {
        // A box that runs its own event loop would stand for ever: it is closed, unexpected.
        if (QThread::currentThread()->loopLevel() == 0) {
            m_stehend = box;
            return;
        }
        ++m_unerwartet;
        taste = Qt::Key_Escape;
    }
    tippen(box, taste);
}

bool Meldungsantworten::steht() const {
    return m_stehend && m_stehend->isVisible();
}

void Meldungsantworten::stehendeBeantworten(int taste) {
    if (!steht()) return;
    // From now on it waits for its answer like any other box.
    tippen(std::exchange(m_stehend, nullptr), taste);
}

void Meldungsantworten::tippen(QMessageBox* box, int taste) {
    QWidget* ziel = QApplication::focusWidget();
    if (!ziel || ziel->window() != box) ziel = box;
    QTest::keyClick(ziel, Qt::Key(taste));
}

void ereignisseAbarbeiten() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // A box answered by a button's letter clicks it a moment later (animateClick): its answer is
    // waited for, as the box's own loop waited.
    for (int i = 0; i < 20 * versuche && aktiv && aktiv->unbeantwortet() > 0; ++i)
        QTest::qWait(1);
}

int jaTaste() {
    QMessageBox box;
    return box.addButton(QMessageBox::Yes)->shortcut()[0].key();
}
