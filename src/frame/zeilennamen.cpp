#include "frame/zeilennamen.h"

#include "frame/globale.h"
#include "frame/texte.h"

#include <QHash>

namespace {

const QString alle = QStringLiteral("alle");
const QString nichtZugeordnet = QStringLiteral("nicht zugeordnet");

} // namespace

QString zeilenname(const QString& name) {
    const QString getrimmt = name.trimmed();
    if (getrimmt != alle && getrimmt != nichtZugeordnet) return name;
    // Asked for every value a list or a report shows: the text table is read once for each
    // program folder and language.
    static QHash<QString, QString> gelesen;
    const QString schluessel =
        programm.programmpfad + u'|' + QString::number(sprache.sprachnummer) + u'|' + getrimmt;
    auto text = gelesen.constFind(schluessel);
    if (text == gelesen.cend())
        text = gelesen.insert(
            schluessel,
            getrimmt == alle
                ? textladen(QStringLiteral("haupt"), QStringLiteral("Form"), QStringLiteral("3"))
                : textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                            QStringLiteral("nichtzugeordnet")));
    return text->isEmpty() ? name : *text;
}

QStringList gezeigteZeilennamen(const QString& anfang) {
    QStringList namen;
    for (const QString& name : {alle, nichtZugeordnet}) {
        const QString text = zeilenname(name);
        if (text != name && text.startsWith(anfang.trimmed(), Qt::CaseInsensitive))
            namen.append(name);
    }
    return namen;
}
