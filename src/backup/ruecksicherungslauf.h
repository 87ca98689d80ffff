#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Fehler;

// What a restore run is asked to do: the chosen file as the window shows it, the action with
// its picture box, and for the import the date range (yyyymmdd, both ends included).
struct Ruecksicherungsauftrag {
    QString pfad;
    bool gesamt = true; // the full restore, else the import of new weighings
    bool bildergesamt = false;
    bool bildereinzeln = false;
    int von = 0;
    int bis = 0;
};

// A restore run without its window. The chosen file is first staged in the data folder under
// its name with an "r" appended, copied whole and checked. The full restore renames the staged
// copy over kelon.mdb; the import brings it to this program's version and adds its master data
// and new weighings to kelon.mdb in one transaction. Either leaves kelon.mdb old or new, whole.
class Ruecksicherungslauf {
public:
    // How a run ended: refused (the path, or a No to a question; nothing changed), stopped on
    // an unexpected error after it began, or through (with or without failed copies): the
    // program must end.
    enum class Ende { Abgelehnt, Abbruch, Durchgelaufen };

    // The status panel's text; `sofort` when it must be drawn at once.
    std::function<void(const QString& text, bool sofort)> status;
    // Called once the run begins its work, after the questions.
    std::function<void()> gestartet;
    // Called before the main database is let go of or the import writes into it: what reads its
    // views stays idle from then on until the program ends.
    std::function<void()> begonnen;

    short fehlerstatus = 0;
    // The weighings the import added.
    qint32 zaehler = 0;

    // The path may name the backup's file or, as the backup form takes it, its folder.
    Ende ausfuehren(const Ruecksicherungsauftrag& auftrag);

    // The backup's file the path names: the path itself, or for a folder the KELON.MDB in it
    // (whatever its case; the name where it is missing, so that the refusal names it).
    static QString sicherungsdatei(const QString& pfad);

    // A path is taken when it ends in KELON.MDB, whatever the case.
    static bool pfadGueltig(const QString& pfad);
    // Refuses, with its message naming the file, a file that is not there or lies in a folder
    // of the program (`bilder`: the picture folder too). A path typed and a file chosen are
    // both held to it.
    static bool quelleZulaessig(const QString& pfad, bool bilder);
    // The part of the path after its last separator.
    static QString dateiname(const QString& pfad);

    // Copies the chosen file whole into the data folder as `datenbank`, checked by the engine
    // and for its settings row. Returns the copy's version (0 where it failed).
    int rücksicherung(const QString& pfad, const QString& datenbank);
    // Puts `datenbank1` of the data folder in the place of `datenbank2` by a rename.
    void kopieren(const QString& datenbank1, const QString& datenbank2);

private:
    Ende gesamt(const Ruecksicherungsauftrag& auftrag, const QString& name);
    Ende importieren(const Ruecksicherungsauftrag& auftrag, const QString& name);
    // Logs the run's start with the chosen file (`was` names the action) and shows the hourglass.
    void beginnen(const QString& was, const QString& pfad);
    void bildKopieren(const QString& ordner, const QString& bild);
    void kopierfehlerMelden(const Fehler& fehler);
    void anzeigen(const QString& text, bool sofort);
};
