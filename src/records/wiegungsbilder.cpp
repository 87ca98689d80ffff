/*
 * Names a weighing's picture files and finds or deletes them by the same scheme; nummernteil
 * serves both sides, so that names built and names searched agree.
 */
#include "records/wiegungsbilder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString nummernteil(qint32 wiegungnummer) {
    return QString::number(wiegungnummer).rightJustified(5, u'0');
}

} // namespace

QString bildname(qint32 wiegungnummer, int laufnummer) {
    // Running numbers wrap at 1000: 1007 gives 007, the same name as 7.
    return nummernteil(wiegungnummer) +
           QString::number(laufnummer).rightJustified(3, u'0').right(3) + QStringLiteral(".bmp");
}

QStringList bilderderwiegung(const QString& ordner, qint32 wiegungnummer) {
    // The folder filter checks only the beginning. For weighing 12345 it also lets 123456007.bmp
    // through, which this pattern refuses because four digits follow the prefix.
    const QRegularExpression eigener(
        QStringLiteral("^%1\\d{3}\\.bmp$")
            .arg(QRegularExpression::escape(nummernteil(wiegungnummer))),
        QRegularExpression::CaseInsensitiveOption);
    const QString praefix = nummernteil(wiegungnummer);
    QStringList namen;
    const QStringList kandidaten = QDir(ordner).entryList(
        {praefix + QStringLiteral("*")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : kandidaten)
        if (eigener.match(name).hasMatch()) namen.append(name);
    // The running number sits in the same place in every name, so the name order is its order.
    namen.sort(Qt::CaseInsensitive);
    return namen;
}

void bilderloeschen(const QString& ordner, qint32 wiegungnummer) {
    const QDir verzeichnis(ordner);
    for (const QString& name : bilderderwiegung(ordner, wiegungnummer))
        QFile::remove(verzeichnis.filePath(name));
}
