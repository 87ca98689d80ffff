/*
 * Creates a database file as a copy of a template, but only after the template has been found and
 * checked whole against the expected tables. Each failure handled here leaves as a Fehler whose
 * text comes from the text table, or from the German wording given in the code, and names the
 * files concerned.
 */
#include "frame/vorlagekopie.h"

#include "frame/befundtext.h"
#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"

#include <QDir>
#include <QFileInfo>

void vorlageKopieren(const QString& vorlage, const QString& ziel, const QStringList& tabellen,
                     QFile::Permissions rechte) {
    // The native spellings serve the messages only; the file calls below use the paths as passed
    // in.
    const QString von = QDir::toNativeSeparators(vorlage);
    const QString nach = QDir::toNativeSeparators(ziel);
    // isFile is false for a folder too, so a folder of that name counts as a missing template.
    if (!QFileInfo(vorlage).isFile())
        throw Fehler(fehlernummer::dateiNichtGefunden,
                     textladen(QStringLiteral("frmstart"), QStringLiteral("vorlage"),
                               QStringLiteral("fehlt"), QStringLiteral("Die Vorlage '%1' fehlt"))
                         .arg(von));
    // Builds the error without throwing it. The three texts go into one arg call, which fills %1
    // to %3 in a single pass, so a "%1" inside a path is not replaced in turn.
    const auto nichtAngelegt = [&](int nummer, const QString& ursache) {
        return Fehler(nummer, textladen(QStringLiteral("frmstart"), QStringLiteral("vorlage"),
                                        QStringLiteral("kopie"),
                                        QStringLiteral("Die Datei '%1' kann nicht aus '%2' "
                                                       "angelegt werden: %3"))
                                  .arg(nach, von, ursache));
    };
    // An empty finding means the template passed. Otherwise befundfehler classifies it: only the
    // kind "format" goes on to the message about damage.
    if (const QString befund = datenbankdatei::ganzPruefen(vorlage, tabellen); !befund.isEmpty()) {
        // A template the check could not read (another program's lock) is not called damaged.
        if (const Fehler fehler = datenbankdatei::befundfehler(vorlage, befund);
            fehler.art() != Fehlerart::format)
            throw nichtAngelegt(fehler.nummer(), befundtext(befund));
        throw Fehler(fehlernummer::unbekanntesFormat,
                     textladen(QStringLiteral("frmstart"), QStringLiteral("vorlage"),
                               QStringLiteral("beschaedigt"),
                               QStringLiteral("Die Vorlage '%1' ist beschädigt (%2). '%3' wird "
                                              "nicht aus ihr angelegt"))
                         .arg(von, befundtext(befund), nach));
    }
    try {
        datenbankdatei::dateiKopieren(vorlage, ziel);
    } catch (const Fehler& fehler) {
        // Keeps the number of the copy error, so a caller can still tell the causes apart, and
        // adds both paths to the text.
        throw nichtAngelegt(fehler.nummer(), fehlerursache(fehler));
    }
    // Reached only when the copy has succeeded, since each failure above throws.
    QFile(ziel).setPermissions(rechte);
}
