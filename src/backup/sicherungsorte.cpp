#include "backup/sicherungsorte.h"

#include "frame/einstellungswerte.h"
#include "frame/programmzustand.h"
#include "platform/anwendung.h"
#include "platform/prozesszustand.h"
#include "platform/registrierung.h"
#include "platform/werte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace sicherungsorte {

namespace {

std::function<qint64(const QString&)>& platzabfrage() {
    static std::function<qint64(const QString&)> abfrage;
    return abfrage;
}
const bool abfrageZuruecksetzbar = prozesszustand::anmelden([] { platzabfrage() = nullptr; });

// The path with every link and ".." resolved as the system resolves them, also where its end
// does not exist (yet).
QString echterPfad(const QString& pfad) {
    const QFileInfo info(QDir::current().absoluteFilePath(pfad));
    const QString echt = info.canonicalFilePath();
    if (!echt.isEmpty()) return echt;
    const QString oben = info.absolutePath();
    if (oben == info.absoluteFilePath()) return oben;
    return QDir(echterPfad(oben)).filePath(info.fileName());
}

// A place in the file system: a second mount of a folder (a bind mount) and a hard link of a file
// are the same place by another name.
struct Ort {
    dev_t geraet = 0;
    ino_t knoten = 0;
    nlink_t verweise = 0;
    bool operator==(const Ort& anderer) const {
        return geraet == anderer.geraet && knoten == anderer.knoten;
    }
};

std::optional<Ort> ortVon(const QString& pfad) {
    struct stat angaben {};
    if (::stat(QFile::encodeName(pfad).constData(), &angaben) != 0) return std::nullopt;
    return Ort{angaben.st_dev, angaben.st_ino, angaben.st_nlink};
}

// Whether `pfad` is the folder `ordner` or lies in it, by the place of each folder on its way.
bool liegtIn(const QString& pfad, const Ort& ordner) {
    for (QString weg = echterPfad(pfad);;) {
        if (const std::optional<Ort> ort = ortVon(weg); ort && *ort == ordner) return true;
        const QString oben = QFileInfo(weg).absolutePath();
        if (oben == weg) return false;
        weg = oben;
    }
}

// Whether the file `datei` is a hard link of a file in `ordner`.
bool verweistIn(const QString& datei, const QString& ordner) {
    const std::optional<Ort> ort = ortVon(datei);
    if (!ort || ort->verweise < 2) return false;
    for (const QFileInfo& eintrag : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden))
        if (ortVon(eintrag.absoluteFilePath()) == ort) return true;
    return false;
}

} // namespace

QString geschuetzterOrdner(const QString& pfad, bool bilder) {
    QStringList ordner{programm.programmpfad, programm.datenpfad};
    if (bilder) ordner << einstellungen.bildpfad;
    // A folder holds the database's copy under the database's name.
    const QString datei = QFileInfo(pfad.trimmed()).isDir()
                              ? QDir(pfad.trimmed()).filePath(programm.datenbankname)
                              : pfad.trimmed();
    for (const QString& geschuetzt : ordner) {
        if (geschuetzt.trimmed().isEmpty()) continue;
        const std::optional<Ort> ort = ortVon(echterPfad(geschuetzt.trimmed()));
        if ((ort && liegtIn(pfad.trimmed(), *ort)) || verweistIn(datei, geschuetzt.trimmed()))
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
