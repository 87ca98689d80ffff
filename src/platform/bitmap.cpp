#include "platform/bitmap.h"

#include "platform/fehler.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

QImage bitmapLaden(const QString& datei) {
    if (!QFileInfo(datei).isFile()) throw Fehler(fehlernummer::dateiNichtGefunden);
    QImage bild = QImageReader(datei).read();
    if (bild.isNull()) throw Fehler(fehlernummer::pfadDateiZugriff);
    return bild;
}

void bitmapSpeichern(const QImage& bild, const QString& datei) {
    if (!QFileInfo(datei).absoluteDir().exists()) throw Fehler(fehlernummer::pfadNichtGefunden);
    // Written beside the old file and renamed over it, so a full disk leaves no broken picture.
    QSaveFile ziel(datei);
    if (bild.isNull() || !ziel.open(QIODevice::WriteOnly) || !bild.save(&ziel, "BMP") ||
        !ziel.commit())
        throw Fehler(fehlernummer::pfadDateiZugriff);
}
