#include "frame/texte.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/sqltext.h"
#include "platform/zeichenketten.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

std::optional<Textzeile> textzeile(const QString& form, const QString& control,
                                   const QString& property) {
    // One prepared query of its own, not a data view: a weighing's first tick shows texts, and a
    // view would look up the table's keys and columns first.
    // The texts ship with the program and are only read: the file is never changed, also where
    // it is write-protected.
    const QString datei = anwendung::pfad(programm.programmpfad, QStringLiteral("texte.mdb"));
    db::nurLesen(datei);
    QSqlQuery zeile = db::sqliteAbfrage(
        datei,
        jetNachSqlite(QStringLiteral("Select * from Texte where form = ? and control = ? and "
                                     "property = ?")),
        {Trim(form), Trim(control), Trim(property)});
    if (!zeile.next()) return std::nullopt;
    const int spalte = sprache.sprachnummer + 2;
    if (spalte < 0 || spalte >= zeile.record().count())
        throw Fehler(fehlernummer::eigenschaftsindex);
    const auto wert = [&](int i) { return zeile.isNull(i) ? QVariant() : zeile.value(i); };
    return Textzeile{wert(spalte), wert(3)};
}

QString textladen(const QString& form, const QString& control, const QString& property) {
    try {
        const std::optional<Textzeile> zeile = textzeile(form, control, property);
        if (!zeile) return QStringLiteral("");
        return (zeile->sprache.isNull() ? zeile->deutsch : zeile->sprache).toString();
    } catch (const Fehler& f) {
        if (f.nummer() == fehlernummer::typenUnvertraeglich ||
            f.nummer() == fehlernummer::nullUnzulaessig)
            return {};
        throw;
    }
}

QString fehlertextladen(const QString& form, const QString& control, const QString& property,
                        short nummer, const QString& beschreibung) {
    return textladen(form, control, property) + QStringLiteral("\n\n") + QString::number(nummer) +
           u' ' + Trim(beschreibung);
}

void sprachespeichern() {
    QFile datei(anwendung::pfad(programm.programmpfad, QStringLiteral("SPRACHE.DAT")));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        datei.write(QByteArray::number(sprache.sprachnummer) + "\r\n") < 0) {
        meldung::MsgBox(textladen(QStringLiteral("Module1"), QStringLiteral("Zugriffsrecht"),
                                  QStringLiteral("1")) +
                            programm.programmpfad + QStringLiteral(".\n\n") +
                            textladen(QStringLiteral("Module1"), QStringLiteral("Zugriffsrecht"),
                                      QStringLiteral("2")),
                        meldung::Critical, sprache.titelbedienungsfehler);
        anwendung::sofortBeenden();
    }
}

QString sprachkuerzel(int sprachnummer) {
    static const char* const kuerzel[] = {"de", "en", "fr", "it", "hu", "cs", "et", "lv", "lt"};
    return QString::fromLatin1(sprachnummer >= 1 && sprachnummer <= 9 ? kuerzel[sprachnummer - 1]
                                                                      : kuerzel[0]);
}

void sprachvariablen() {
    const auto titel = [](const char* schluessel) {
        return anwendung::titel + textladen(QStringLiteral("haupt"),
                                            QString::fromLatin1(schluessel), QStringLiteral("1"));
    };
    sprache.titeleingabefehler = titel("Eingabefehler");
    sprache.titelbedienungsfehler = titel("Bedienungsfehler");
    sprache.titelsicherheitsabfrage = titel("Sicherheitsabfrage");
    sprache.titelsicherheitsabfrage2 = titel("2. Sicherheitsabfrage");
    sprache.titelinformation = titel("Information");
    sprache.titelwarnung = titel("Warnung");
}
