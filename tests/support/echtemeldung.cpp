/*
 * Answers modal boxes from a chain of zero-length timers: each look types at most one key and then
 * queues the next look.
 */
#include "support/echtemeldung.h"

#include "platform/meldungen.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

EchteMeldungen::EchteMeldungen() {
    meldung::skriptBeenden();
    beantworten();
}

EchteMeldungen::~EchteMeldungen() {
    m_aktiv = false;
    meldung::skriptStarten();
}

// Looks for a shown box at every turn of the event loop, the box's own loop included.
void EchteMeldungen::beantworten() {
    QTimer::singleShot(0, qApp, [this] {
        if (!m_aktiv) return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            m_texte << box->text();
            // Each visible box found takes one answer off the list.
            const QMessageBox::StandardButton knopf =
                m_antworten.isEmpty() ? QMessageBox::NoButton : m_antworten.takeFirst();
            QAbstractButton* ziel = box->button(knopf);
            // NoButton, or a button the box lacks, finds no target and ends with Return, as the
            // default button does; another button gets Space.
            if (!ziel || ziel == box->defaultButton())
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClick(ziel, Qt::Key_Space);
        }
        beantworten();
    });
}
