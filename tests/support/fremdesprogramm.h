#pragma once

#include "platform/datenbank.h"

#include <QString>

// Another program's write to the file: the statements in one commit, on a connection of its own
// on a thread of its own, so that nothing of the program's connections or thread takes part.
void fremdAusfuehren(const QString& datei, const QString& sql);

// Another program's connection to a file: it holds the write lock while it lives. This thread's
// waits for a lock pass on the virtual clock meanwhile (db::SperreImEigenenFaden).
class Fremdsperre {
public:
    explicit Fremdsperre(const QString& datei);
    ~Fremdsperre();
    Fremdsperre(const Fremdsperre&) = delete;
    Fremdsperre& operator=(const Fremdsperre&) = delete;

private:
    QString m_name;
    const db::SperreImEigenenFaden m_eigen;
};
