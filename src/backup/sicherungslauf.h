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

// A backup run without its window: the checks of the folder, the release of the main database,
// the copy of the database and of the pictures of the date range, each copy written under a
// temporary name and renamed, so that a failed copy never spoils the last good backup. Every
// failure shows its own message; `fehlerstatus` tells whether one occurred.
class Sicherungslauf {
public:
    // How a run ended: the folder was refused (nothing was touched and the program goes on),
    // the run stopped on an unexpected error after the release, or it went through (with or
    // without failed copies) and the program must end.
    enum class Ende { Abgelehnt, Abbruch, Durchgelaufen };

    // The status panel's text; `sofort` when it must be drawn at once.
    std::function<void(const QString& text, bool sofort)> status;

    // Called once the folder passed its write test, before anything else happens.
    std::function<void()> gestartet;
    // Called before the main database is let go of: what reads its views stays idle from then
    // on until the program ends.
    std::function<void()> begonnen;

    short fehlerstatus = 0;

    Ende ausfuehren(const Sicherungsauftrag& auftrag);

    // Refuses, with its message naming the folder, a folder of the program or one inside it
    // (`bilder`: the picture folder too). A folder typed and a folder chosen are both held to it.
    bool ordnerZulaessig(const QString& pfad, bool bilder);
    // The write test: SPRACHE.DAT of the program folder copied to the folder as TEMP.DAT, read
    // and deleted again.
    void pfadkontrolle(const QString& pfad);
    void sicherung(const QString& pfad, const QString& datenbank);
    void sicherungbild(const QString& pfad, const QString& bild);

    // The pictures of the picture folder whose file date lies in the range, by name.
    static QStringList bilderImZeitraum(int von, int bis);

private:
    // The folder of the run passes every check: not a folder of the program, the write test,
    // room for the copies.
    bool zielPruefen(const Sicherungsauftrag& auftrag, const QStringList& bilder);
    void kopieren(const QString& quellordner, const QString& pfad, const QString& datei,
                  bool sofort, const std::function<void(const QString&, const QString&)>& kopie);
};
