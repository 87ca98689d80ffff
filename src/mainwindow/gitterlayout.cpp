/*
 * Saves a grid's header state to an ini file and restores it from there. Both functions change the
 * caller's string: "Liste" becomes "Liste.grx", with the layout under "Liste.grx/Spalten". Pass a
 * fresh name each time, since saving again with the same variable would write "Liste.grx.grx".
 */
#include "mainwindow/gitterlayout.h"

#include "frame/datenschreiben.h"
#include "frame/programmzustand.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "widgets/datengitter.h"

#include <QDir>
#include <QHeaderView>
#include <QSettings>

namespace {

const QString spalten = QStringLiteral("/Spalten");

QString layoutdatei(const QString& name) {
    return anwendung::pfad(programm.programmpfad, name);
}

} // namespace

void gridlayoutspeichern(QString& name, Datengitter* gitter) {
    name += QStringLiteral(".grx");
    const QString pfad = layoutdatei(name);
    datenSchreiben(pfad, [&] {
        QSettings datei(pfad, QSettings::IniFormat);
        datei.setValue(name + spalten, gitter->horizontalHeader()->saveState());
        // Forces the write now; left to the destructor, a failure would come after status was read
        // and go unreported.
        datei.sync();
        if (datei.status() != QSettings::NoError) throw Fehler(fehlernummer::pfadDateiZugriff);
    });
}

void gridlayoutladen(QString& name, Datengitter* gitter) {
    const QStringList dateien =
        QDir(programm.programmpfad).entryList({QStringLiteral("*.grx")}, QDir::Files);
    // For "Liste", a lone "ListeAlt.grx" also passes; reading "Liste.grx" then gives an empty
    // state, which restoreState refuses, so the columns stay put.
    const bool vorhanden = std::any_of(dateien.cbegin(), dateien.cend(), [&](const QString& datei) {
        return datei.toUpper().contains(name.toUpper());
    });
    if (!vorhanden) return;
    name += QStringLiteral(".grx");
    const QSettings datei(layoutdatei(name), QSettings::IniFormat);
    gitter->horizontalHeader()->restoreState(datei.value(name + spalten).toByteArray());
}
