#include "platform/fehler.h"
#include "schema/vorlage.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Generates the data files of the program folder: "neu <file>" the template of the main
// database, "protokoll <file>" the template of the event log.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 3) {
        std::fprintf(stderr, "usage: kelon-datagen neu|protokoll <file>\n");
        return 2;
    }
    const QString& befehl = argumente[1];
    try {
        if (befehl == QLatin1String("neu"))
            vorlageErzeugen(argumente[2]);
        else if (befehl == QLatin1String("protokoll"))
            protokollvorlageErzeugen(argumente[2]);
        else
            return 2;
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    return 0;
}
