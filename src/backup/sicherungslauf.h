#pragma once

#include <QString>
#include <functional>

// What a backup run is asked to do: the folder as the window shows it, the two boxes and the
// date range of the pictures (yyyymmdd, both ends included).
struct Sicherungsauftrag {
    QString pfad;
    bool daten = true;
    bool bilder = false;
    int von = 0;
    int bis = 0;
};

// A backup run without its window: the write test of the folder, the release of the main
// database, the copy of the database and of the pictures of the date range, each copy written
// under a temporary name and renamed, so that a failed copy never spoils the last good backup.
// Every failure shows its own message; `fehlerstatus` tells whether one occurred.
class Sicherungslauf {
public:
    // How a run ended: the folder failed the write test (nothing was touched and the program
    // goes on), the run stopped on an unexpected error after the release, or it went through
    // (with or without failed copies) and the program must end.
    enum class Ende { Schreibtest, Abbruch, Durchgelaufen };

    // The status panel's text; `sofort` when it must be drawn at once.
    std::function<void(const QString& text, bool sofort)> status;

    // Called once the folder passed its write test, before anything else happens.
    std::function<void()> gestartet;

    short fehlerstatus = 0;

    Ende ausfuehren(const Sicherungsauftrag& auftrag);

    // The write test: SPRACHE.DAT of the program folder copied to the folder as TEMP.DAT, read
    // and deleted again.
    void pfadkontrolle(const QString& pfad);
    void sicherung(const QString& pfad, const QString& datenbank);
    void sicherungbild(const QString& pfad, const QString& bild);

    // The folder of this program folder's last successful backup, empty when there is none.
    // Per-user values are shared by every program folder of the user: the folder is kept with
    // the program folder it belongs to.
    static QString letzterPfad();

    // The pictures of the picture folder whose file date lies in the range, by name.
    static QStringList bilderImZeitraum(int von, int bis);

private:
    void kopieren(const QString& quellordner, const QString& pfad, const QString& datei,
                  bool sofort, const std::function<void(const QString&, const QString&)>& kopie);
};
