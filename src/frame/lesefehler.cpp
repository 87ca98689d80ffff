#include "frame/lesefehler.h"

#include "frame/fehlerursache.h"
#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/malschutz.h"
#include "platform/rueckmeldung.h"
#include "platform/zeichenketten.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString vollerName(const QString& datei) {
    const QFileInfo info(datei);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}

// Damage that the whole check finds too: a page the engine cannot read, or the disk under it.
bool schaden(const Fehler& fehler) {
    return fehler.art() == Fehlerart::format || fehler.art() == Fehlerart::datentraeger;
}

} // namespace

bool schadenErstmals(const QString& datei) {
    return malschutz::erstmals(QStringLiteral("Schaden ") + vollerName(datei));
}

void lesefehlerMelden(const QString& datei, const Fehler& fehler) {
    const bool neu = schaden(fehler) ? schadenErstmals(datei)
                                     : malschutz::erstmals(QStringLiteral("Lesefehler %1 %2 %3")
                                                               .arg(vollerName(datei))
                                                               .arg(fehler.nummer())
                                                               .arg(fehler.beschreibung()));
    if (!neu) return;
    const QString text =
        textladen(QStringLiteral("Datenbank"), QStringLiteral("lesefehler"), QStringLiteral("text"),
                  QStringLiteral("Die Datenbank '%1' kann nicht ganz gelesen werden: %2\n\n"
                                 "Die Liste zeigt, was sich lesen lässt."))
            .arg(QDir::toNativeSeparators(datei), mitPunkt(fehlerursache(fehler)));
    // The log's writer may tell of a log it cannot write: after the paint, too.
    malschutz::nachher([text] {
        protokollschreiben(text);
        rueckmeldung::frage(text, meldung::Critical, anwendung::titel);
    });
}
