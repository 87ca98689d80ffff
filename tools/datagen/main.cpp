// Generates the data files of the program folder at build time.
#include "frame/texttabelle.h"
#include "platform/fehler.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QStringLiteral("texte")) {
            texttabelleErzeugen(args[2], args[3]);
            return 0;
        }
    } catch (const Fehler& f) {
        std::fprintf(stderr, "kelon-datagen: %s\n", f.what());
        return 1;
    }
    std::fprintf(stderr, "usage: kelon-datagen texte <source.tsv> <texte.mdb>\n");
    return 2;
}
