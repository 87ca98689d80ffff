#include "platform/bitmap.h"

#include "platform/fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>
#include <cerrno>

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

Bildbefund bildBefund(const QString& datei) {
    using Art = Bildbefund::Art;
    const QFileInfo info(datei);
    if (!info.isFile()) return {Art::fehlt};
    if (info.size() == 0) return {Art::leer};
    // A file the system does not let be read says nothing about the picture: its error is raised.
    QFile inhalt(datei);
    if (!inhalt.open(QIODevice::ReadOnly)) throw Fehler::ausSystem(errno, datei);
    // The reader fills the rows of a bitmap cut short with nothing; its header says its length.
    const QByteArray kopf = inhalt.peek(6);
    QImageReader leser(&inhalt);
    if (leser.read().isNull()) return {Art::unlesbar};
    const qint64 laenge = kopf.size() == 6 && kopf.startsWith("BM")
                              ? qFromLittleEndian<quint32>(kopf.constData() + 2)
                              : 0;
    if (laenge > info.size()) return {Art::abgeschnitten, info.size(), laenge};
    return {};
}
