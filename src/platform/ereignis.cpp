#include "platform/ereignis.h"

#include "platform/malschutz.h"
#include "platform/rueckmeldung.h"

namespace ereignis {

namespace {

Wortlaut& wortlaut() {
    static Wortlaut w;
    return w;
}

// The box's text in the user's language, or `deutsch` where there is none.
template <class Wort, class Wert>
QString boxtext(const Wort& wort, const Wert& wert, const QString& deutsch) {
    if (!wort) return deutsch;
    try {
        return wort(wert);
    } catch (const Fehler& fehler) {
        fehlerProtokollieren(QStringLiteral("Meldung nicht in der Sprache des Benutzers: Fehler "
                                            "%1 (%2)")
                                 .arg(QString::number(fehler.nummer()), fehler.beschreibung()));
        return deutsch;
    }
}

void melden(const QString& kopf, const QString& ursache, const QString& box) {
    const QString zeile = kopf + QStringLiteral(": ") + ursache;
    // An error that ends a paint is met again at each paint: told once, after the paint.
    if (malschutz::malt()) {
        if (!malschutz::erstmals(zeile)) return;
        // The log's writer may tell of a log it cannot write: after the paint, too.
        malschutz::nachher([zeile, box] {
            fehlerProtokollieren(zeile);
            rueckmeldung::frage(box, meldung::Critical);
        });
        return;
    }
    // A log that cannot be written keeps nothing from the operator's message.
    fehlerProtokollieren(zeile);
    rueckmeldung::frage(box, meldung::Critical);
}

} // namespace

void laufzeitfehler(const Fehler& fehler) {
    const QString kopf = QStringLiteral("Laufzeitfehler '%1'").arg(fehler.nummer());
    melden(kopf, fehler.beschreibung(),
           boxtext(wortlaut().laufzeitfehler, fehler,
                   kopf + QStringLiteral(":\n\n") + fehler.beschreibung()));
}

void unerwarteterFehler(const QString& ursache) {
    const QString kopf = QStringLiteral("Unerwarteter Fehler");
    melden(kopf, ursache,
           boxtext(wortlaut().unerwartet, ursache, kopf + QStringLiteral(":\n\n") + ursache));
}

void setWortlaut(Wortlaut w) {
    wortlaut() = std::move(w);
}

void setProtokoll(std::function<void(const QString&)> schreiben) {
    setFehlerprotokoll(std::move(schreiben));
}

} // namespace ereignis
