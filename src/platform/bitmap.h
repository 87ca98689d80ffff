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
