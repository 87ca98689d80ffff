/*
 * Translates the few German names that the data stores for built-in rows and leaves every other
 * name as it came. Names are compared without their surrounding blanks, but an untranslated one is
 * returned exactly as passed, blanks included.
 */
#include "frame/zeilennamen.h"

#include "frame/programmzustand.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"

#include <QHash>

namespace {

const QString alle = QStringLiteral("alle");
const QString keinStammsatz = QStringLiteral("nicht zugeordnet");

} // namespace

namespace {

const QString betrieb = QStringLiteral("Betrieb");

// The text of a shipped name, `name` itself when the table has none. Asked for every value a
// list or a report shows: the text table is read once for each program folder and language.
QString uebersetzt(const QString& name, const QString& getrimmt, const QString& control,
                   const QString& property) {
    // Each name comes with one fixed control and property, so these two need not be part of the
    // key. An empty text is kept as well: a name the table lacks is not looked up again.
    static QHash<QString, QString> gelesen;
    const QString schluessel =
        programm.programmpfad + u'|' + QString::number(sprache.sprachnummer) + u'|' + getrimmt;
    auto text = gelesen.constFind(schluessel);
    if (text == gelesen.cend())
        text = gelesen.insert(schluessel, textladen(QStringLiteral("haupt"), control, property));
    return text->isEmpty() ? name : *text;
}

} // namespace

QString zeilenname(const QString& name) {
    const QString getrimmt = name.trimmed();
    if (getrimmt == alle)
        return uebersetzt(name, getrimmt, QStringLiteral("Form"), QStringLiteral("3"));
    if (getrimmt == keinStammsatz)
        return uebersetzt(name, getrimmt, QStringLiteral("allgemein"),
                          QStringLiteral("nichtzugeordnet"));
    return name;
}

bool nichtZugeordnet(const QString& name) {
    return name.trimmed() == keinStammsatz;
}

QString firmenname(const QString& name) {
    const QString getrimmt = name.trimmed();
    if (getrimmt != betrieb) return name;
    return uebersetzt(name, getrimmt, QStringLiteral("allgemein"), QStringLiteral("betrieb"));
}

QStringList gezeigteZeilennamen(const QString& anfang) {
    QStringList namen;
    for (const QString& name : {alle, keinStammsatz}) {
        const QString text = zeilenname(name);
        // A name shown unchanged is left out, since a search in the stored column finds it anyway.
        // Empty typed text fits every translated name.
        if (text != name && text.startsWith(anfang.trimmed(), Qt::CaseInsensitive))
            namen.append(name);
    }
    return namen;
}
