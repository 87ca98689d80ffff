#include "frame/texte.h"

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/hilfsfunktionen.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/qttexte.h"
#include "platform/sqltext.h"
#include "platform/zeichenketten.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTranslator>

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

QString textladen(const QString& form, const QString& control, const QString& property,
                  const QString& sonst) {
    try {
        const QString text = textladen(form, control, property);
        return text.isEmpty() ? sonst : text;
    } catch (const Fehler&) {
        return sonst;
    }
}

QString fehlertextladen(const QString& form, const QString& control, const QString& property,
                        short nummer, const QString& beschreibung) {
    return textladen(form, control, property) + QStringLiteral("\n\n") + QString::number(nummer) +
           u' ' + Trim(beschreibung);
}

std::optional<short> gespeicherteSprache() {
    QFile datei(anwendung::pfad(programm.programmpfad, QStringLiteral("SPRACHE.DAT")));
    if (!dateivorhanden(programm.programmpfad, QStringLiteral("SPRACHE.DAT")) || datei.size() == 0)
        return std::nullopt;
    if (!datei.open(QIODevice::ReadOnly)) return short(0);
    QString feld = QString::fromLatin1(datei.readLine()).section(u',', 0, 0).trimmed();
    if (feld.startsWith(u'"')) feld = feld.mid(1);
    const QChar zeichen = feld.isEmpty() ? QChar(u' ') : feld.front();
    return short(zeichen.isDigit() ? zeichen.digitValue() : 0);
}

void startspracheLaden() {
    programm.programmpfad = anwendung::programmordner();
    const std::optional<short> nummer = gespeicherteSprache();
    sprache.sprachnummer = nummer && *nummer >= 1 && *nummer <= 9 ? *nummer : short(1);
    // The buttons of the start's boxes (a damaged database, a second start) in that language too.
    qtTexteLaden(sprachkuerzel(sprache.sprachnummer));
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

namespace {

// The texts of the platform's own windows (tr() in the print options, the preview, the report
// designer) from the text table: form the class, control the German text, property "tr". A text
// without a row, and every text of Qt's own, stays as it is (Qt's translations answer those).
// The standard buttons of message boxes and dialogs ("QPlatformTheme") have rows too: Qt ships
// no translation for some of the program's languages, and a question must not ask in English.
class Textuebersetzer : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* quelle, const char*, int) const override {
        static const QSet<QByteArray> eigene = {"Berichtentwurf",  "Berichtmaschine",
                                                "Berichtvorlage",  "Druckoptionen",
                                                "Vorschaufenster", "QPlatformTheme"};
        if (!context || !quelle || !eigene.contains(QByteArray(context))) return {};
        // Before the start has found the program folder there is no text table: Qt's text stands,
        // and is looked up again once there is.
        if (!QFile::exists(anwendung::pfad(programm.programmpfad, QStringLiteral("texte.mdb"))))
            return {};
        const QString schluessel = QString::number(sprache.sprachnummer) + u'\x1f' +
                                   programm.programmpfad + u'\x1f' + QString::fromUtf8(context) +
                                   u'\x1f' + QString::fromUtf8(quelle);
        const auto it = m_gelesen.constFind(schluessel);
        if (it != m_gelesen.cend()) return *it;
        QString text;
        try {
            const std::optional<Textzeile> zeile = textzeile(
                QString::fromUtf8(context), QString::fromUtf8(quelle), QStringLiteral("tr"));
            if (zeile)
                text = (zeile->sprache.isNull() ? zeile->deutsch : zeile->sprache).toString();
        } catch (const Fehler& fehler) {
            // A text table that cannot be read: the German text stands, logged once for each text.
            schrittfehlerProtokollieren(fehler, std::source_location::current());
        }
        m_gelesen.insert(schluessel, text);
        return text;
    }

private:
    mutable QHash<QString, QString> m_gelesen;
};

} // namespace

void sprachvariablen() {
    static Textuebersetzer* uebersetzer = nullptr;
    if (!uebersetzer && QCoreApplication::instance()) {
        uebersetzer = new Textuebersetzer;
        QCoreApplication::installTranslator(uebersetzer);
    }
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
