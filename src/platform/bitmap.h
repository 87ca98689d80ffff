#pragma once

#include <QImage>
#include <QString>

// Pictures as Windows bitmap files.

// Loads a picture file. Raises error 53 when the file is missing and 75 when it cannot be read
// as a picture.
QImage bitmapLaden(const QString& datei);

// Saves the picture as a bitmap file, replacing a file of that name. Raises error 76 when the
// folder is missing and 75 when the file cannot be written.
void bitmapSpeichern(const QImage& bild, const QString& datei);

// The judge of a picture file before it replaces another: what keeps the file from being read
// whole as a picture. A file the system does not let be read raises the system's error: that is
// no finding about the picture. The finding is said by the window side, in the operator's words.
struct Bildbefund {
    enum class Art {
        gut,
        fehlt,
        leer,         // 0 bytes
        unlesbar,     // a format or content the reader refuses
        abgeschnitten // a bitmap shorter than its header says
    };
    Art art = Art::gut;
    qint64 groesse = 0; // of a bitmap cut short: its bytes, and those its header says
    qint64 laenge = 0;
};
Bildbefund bildBefund(const QString& datei);
