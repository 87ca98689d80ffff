#include "frame/texte.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/sqltext.h"
#include "platform/zeichenketten.h"

#include <QFile>

std::optional<Textzeile> textzeile(const QString& form, const QString& control,
                                   const QString& property) {
    Datenansicht* texte = datenbestand().dattexte;
    texte->setDatabaseName(anwendung::pfad(programm.programmpfad, QStringLiteral("texte.mdb")));
    texte->setRecordSource(
        QStringLiteral("Select * from Texte where form = %1 and control = %2 "
                       "and property = %3")
            .arg(sqlText(Trim(form)), sqlText(Trim(control)), sqlText(Trim(property))));
    texte->refresh();
    Datensatzgruppe& zeilen = texte->recordset();
    if (zeilen.recordCount() == 0) return std::nullopt;
    return Textzeile{zeilen.field(sprache.sprachnummer + 2), zeilen.field(3)};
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
