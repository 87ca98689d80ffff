#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

struct sqlite3;
class Weckruf;

// A long read of a database file on a connection and a thread of its own, so that the program's
// thread goes on meanwhile. The read sees the file as it was when the object was made: that
// snapshot is taken at once, in the calling thread, by a first short query. The long query's first
// row comes back in the calling thread when it is done. Ending the object stops the read.
class Hintergrundabfrage {
public:
    using Zeile = QVector<QVariant>;
    // The row, or the engine's message when the read failed.
    using Fertig = std::function<void(const Zeile& zeile, const QString& fehler)>;

    // Whether a read on a connection of its own sees all the program wrote to the file: not while
    // the program's connection to it is inside a transaction.
    static bool siehtAlles(const QString& datei);

    // Opens the file for reading and runs `sofort`, whose first row is then at hand. Raises
    // Fehler.
    Hintergrundabfrage(const QString& datei, const QString& sofort);
    ~Hintergrundabfrage();
    Hintergrundabfrage(const Hintergrundabfrage&) = delete;
    Hintergrundabfrage& operator=(const Hintergrundabfrage&) = delete;

    const Zeile& sofortZeile() const { return m_sofort; }
    // Runs the query, its parameters bound to `werte`, on the thread, which closes the
    // connection after it; `fertig` is not called when the object ends first. The object may end
    // inside `fertig`.
    void starten(const QString& sql, Fertig fertig, const QVariantList& werte = {});

private:
    std::mutex m_sperre; // over the connection, which the thread closes
    sqlite3* m_verbindung = nullptr;
    Zeile m_sofort;
    // Of the calling thread, which the result reaches through it, after the object ended too.
    Weckruf* m_weckruf = nullptr;
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
    std::future<void> m_lauf;
};
