#include "backup/sicherungsorte.h"

#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/prozesszustand.h"
#include "platform/registrierung.h"
#include "platform/werte.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cmath>

namespace sicherungsorte {

namespace {

std::function<qint64(const QString&)>& platzabfrage() {
    static std::function<qint64(const QString&)> abfrage;
    return abfrage;
}
const bool abfrageZuruecksetzbar = prozesszustand::anmelden([] { platzabfrage() = nullptr; });

// The path with every link resolved, also where its end does not exist (yet).
QString echterPfad(const QString& pfad) {
    const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(pfad)));
    const QString echt = info.canonicalFilePath();
    if (!echt.isEmpty()) return echt;
    const QString oben = info.absolutePath();
    if (oben == info.absoluteFilePath()) return oben;
    return QDir(echterPfad(oben)).filePath(info.fileName());
}

bool liegtIn(const QString& pfad, const QString& ordner) {
    return pfad == ordner || pfad.startsWith(ordner.endsWith(u'/') ? ordner : ordner + u'/');
}

} // namespace

QString geschuetzterOrdner(const QString& pfad, bool bilder) {
    QStringList ordner{programm.programmpfad, programm.datenpfad};
    if (bilder) ordner << einstellungen.bildpfad;
    const QString echt = echterPfad(pfad.trimmed());
    for (const QString& geschuetzt : ordner) {
        if (geschuetzt.trimmed().isEmpty()) continue;
        if (liegtIn(echt, echterPfad(geschuetzt.trimmed())))
            return QDir::toNativeSeparators(QDir::cleanPath(geschuetzt.trimmed()));
    }
    return {};
}

qint64 freierPlatz(const QString& ordner) {
    if (platzabfrage()) return platzabfrage()(ordner);
    return QStorageInfo(ordner).bytesAvailable();
}

void setPlatzabfrage(std::function<qint64(const QString&)> abfrage) {
    platzabfrage() = std::move(abfrage);
}

QString groesse(qint64 bytes, bool aufrunden) {
    const double zehntel = double(bytes) / (1024.0 * 1024.0 / 10.0);
    return Format((aufrunden ? std::ceil(zehntel) : std::floor(zehntel)) / 10.0,
                  QStringLiteral("#,##0.0")) +
           QStringLiteral(" MB");
}

QString letzterPfad(const QString& abschnitt) {
    const QString ordner =
        GetSetting(anwendung::titel, abschnitt, QStringLiteral("Programmordner")).toString();
    if (ordner != anwendung::programmordner()) return {};
    return GetSetting(anwendung::titel, abschnitt, QStringLiteral("Pfad")).toString();
}

void letztenPfadMerken(const QString& abschnitt, const QString& pfad) {
    SaveSetting(anwendung::titel, abschnitt, QStringLiteral("Pfad"), pfad);
    SaveSetting(anwendung::titel, abschnitt, QStringLiteral("Programmordner"),
                anwendung::programmordner());
}

} // namespace sicherungsorte
