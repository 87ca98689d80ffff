/*
 * Looks up the program's texts in texte.mdb by form, control and property, in the language of
 * `sprache.sprachnummer`, and falls back to the German column where that language has none.
 * startspracheLaden has to come first, since it sets the program folder and the language that the
 * other functions read. texttabellePruefen then ends the program if the table cannot be used, and
 * sprachvariablen loads the titles and installs the translator that takes the platform windows'
 * texts from the same table. SPRACHE.DAT carries the language number from one run to the next:
 * sprachespeichern writes it and gespeicherteSprache reads it.
 */
#include "frame/texte.h"

#include "frame/datenbestand.h"
#include "frame/fehlerursache.h"
#include "frame/hilfsfunktionen.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/start.h"
#include "platform/abfrage.h"
#include "platform/anwendung.h"
#include "platform/ausgabedatei.h"
#include "platform/datenbank.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/qttexte.h"
#include "platform/rueckmeldung.h"
#include "platform/sqltext.h"
#include "platform/zeichenketten.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTranslator>
#include <cerrno>

// Gives the row's text in the current language together with its German text, and leaves the
// choice between them to the caller. No matching row is an empty optional, not an error; a
// language number that points outside the row's columns throws.
std::optional<Textzeile> textzeile(const QString& form, const QString& control,
                                   const QString& property) {
    // One prepared query of its own, not a data view: a weighing's first tick shows texts, and a
    // view would look up the table's keys and columns first.
    // The texts ship with the program and are only read: the file is never changed, also where
    // it is write-protected.
    const QString datei = anwendung::pfad(programm.programmpfad, QStringLiteral("texte.mdb"));
    db::nurLesen(datei);
    // The keys are bound as values, so a control that is itself a German sentence with quotes or
    // apostrophes needs no escaping. They are trimmed here, so blanks around a caller's key do not
    // matter.
    QSqlQuery zeile = db::sqliteAbfrage(
        datei,
        jetNachSqlite(QStringLiteral("Select * from Texte where form = ? and control = ? and "
                                     "property = ?")),
        {Trim(form), Trim(control), Trim(property)});
    if (!zeile.next()) return std::nullopt;
    // Columns count from 0 and the languages start at column 3: language 1 reads column 3, which
    // is also the German text returned below, and language 9 reads column 11. A table with fewer
    // columns than the language needs is caught by the range check.
    const int spalte = sprache.sprachnummer + 2;
    if (spalte < 0 || spalte >= zeile.record().count())
        throw Fehler(fehlernummer::eigenschaftsindex);
    // A NULL becomes an invalid QVariant, whose isNull() tells the callers to take the German text
    // instead.
    const auto wert = [&](int i) { return zeile.isNull(i) ? QVariant() : zeile.value(i); };
    return Textzeile{wert(spalte), wert(3)};
}

// A row whose text is NULL in the current language answers in German, but one that holds an empty
// string there stays empty. Errors of the kinds `wert` and `leerwert` give an empty text; every
// other error, such as one from the language column check if it is of another kind, goes on to the
// caller.
QString textladen(const QString& form, const QString& control, const QString& property) {
    try {
        const std::optional<Textzeile> zeile = textzeile(form, control, property);
        if (!zeile) return QStringLiteral("");
        return (zeile->sprache.isNull() ? zeile->deutsch : zeile->sprache).toString();
    } catch (const Fehler& f) {
        if (f.art() == Fehlerart::wert || f.art() == Fehlerart::leerwert) return {};
        throw;
    }
}

// Keeps each text after its first lookup, for places that ask for the same one again and again. An
// empty result is kept as well. If textladen throws, nothing is inserted and the next call reads
// the table again.
const QString& textGemerkt(const QString& form, const QString& control, const QString& property) {
    // The texts ship with the program and are never written while it runs: a text once read
    // stays the table's text for its language.
    static QHash<QString, QString> gemerkt;
    // Folder and language are part of the key, so that after a change of language the texts are
    // read anew and not answered in the old one.
    const QString schluessel = programm.programmpfad + u'\n' +
                               QString::number(sprache.sprachnummer) + u'\n' + form + u'\n' +
                               control + u'\n' + property;
    const auto stelle = gemerkt.constFind(schluessel);
    if (stelle != gemerkt.cend()) return *stelle;
    return *gemerkt.insert(schluessel, textladen(form, control, property));
}

// The form for callers that must have something to show even when the table cannot be read:
// `sonst` stands in for a row not found, for an empty text and for any Fehler. The event log's own
// messages come through here, so a failed lookup does not stop them.
QString textladen(const QString& form, const QString& control, const QString& property,
                  const QString& sonst) {
    // Only Fehler is caught; an exception of another type still reaches the caller.
    try {
        const QString text = textladen(form, control, property);
        return text.isEmpty() ? sonst : text;
    } catch (const Fehler&) {
        return sonst;
    }
}

// Puts the number and its cause below the text after a blank line: number 7 gives the text, an
// empty line, then "7 " and the cause. The lookup has no fallback, so an error while reading the
// table replaces the message and reaches the caller.
QString fehlertextladen(const QString& form, const QString& control, const QString& property,
                        short nummer, const QString& beschreibung) {
    return textladen(form, control, property) + QStringLiteral("\n\n") + QString::number(nummer) +
           u' ' + fehlerursache(nummer, beschreibung);
}

// Tells three cases apart: no file or one of 0 bytes gives an empty optional, a file that does not
// open gives number 0 with `lesbar` false, and a file that was read gives its field with the
// number, or 0 if the field names no language.
std::optional<Sprachdatei> gespeicherteSprache() {
    QFile datei(anwendung::pfad(programm.programmpfad, QStringLiteral("SPRACHE.DAT")));
    if (!dateivorhanden(programm.programmpfad, QStringLiteral("SPRACHE.DAT")) || datei.size() == 0)
        return std::nullopt;
    // The file exists and has content but does not open, so this is kept apart from a first start
    // without a file; keineSpracheMelden chooses its sentence by it.
    if (!datei.open(QIODevice::ReadOnly)) return Sprachdatei{0, {}, false};
    // Only the first line up to its first comma counts, and a quote at either end is dropped: the
    // line "3",x in a file yields 3, just as the bare number that sprachespeichern writes does.
    QString feld = QString::fromLatin1(datei.readLine()).section(u',', 0, 0).trimmed();
    if (feld.startsWith(u'"')) feld = feld.mid(1);
    if (feld.endsWith(u'"')) feld.chop(1);
    bool zahl = false;
    const int nummer = feld.toInt(&zahl);
    // Anything but a whole number from 1 to 9 becomes 0, and the field is kept as read for the
    // message: 12 gives number 0 and field 12. The range test comes before the narrowing to short,
    // so a large number cannot wrap into a valid one.
    return Sprachdatei{short(zahl && nummer >= 1 && nummer <= 9 ? nummer : 0), feld};
}

// Tells the operator that SPRACHE.DAT names no usable language and through which button to choose
// one. It reads its texts from the table in the language set at that moment, so the folder and
// language must be set and the table readable.
void keineSpracheMelden(const Sprachdatei& gespeichert) {
    const QString datei = QDir::toNativeSeparators(
        anwendung::pfad(programm.programmpfad, QStringLiteral("SPRACHE.DAT")));
    const QString einstellungsknopf = textladen(
        QStringLiteral("haupt"), QStringLiteral("cmdeinstellungen"), QStringLiteral("caption"));
    // The values go in with one arg call, so a percent sign and digit inside the field read from
    // the file are not taken for a place marker. The second sentence has no field to show, so
    // there the button is its %2 and not its %3.
    const QString text = gespeichert.lesbar
                             ? textladen(QStringLiteral("Module1"), QStringLiteral("Sprachdatei"),
                                         QStringLiteral("keine"))
                                   .arg(datei, gespeichert.feld, einstellungsknopf)
                             : textladen(QStringLiteral("Module1"), QStringLiteral("Sprachdatei"),
                                         QStringLiteral("unlesbar"))
                                   .arg(datei, einstellungsknopf);
    protokollschreiben(text);
    rueckmeldung::frage(text, meldung::Exclamation, anwendung::titel);
}

// Sets the folder and language on which every lookup here depends; it needs no text table itself
// to find the number, only SPRACHE.DAT.
void startspracheLaden() {
    programm.programmpfad = anwendung::programmordner();
    // The folder must be set before this call, because gespeicherteSprache builds the path of
    // SPRACHE.DAT from it.
    const std::optional<Sprachdatei> gespeichert = gespeicherteSprache();
    // Without a file, or with one that gives number 0, the run starts in language 1, German.
    sprache.sprachnummer = gespeichert && gespeichert->nummer != 0 ? gespeichert->nummer : short(1);
    // The buttons of the start's boxes (a damaged database, a second start) in that language too.
    qtTexteLaden(sprachkuerzel(sprache.sprachnummer));
}

namespace {

// The text table the start found unusable: its box's buttons, and every text after it, are not
// looked up in it (each failed look would be logged, into an event log that may be missing too).
QString unbrauchbareTexttabelle;

// The box about an unusable text table, one row per language: missing, 0 bytes, damaged (%2
// the check's finding as it stands), without its table (%2 its name); not readable at all: locked
// by another program, not permitted, a disk error, or another error (%2 its number).
struct Texttabellentexte {
    // The rows below fill these fields by position, so a new or moved field needs the same change
    // in all nine rows.
    const char* fehlt;
    const char* leer;
    const char* beschaedigt;
    const char* unlesbar;
    const char* tabelleFehlt;
    const char* gesperrt;
    const char* verweigert;
    const char* datentraeger;
};
// These sentences are compiled in because the table they speak of cannot supply them. Row n - 1
// belongs to language n, in the same order as the codes in sprachkuerzel: language 5 takes row 4,
// Hungarian.
constexpr Texttabellentexte texttabellentexte[] = {
    {"Die Texttabelle '%1' fehlt. Ohne sie kann das Programm nicht starten.",
     "Die Texttabelle '%1' ist leer (0 Bytes). Ohne sie kann das Programm nicht starten.",
     "Die Texttabelle '%1' ist beschädigt und kann nicht gelesen werden („%2“). Ohne sie kann "
     "das Programm nicht starten.",
     "Die Texttabelle '%1' kann nicht gelesen werden (Fehler %2). Ohne sie kann das Programm nicht "
     "starten.",
     "Der Texttabelle '%1' fehlt die Tabelle '%2'. Ohne sie kann das Programm nicht starten.",
     "Die Texttabelle '%1' kann nicht gelesen werden: ein anderes Programm hält sie gesperrt. Ohne "
     "sie kann das Programm nicht starten.",
     "Die Texttabelle '%1' kann nicht gelesen werden: das Programm darf sie nicht öffnen (keine "
     "Berechtigung). Ohne sie kann das Programm nicht starten.",
     "Die Texttabelle '%1' kann nicht gelesen werden: der Datenträger meldet einen Fehler. Ohne "
     "sie kann das Programm nicht starten."},
    {"The text table '%1' is missing. The program cannot start without it.",
     "The text table '%1' is empty (0 bytes). The program cannot start without it.",
     "The text table '%1' is damaged and cannot be read (\"%2\"). The program cannot start "
     "without it.",
     "The text table '%1' cannot be read (error %2). The program cannot start without it.",
     "The text table '%1' lacks the table '%2'. The program cannot start without it.",
     "The text table '%1' cannot be read: another program holds it locked. The program cannot "
     "start without it.",
     "The text table '%1' cannot be read: the program may not open it (no permission). The program "
     "cannot start without it.",
     "The text table '%1' cannot be read: the disk reports an error. The program cannot start "
     "without it."},
    {"La table des textes '%1' est absente. Le programme ne peut pas démarrer sans elle.",
     "La table des textes '%1' est vide (0 octet). Le programme ne peut pas démarrer sans elle.",
     "La table des textes '%1' est endommagée et illisible (« %2 »). Le programme ne peut pas "
     "démarrer sans elle.",
     "La table des textes '%1' ne peut pas être lue (erreur %2). Le programme ne peut pas démarrer "
     "sans elle.",
     "Il manque la table '%2' dans la table des textes '%1'. Le programme ne peut pas démarrer "
     "sans elle.",
     "La table des textes '%1' ne peut pas être lue : un autre programme la verrouille. Le "
     "programme ne peut pas démarrer sans elle.",
     "La table des textes '%1' ne peut pas être lue : le programme n'a pas le droit de l'ouvrir. "
     "Le programme ne peut pas démarrer sans elle.",
     "La table des textes '%1' ne peut pas être lue : le support de données signale une erreur. Le "
     "programme ne peut pas démarrer sans elle."},
    {"La tabella dei testi '%1' manca. Senza di essa il programma non può avviarsi.",
     "La tabella dei testi '%1' è vuota (0 byte). Senza di essa il programma non può avviarsi.",
     "La tabella dei testi '%1' è danneggiata e non può essere letta («%2»). Senza di essa il "
     "programma non può avviarsi.",
     "La tabella dei testi '%1' non può essere letta (errore %2). Senza di essa il programma non "
     "può avviarsi.",
     "Nella tabella dei testi '%1' manca la tabella '%2'. Senza di essa il programma non può "
     "avviarsi.",
     "La tabella dei testi '%1' non può essere letta: un altro programma la tiene bloccata. Senza "
     "di essa il programma non può avviarsi.",
     "La tabella dei testi '%1' non può essere letta: il programma non ha il permesso di aprirla. "
     "Senza di essa il programma non può avviarsi.",
     "La tabella dei testi '%1' non può essere letta: il supporto dati segnala un errore. Senza di "
     "essa il programma non può avviarsi."},
    {"A(z) '%1' szövegtábla hiányzik. Nélküle a program nem indulhat el.",
     "A(z) '%1' szövegtábla üres (0 bájt). Nélküle a program nem indulhat el.",
     "A(z) '%1' szövegtábla sérült és nem olvasható („%2”). Nélküle a program nem indulhat el.",
     "A(z) '%1' szövegtábla nem olvasható (%2. számú hiba). Nélküle a program nem indulhat el.",
     "A(z) '%1' szövegtáblából hiányzik a(z) '%2' tábla. Nélküle a program nem indulhat el.",
     "A(z) '%1' szövegtábla nem olvasható: egy másik program zárolja. Nélküle a program nem "
     "indulhat el.",
     "A(z) '%1' szövegtábla nem olvasható: a programnak nincs joga megnyitni. Nélküle a program "
     "nem indulhat el.",
     "A(z) '%1' szövegtábla nem olvasható: az adathordozó hibát jelez. Nélküle a program nem "
     "indulhat el."},
    {"Tabulka textů '%1' chybí. Bez ní program nemůže začít.",
     "Tabulka textů '%1' je prázdná (0 bajtů). Bez ní program nemůže začít.",
     "Tabulka textů '%1' je poškozená a nelze ji číst („%2“). Bez ní program nemůže začít.",
     "Tabulku textů '%1' nelze číst (chyba %2). Bez ní program nemůže začít.",
     "V tabulce textů '%1' chybí tabulka '%2'. Bez ní program nemůže začít.",
     "Tabulku textů '%1' nelze číst: jiný program ji drží uzamčenou. Bez ní program nemůže začít.",
     "Tabulku textů '%1' nelze číst: program ji nesmí otevřít (chybí oprávnění). Bez ní program "
     "nemůže začít.",
     "Tabulku textů '%1' nelze číst: datový nosič hlásí chybu. Bez ní program nemůže začít."},
    {"Tekstitabel '%1' puudub. Ilma selleta programm ei käivitu.",
     "Tekstitabel '%1' on tühi (0 baiti). Ilma selleta programm ei käivitu.",
     "Tekstitabel '%1' on kahjustatud ja seda ei saa lugeda („%2“). Ilma selleta programm ei "
     "käivitu.",
     "Tekstitabelit '%1' ei saa lugeda (viga %2). Ilma selleta programm ei käivitu.",
     "Tekstitabelis '%1' puudub tabel '%2'. Ilma selleta programm ei käivitu.",
     "Tekstitabelit '%1' ei saa lugeda: teine programm hoiab seda lukus. Ilma selleta programm ei "
     "käivitu.",
     "Tekstitabelit '%1' ei saa lugeda: programmil pole õigust seda avada. Ilma selleta programm "
     "ei käivitu.",
     "Tekstitabelit '%1' ei saa lugeda: andmekandja teatab veast. Ilma selleta programm ei "
     "käivitu."},
    {"Tekstu tabulas '%1' nav. Bez tās programma nevar sākt darbu.",
     "Tekstu tabula '%1' ir tukša (0 baitu). Bez tās programma nevar sākt darbu.",
     "Tekstu tabula '%1' ir bojāta un nav nolasāma („%2“). Bez tās programma nevar sākt darbu.",
     "Tekstu tabulu '%1' nevar nolasīt (kļūda %2). Bez tās programma nevar sākt darbu.",
     "Tekstu tabulā '%1' nav tabulas '%2'. Bez tās programma nevar sākt darbu.",
     "Tekstu tabulu '%1' nevar nolasīt: cita programma to tur bloķētu. Bez tās programma nevar "
     "sākt darbu.",
     "Tekstu tabulu '%1' nevar nolasīt: programmai nav tiesību to atvērt. Bez tās programma nevar "
     "sākt darbu.",
     "Tekstu tabulu '%1' nevar nolasīt: datu nesējs ziņo par kļūdu. Bez tās programma nevar sākt "
     "darbu."},
    {"Tekstų lentelės '%1' nėra. Be jos programa negali pradėti darbo.",
     "Tekstų lentelė '%1' tuščia (0 baitų). Be jos programa negali pradėti darbo.",
     "Tekstų lentelė '%1' sugadinta ir negali būti perskaityta („%2“). Be jos programa negali "
     "pradėti darbo.",
     "Tekstų lentelės '%1' negalima perskaityti (klaida %2). Be jos programa negali pradėti "
     "darbo.",
     "Tekstų lentelėje '%1' nėra lentelės '%2'. Be jos programa negali pradėti darbo.",
     "Tekstų lentelės '%1' negalima perskaityti: ją užrakinusi kita programa. Be jos programa "
     "negali pradėti darbo.",
     "Tekstų lentelės '%1' negalima perskaityti: programa neturi teisės jos atidaryti. Be jos "
     "programa negali pradėti darbo.",
     "Tekstų lentelės '%1' negalima perskaityti: duomenų laikmena praneša apie klaidą. Be jos "
     "programa negali pradėti darbo."}};

// The box's sentence for the check's finding, and the value of its %2 (none: empty). A file that
// could not be read at all is said by its cause; another error keeps its number.
std::pair<const char*, QString> texttabellentext(const Texttabellentexte& texte,
                                                 const datenbankdatei::Befundart& art,
                                                 const QString& befund) {
    using B = datenbankdatei::Befundart;
    // The sentence and its value must fit together: texttabellePruefen fills %2 only when the
    // value is not empty, so a sentence with %2 needs one here and a sentence without it must
    // return none.
    switch (art.art) {
    case B::fehlt:
        return {texte.fehlt, {}};
    case B::leer:
        return {texte.leer, {}};
    // The finding's detail fills %2, which in this sentence is the name of the table.
    case B::tabelleFehlt:
        return {texte.tabelleFehlt, art.detail};
    case B::nichtGeprueft:
        // The file could not be judged, so none of these sentences calls it damaged. Two numbers
        // each lead to the lock and the permission sentence.
        switch (art.nummer) {
        case fehlernummer::tabelleGesperrt:
        case fehlernummer::sperreNichtMoeglich:
            return {texte.gesperrt, {}};
        case fehlernummer::dateiNichtOeffenbar:
        case fehlernummer::zugriffVerweigert:
            return {texte.verweigert, {}};
        case fehlernummer::datentraegerFehler:
            return {texte.datentraeger, {}};
        default:
            return {texte.unlesbar, QString::number(art.nummer)};
        }
    // Every kind of finding not named above counts as damage and shows the finding's raw text. A
    // kind added to Befundart later lands here too until it gets a case of its own.
    default:
        return {texte.beschaedigt, befund};
    }
}

} // namespace

// Checks the whole file and that it holds the table Texte. It returns only when the table can be
// used; otherwise it logs, shows the box and ends the program. The folder and language must be set
// before, as they decide which file is checked and which language the box speaks.
void texttabellePruefen() {
    const QString datei = anwendung::pfad(programm.programmpfad, QStringLiteral("texte.mdb"));
    const QString befund = datenbankdatei::ganzPruefen(datei, {QStringLiteral("Texte")});
    // Set before the box opens, since the box's buttons may ask Textuebersetzer, which leaves this
    // file alone once its path stands here. A check that passes clears the mark.
    unbrauchbareTexttabelle = befund.isEmpty() ? QString() : datei;
    if (befund.isEmpty()) return;
    // A language number outside 1 to 9 takes row 0, so the index stays inside the array whatever
    // was set.
    const Texttabellentexte& texte =
        texttabellentexte[sprache.sprachnummer >= 1 && sprache.sprachnummer <= 9
                              ? sprache.sprachnummer - 1
                              : 0];
    const datenbankdatei::Befundart art = datenbankdatei::befundart(befund);
    const auto [text, wert] = texttabellentext(texte, art, befund);
    QString meldungstext = QString::fromUtf8(text).arg(QDir::toNativeSeparators(datei));
    // Only some sentences have a %2, and QString::arg prints a warning when it finds no marker to
    // replace.
    if (!wert.isEmpty()) meldungstext = meldungstext.arg(wert);
    // The event log is looked at only after this, and a first start has none yet: without one,
    // the standard error output keeps the line, as a line the log cannot take is kept.
    if (QFileInfo::exists(protokolldatei()))
        protokollschreiben(meldungstext);
    else
        qWarning().noquote() << meldungstext;
    rueckmeldung::frage(meldungstext, meldung::Critical, anwendung::titel);
    // Does not return, so the caller goes on only with a table that passed the check.
    programmbeenden();
}

// Writes the current language number for the next start. Success returns without a word; any
// failure is logged, shown and ends the program.
void sprachespeichern() {
    const QString pfad = anwendung::pfad(programm.programmpfad, QStringLiteral("SPRACHE.DAT"));
    const QByteArray inhalt = QByteArray::number(sprache.sprachnummer) + "\r\n";
    // Asked before the write, which could itself create the file and so change the answer.
    const bool vorhanden = QFileInfo::exists(pfad);
    const Schreibergebnis ergebnis = ganzSchreiben(pfad, inhalt);
    const int systemfehler = ergebnis.systemfehler;
    if (systemfehler == 0) return;
    const auto text = [](const char* schluessel) {
        return textladen(QStringLiteral("Module1"), QStringLiteral("Zugriffsrecht"),
                         QString::fromLatin1(schluessel));
    };
    const QString name = QDir::toNativeSeparators(pfad);
    // Counts as refused only if the file did not even open; the same error number at a later step
    // gets the general sentence with its cause.
    const bool verweigert =
        !ergebnis.geoeffnet && (systemfehler == EACCES || systemfehler == EPERM);
    // Three cases: an existing file that may not be opened is named itself; a new file that may
    // not be created, or a read-only volume, names the folder; everything else, a full disk
    // (ENOSPC) for instance, names the file and the cause.
    QString meldungstext;
    if (verweigert && vorhanden) // an existing file opens for writing by its own rights alone
        meldungstext = text("datei").arg(name);
    else if ((verweigert && !vorhanden) || systemfehler == EROFS)
        meldungstext = text("1") + programm.programmpfad + QStringLiteral(".\n\n") + text("2");
    else
        meldungstext = text("fehler").arg(
            name, mitPunkt(fehlerursache(Fehler(Fehler::ausSystem(systemfehler, pfad).nummer()))));
    protokollschreiben(meldungstext);
    rueckmeldung::frage(meldungstext, meldung::Critical, sprache.titelbedienungsfehler);
    // Goes straight to the end, without the steps programmbeenden takes first, which are writing
    // Status.dat and closing the databases.
    anwendung::sofortBeenden();
}

// Gives the two-letter code for a language number: 5 gives "hu", while 0 or 12 falls back to "de".
// The order must match the rows of texttabellentexte and the table's language columns.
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
    // A QTranslator without a loaded file calls itself empty, and Qt sends no LanguageChange event
    // when an empty one is installed.
    bool isEmpty() const override { return false; }
    // Qt asks this for every translated text, so foreign contexts are turned away first, then the
    // file is looked for, and the table is queried only for a text not met before. A null string
    // means "no answer here": Qt then asks the next translator and in the end shows the source
    // text.
    QString translate(const char* context, const char* quelle, const char*, int) const override {
        // The names must equal the tr() context, which is the class name; a further window whose
        // texts are to come from the table has to be added here as well as in the table.
        static const QSet<QByteArray> eigene = {"Berichtentwurf",  "Berichtmaschine",
                                                "Berichtvorlage",  "Druckoptionen",
                                                "Vorschaufenster", "QPlatformTheme"};
        if (!context || !quelle || !eigene.contains(QByteArray(context))) return {};
        // Before the start has found the program folder there is no text table: Qt's text stands,
        // and is looked up again once there is. One found unusable is not read either.
        const QString datei = anwendung::pfad(programm.programmpfad, QStringLiteral("texte.mdb"));
        // These early returns store nothing, so the same text is looked up properly once the file
        // is there.
        if (!QFile::exists(datei) || datei == unbrauchbareTexttabelle) return {};
        // The separator is a control character because the source texts may contain line breaks.
        // With the language in the key, a change of language needs no clearing.
        const QString schluessel = QString::number(sprache.sprachnummer) + u'\x1f' +
                                   programm.programmpfad + u'\x1f' + QString::fromUtf8(context) +
                                   u'\x1f' + QString::fromUtf8(quelle);
        const auto it = m_gelesen.constFind(schluessel);
        if (it != m_gelesen.cend()) return *it;
        QString text;
        try {
            // The German source text itself is the key, so rewording it in the program without
            // changing its row leaves the new text untranslated.
            const std::optional<Textzeile> zeile = textzeile(
                QString::fromUtf8(context), QString::fromUtf8(quelle), QStringLiteral("tr"));
            if (zeile)
                text = (zeile->sprache.isNull() ? zeile->deutsch : zeile->sprache).toString();
        } catch (const Fehler& fehler) {
            // A text table that cannot be read: the German text stands, logged once for each text.
            schrittfehlerProtokollieren(fehler, std::source_location::current());
        }
        // Failures and texts without a row are stored too, which limits the query and the log line
        // to one per text and language. A text that failed once therefore stays German for the
        // rest of the run in that language, even if the table can be read later.
        m_gelesen.insert(schluessel, text);
        return text;
    }

private:
    // Mutable because QTranslator declares translate as const, while the lookup still has to
    // remember its results.
    mutable QHash<QString, QString> m_gelesen;
};

} // namespace

// Installs the translator once and loads the titles on every call, so it has to run again after a
// change of language for the titles to follow. The translator needs no such call, as it reads the
// language at each lookup.
void sprachvariablen() {
    static Textuebersetzer* uebersetzer = nullptr;
    // Without an application object nothing can be installed yet; the pointer then stays null and
    // a later call tries again.
    if (!uebersetzer && QCoreApplication::instance()) {
        uebersetzer = new Textuebersetzer;
        // Qt asks the translator installed last first, so this one answers before those installed
        // earlier. Qt does not take ownership; the static pointer keeps the object until the
        // process ends.
        QCoreApplication::installTranslator(uebersetzer);
    }
    // Appends the table's text to the program title. A row not found leaves the program title
    // alone, but an error while reading the table goes to the caller, and the titles not yet
    // assigned keep their old values.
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
