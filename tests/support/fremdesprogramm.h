#pragma once

#include <QString>

// Another program's write to the file: the statements in one commit, on a connection of its own
// on a thread of its own, so that nothing of the program's connections or thread takes part.
void fremdAusfuehren(const QString& datei, const QString& sql);
