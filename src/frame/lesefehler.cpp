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
#include <QHash>
#include <utility>

namespace {

QString vollerName(const QString& datei) {
    const QFileInfo info(datei);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}

QString schadensschluessel(const QString& voll) {
    return QStringLiteral("Schaden ") + voll;
}

// What a check of the file beside the window found so far, by the file's full name.
struct Pruefstand {
    bool offen = true; // no finding yet
    bool schaden = false;
    QString wartend; // the box of a read's damage, waiting for the finding
};

QHash<QString, Pruefstand>& pruefungen() {
    static QHash<QString, Pruefstand> stand;
    return stand;
}

// Whether the box of a read's damage of the file is left to the check beside the window: held
// until its finding, or dropped after it found the damage and said so.
bool derPruefungUeberlassen(const QString& voll, const QString& text) {
    const auto stand = pruefungen().find(voll);
    if (stand == pruefungen().end()) return false;
    if (stand->offen) {
        if (stand->wartend.isEmpty()) stand->wartend = text;
        return true;
    }
    return stand->schaden;
}

void lesefehlerZeigen(const QString& text) {
    rueckmeldung::frage(text, meldung::Critical, anwendung::titel);
}

} // namespace

Schadenpruefung::Schadenpruefung(const QString& datei) : m_datei(vollerName(datei)) {
    pruefungen().insert(m_datei, {});
}

Schadenpruefung::~Schadenpruefung() {
    pruefungen().remove(m_datei);
}

void Schadenpruefung::befunden(bool schaden) {
    Pruefstand& stand = pruefungen()[m_datei];
    stand.offen = false;
    stand.schaden = schaden;
    const QString wartend = std::exchange(stand.wartend, {});
    if (schaden)
        malschutz::erstmals(schadensschluessel(m_datei));
    else if (!wartend.isEmpty())
        lesefehlerZeigen(wartend);
}

bool schadenErstmals(const QString& datei) {
    return malschutz::erstmals(schadensschluessel(vollerName(datei)));
}

void lesefehlerMelden(const QString& datei, const Fehler& fehler) {
    const bool neu = beschaedigung(fehler.art())
                         ? schadenErstmals(datei)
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
    // The log's writer may tell of a log it cannot write: after the paint, too. Damage that the
    // check beside the window is still to tell gets its box only, with the finding and the way
    // out.
    malschutz::nachher([text, voll = beschaedigung(fehler.art()) ? vollerName(datei) : QString()] {
        protokollschreiben(text);
        if (voll.isEmpty() || !derPruefungUeberlassen(voll, text)) lesefehlerZeigen(text);
    });
}
