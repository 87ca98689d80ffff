#pragma once

#include <QString>

// Removes blanks (and only blanks) at both ends, as the old Trim did; tabs and line breaks stay.
inline QString Trim(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}

// A sentence closed by one full stop: an error's description that ends in one of its own gets
// none more ("Feld ist bereits definiert.", not "..").
inline QString mitPunkt(const QString& satz) {
    QString text = satz.trimmed();
    return text.endsWith(u'.') ? text : text + u'.';
}
