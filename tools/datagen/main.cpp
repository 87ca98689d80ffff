#include "frame/texttabelle.h"
#include "platform/fehler.h"
#include "schema/vorlage.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Generates the data files of the program folder at build time: "neu <file>" the template of
// the main database, "protokoll <file>" the template of the event log, "texte <source> <file>"
// the UI-text database.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const QString befehl = argumente.value(1);
    try {
        if (befehl == QLatin1String("neu") && argumente.size() == 3)
            vorlageErzeugen(argumente[2]);
        else if (befehl == QLatin1String("protokoll") && argumente.size() == 3)
            protokollvorlageErzeugen(argumente[2]);
        else if (befehl == QLatin1String("texte") && argumente.size() == 4)
            texttabelleErzeugen(argumente[2], argumente[3]);
        else {
            std::fprintf(stderr,
                         "usage: kelon-datagen neu|protokoll <file> | texte <source> <file>\n");
            return 2;
        }
    } catch (const Fehler& f) {
        std::fprintf(stderr, "kelon-datagen: %s\n", f.what());
        return 1;
    }
    return 0;
}
