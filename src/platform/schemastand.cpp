#include "platform/schemastand.h"

#include "platform/datenbank.h"
#include "platform/pragmazahl.h"

#include <QHash>
#include <sqlite3.h>

namespace {

struct Stand {
    sqlite3* handle = nullptr;
    int version = -1;
    QHash<QString, std::any> werte;
};

// By connection name. A connection serves the thread that opened it, and so does what it learnt.
QHash<QString, Stand>& staende() {
    thread_local QHash<QString, Stand> alle;
    return alle;
}

} // namespace

namespace schemastand {

std::any gemerkt(const QString& datei, const QString& schluessel,
                 const std::function<std::any()>& lesen) {
    sqlite3* handle = db::handle(datei);
    const int version = handle ? int(pragmaZahl(handle, "PRAGMA schema_version")) : -1;
    if (version < 0) return lesen();
    const QString name = db::verbindungsname(datei);
    {
        Stand& stand = staende()[name];
        if (stand.handle != handle || stand.version != version) stand = {handle, version, {}};
        const auto gefunden = stand.werte.constFind(schluessel);
        if (gefunden != stand.werte.cend()) return *gefunden;
    }
    std::any wert = lesen();
    // Reading may have opened other files' connections: the file's state is looked up anew.
    Stand& stand = staende()[name];
    if (stand.handle == handle && stand.version == version) stand.werte.insert(schluessel, wert);
    return wert;
}

void getrennt(const QString& verbindungsname) {
    staende().remove(verbindungsname);
}

} // namespace schemastand
