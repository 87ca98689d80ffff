#pragma once

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <functional>

// Runs a step as each message box shows, before anyone can answer it: what another program or
// device does while a question is open.
class BeimZeigen : public QObject {
public:
    explicit BeimZeigen(std::function<void()> schritt) : m_schritt(std::move(schritt)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (qobject_cast<QMessageBox*>(objekt) && ereignis->type() == QEvent::Show) m_schritt();
        return false;
    }

private:
    std::function<void()> m_schritt;
};
