#pragma once

#include <QString>
#include <functional>

class Sperrwarten;

// A write that met another program's lock waits on `warten`, the notice over its window: the
// line `melden` shows (the window's info line) and the event log say that it waits, and whether
// it went through or was given up. The texts are those of `formular`'s control `texte` (info,
// durch, aufgegeben; %1 `was`, %2 the file). `schreiben` returns false when the write failed
// otherwise and has said why (the row is gone): the wait ends without a further line. `danach`
// runs once the wait ends: true after the write went through.
void sperreAbwarten(Sperrwarten& warten, const QString& datei, const QString& formular,
                    const char* texte, const QString& was,
                    std::function<void(const QString&)> melden, std::function<bool()> schreiben,
                    std::function<void(bool)> danach);
