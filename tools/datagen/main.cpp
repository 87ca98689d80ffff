#include "frame/texttabelle.h"
#include "platform/fehler.h"
#include "schema/vorlage.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Generates the data files of the program folder: "texte <source.tsv> <file>" the UI texts,
// "neu <file>" the template of the main database, "protokoll <file>" the template of the event
// log.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const QString befehl = argumente.value(1);
    try {
        if (argumente.size() == 4 && befehl == QLatin1String("texte"))
            texttabelleErzeugen(argumente[2], argumente[3]);
        else if (argumente.size() == 3 && befehl == QLatin1String("neu"))
            vorlageErzeugen(argumente[2]);
        else if (argumente.size() == 3 && befehl == QLatin1String("protokoll"))
            protokollvorlageErzeugen(argumente[2]);
        else {
            std::fprintf(stderr, "usage: kelon-datagen texte <source.tsv> <file> | neu <file> | "
                                 "protokoll <file>\n");
            return 2;
        }
    } catch (const Fehler& f) {
        std::fprintf(stderr, "kelon-datagen: %s\n", f.what());
        return 1;
    }
    return 0;
}
