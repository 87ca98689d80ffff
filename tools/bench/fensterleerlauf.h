#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>

struct sqlite3;

// What the window benches wait for and count: a window's event loop run until it is idle, and
// the statements a database file's connection runs meanwhile.

// Counts every event the application delivers, to any object: a round of the event loop that
// delivers none finds it idle.
class Ereigniszaehler : public QObject {
public:
    Ereigniszaehler();
    ~Ereigniszaehler() override;

    bool eventFilter(QObject*, QEvent* ereignis) override;

    long anzahl = 0;
    long gemalt = 0;
};

// Runs the events until a round delivers none.
void leerlaufen(const Ereigniszaehler& ereignisse);

// The statements run on a database file's connection and their time in the engine.
class Anweisungszaehler {
public:
    explicit Anweisungszaehler(const QString& datei);
    ~Anweisungszaehler();

    void zuruecksetzen();

    QStringList texte;
    qint64 nanosekunden = 0;
    // Each statement ended, with its time in the engine.
    QList<std::pair<QString, qint64>> beendet;

private:
    static int verfolgen(unsigned art, void* kontext, void* anweisung, void* dauer);

    sqlite3* m_handle;
};
