#include "datagenprogramm.h"

#include "frame/texttabelle.h"
#include "platform/fehler.h"
#include "schema/datenbankaktualisieren.h"
#include "schema/vorlage.h"
#include "wiegungsgenerator.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace datagenprogramm {

namespace {

// "wiegungen <file> [--wiegungen N] [--punkte N] [--saat N] [--aktualisieren]": a new main
// database of version 0 with realistic rows; with --aktualisieren upgraded to the current version
// as the program's start does it.
int wiegungenBefehl(const QStringList& argumente) {
    const QString datei = QFileInfo(argumente.value(2)).absoluteFilePath();
    Wiegungsvorgaben vorgaben;
    bool aktualisieren = false;
    for (int i = 3; i < argumente.size(); ++i) {
        const QString& option = argumente[i];
        if (option == QLatin1String("--aktualisieren")) {
            aktualisieren = true;
            continue;
        }
        bool zahl = false;
        const int wert = argumente.value(++i).toInt(&zahl);
        if (!zahl || wert < 0) return 2;
        if (option == QLatin1String("--wiegungen"))
            vorgaben.wiegungen = wert;
        else if (option == QLatin1String("--punkte"))
            vorgaben.punkteJeAchse = wert;
        else if (option == QLatin1String("--saat"))
            vorgaben.saat = unsigned(wert);
        else
            return 2;
    }
    wiegungsdatenbankErzeugen(datei, vorgaben, aktualisieren);
    return 0;
}

} // namespace

// Generates the data files of the program folder at build time: "neu <file>" the template of
// the main database, "protokoll <file>" the template of the event log, "texte <source> <file>"
// the UI-text database; realistic main databases for trials and benchmarks ("wiegungen"); and
// "aktualisieren <file>", which brings a main database made before to the current version and
// its indexes, as the program's start does.
int ausfuehren(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const QString befehl = argumente.value(1);
    int ergebnis = 0;
    try {
        if (befehl == QLatin1String("neu") && argumente.size() == 3)
            vorlageErzeugen(argumente[2]);
        else if (befehl == QLatin1String("protokoll") && argumente.size() == 3)
            protokollvorlageErzeugen(argumente[2]);
        else if (befehl == QLatin1String("texte") && argumente.size() == 4)
            texttabelleErzeugen(argumente[2], argumente[3]);
        else if (befehl == QLatin1String("wiegungen") && argumente.size() >= 3)
            ergebnis = wiegungenBefehl(argumente);
        else if (befehl == QLatin1String("aktualisieren") && argumente.size() == 3)
            kopieAktualisieren(QFileInfo(argumente[2]).absoluteFilePath());
        else
            ergebnis = 2;
    } catch (const Fehler& f) {
        std::fprintf(stderr, "kelon-datagen: %s\n", f.what());
        return 1;
    }
    if (ergebnis == 2) {
        std::fprintf(stderr, "usage: kelon-datagen neu|protokoll <file> | texte <source> <file> | "
                             "wiegungen <file> [--wiegungen N] [--punkte N] [--saat N] "
                             "[--aktualisieren] | aktualisieren <file>\n");
    }
    return ergebnis;
}

} // namespace datagenprogramm
