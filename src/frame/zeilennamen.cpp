#include "frame/zeilennamen.h"

#include "frame/texte.h"

namespace {

const QString alle = QStringLiteral("alle");
const QString nichtZugeordnet = QStringLiteral("nicht zugeordnet");

} // namespace

QString zeilenname(const QString& name) {
    const QString getrimmt = name.trimmed();
    QString text;
    if (getrimmt == alle)
        text = textladen(QStringLiteral("haupt"), QStringLiteral("Form"), QStringLiteral("3"));
    else if (getrimmt == nichtZugeordnet)
        text = textladen(QStringLiteral("haupt"), QStringLiteral("allgemein"),
                         QStringLiteral("nichtzugeordnet"));
    return text.isEmpty() ? name : text;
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
