#pragma once

#include "widgets/dialogfenster.h"

#include <QString>
#include <functional>

class QLabel;
class Zeitgeber;

// A write that met another program's lock waits beside the window: a notice over the window says
// so, and the write is tried again each second, without waiting for the lock, once the file is
// free. Its button, Esc and its close box give the wait up. The notice runs no event loop of its
// own: the program, its timers and the scale tick go on while it stands, and the window under it
// takes no input, so that nothing else is written meanwhile.
class Sperrwarten : public Dialogfenster {
    Q_OBJECT
public:
    explicit Sperrwarten(QWidget* fenster);

    // Waits for `datei` with `text` on the notice. `schreiben` is the write tried again: true
    // when it went through, false when it failed otherwise and has told the operator why; a lock
    // error it raises keeps it waiting, any other error ends the wait as failed. `fertig` runs
    // once the wait ends: true after the write went through, false after a failure or when the
    // operator gave up. Only one write waits at a time.
    void warten(const QString& datei, const QString& text, std::function<bool()> schreiben,
                std::function<void(bool durch)> fertig);
    bool wartet() const { return bool(m_schreiben); }
    QString text() const;

protected:
    void entladen(int ergebnis) override;

private:
    void versuchen();
    void beenden(bool durch);

    QLabel* m_text;
    Zeitgeber* m_takt;
    QString m_datei;
    std::function<bool()> m_schreiben;
    std::function<void(bool)> m_fertig;
};
