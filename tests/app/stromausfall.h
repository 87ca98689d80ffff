#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>

// A file layer under SQLite, the default while it lives, that keeps each file as it was at its
// last sync: what a power cut at that moment would leave on the disk. Before each sync it hands
// those images to a check, since a cut just before the sync leaves exactly them. It can also
// play a full disk.
class Stromausfall {
public:
    // Images by full path; a file never synced since its creation is absent.
    using Abbilder = std::map<QString, QByteArray>;

    explicit Stromausfall(std::function<void(const Abbilder&)> vorDemSync);
    ~Stromausfall();
    Stromausfall(const Stromausfall&) = delete;
    Stromausfall& operator=(const Stromausfall&) = delete;

    const Abbilder& abbilder() const;
    // While full, every write fails as on a full disk.
    void setVoll(bool voll);
    int syncs() const;

    // Writes the images that lie in the folder into another, under their own names, so that
    // the files a cut leaves can be opened there.
    static void ablegen(const Abbilder& abbilder, const QString& ordner, const QString& ziel);
};
