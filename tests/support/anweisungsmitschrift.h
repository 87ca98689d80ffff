#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// The statements that the program runs on a database file's connection while the object lives,
// as the engine expands them: shows which queries a user's action costs.
class Anweisungsmitschrift {
public:
    explicit Anweisungsmitschrift(const QString& datei);
    ~Anweisungsmitschrift();
    Anweisungsmitschrift(const Anweisungsmitschrift&) = delete;
    Anweisungsmitschrift& operator=(const Anweisungsmitschrift&) = delete;

    const QStringList& anweisungen() const { return m_anweisungen; }
    // The statements that count rows, or total them, without a limit to how many they read.
    QStringList zaehlungen() const;

private:
    static int mitschreiben(unsigned art, void* kontext, void* anweisung, void*);

    sqlite3* m_handle;
    QStringList m_anweisungen;
};
