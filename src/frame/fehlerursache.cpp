/*
 * Turns an error into the sentence a message box shows, looked up in the text table with a German
 * fallback. A port error goes straight to its own text; other descriptions are tested in a fixed
 * order: empty or standard, a cause the lower layer worded, then a leading path that is split off
 * and put back in front at the end. Two functions wrap the cause in a box text, and a constant at
 * the end hands both to the event wrapper during static initialisation.
 */
#include "frame/fehlerursache.h"

#include "frame/befundtext.h"
#include "frame/texte.h"
#include "platform/datenbankdatei.h"
#include "platform/ereignis.h"
#include "platform/fehler.h"
#include "platform/portfehler.h"
#include "platform/sqlitefehler.h"
#include "platform/ursachen.h"

#include <QRegularExpression>

namespace {

QString ursachentext(int nummer) {
    const QString text = textladen(QStringLiteral("Fehler"), QStringLiteral("ursache"),
                                   QString::number(nummer), QString());
    if (!text.isEmpty()) return text;
    // A number without a text of its own is the old runtime's error defined by the program.
    return textladen(QStringLiteral("Fehler"), QStringLiteral("ursache"), QStringLiteral("sonst"),
                     Fehler::standardbeschreibung(nummer));
}

// The cause with the engine's or the system's own words quoted after it.
QString mitZitat(QString ursache, const QString& zitat) {
    // The full stop goes so that the quotation stands inside the sentence: "Lesen gescheitert."
    // with "disk I/O error" becomes "Lesen gescheitert („disk I/O error“)".
    if (ursache.endsWith(u'.')) ursache.chop(1);
    return textladen(QStringLiteral("Fehler"), QStringLiteral("ursache"), QStringLiteral("zitat"),
                     QStringLiteral("%1 („%2“)"))
        .arg(ursache, zitat);
}

// A path of this system or of the old one's ("/data/kelon.mdb", "C:\daten\kelon.mdb").
bool istPfad(const QString& text) {
    // A drive letter needs a backslash after its colon, and a non-blank must follow the root, so a
    // sentence such as "A: nicht bereit" is not taken for a path.
    static const QRegularExpression pfad(QStringLiteral("^(/|[A-Za-z]:\\\\|\\\\\\\\)\\S"));
    return pfad.match(text).hasMatch();
}

// %1 the port's number, %2 its device path, %3... the values of its cause.
QString portursache(const Portfehler& fehler) {
    return ursachen::einsetzen(
        textladen(QStringLiteral("Schnittstelle"), QStringLiteral("ursache"),
                  QString::fromLatin1(Portfehler::schluessel(fehler.ursache())),
                  Portfehler::deutsch(fehler.ursache())),
        fehler.stellen());
}

} // namespace

QString fehlerursache(const Fehler& fehler) {
    // Must come before the call by number and description, which does not pass on the port's cause
    // and its values.
    if (const auto* port = dynamic_cast<const Portfehler*>(&fehler)) return portursache(*port);
    return fehlerursache(fehler.nummer(), fehler.beschreibung());
}

QString fehlerursache(int nummer, const QString& beschreibung) {
    const QString standard = Fehler::standardbeschreibung(nummer);
    const QString text = beschreibung.trimmed();
    if (text.isEmpty() || text == standard) return ursachentext(nummer);
    if (const auto eigene = ursachen::erkennen(text))
        return ursachen::einsetzen(textladen(QStringLiteral("Fehler"), QStringLiteral("ursache"),
                                             QString::fromLatin1(ursachen::schluessel(eigene->art)),
                                             ursachen::deutsch(eigene->art)),
                                   eigene->werte);
    // The lower layer names the file first ("<file>: <what the engine said>"), or the file alone.
    QString datei;
    QString rest = text;
    if (istPfad(text)) {
        // The colon of a drive is followed by a backslash, not a blank, so "C:\daten\kelon.mdb:
        // disk I/O error" splits after ".mdb". A path alone leaves rest empty and gets the
        // number's text below.
        const qsizetype trenner = text.indexOf(QLatin1String(": "));
        datei = trenner < 0 ? text : text.left(trenner);
        rest = trenner < 0 ? QString() : text.mid(trenner + 2);
    } else if (!sqlitefehler::mitWortlautDerEngine(nummer)) {
        return text;
    }
    QString ursache;
    if (rest.isEmpty() || rest == standard)
        ursache = ursachentext(nummer);
    else if (nummer == fehlernummer::unbekanntesFormat ||
             datenbankdatei::befundart(rest).art == datenbankdatei::Befundart::nichtGeprueft)
        ursache = befundtext(rest);
    else
        ursache = mitZitat(ursachentext(nummer), rest);
    return datei.isEmpty() ? ursache : datei + QStringLiteral(": ") + ursache;
}

QString laufzeitfehlertext(const Fehler& fehler) {
    return textladen(QStringLiteral("Module1"), QStringLiteral("Laufzeitfehler"),
                     QStringLiteral("1"), QStringLiteral("Laufzeitfehler '%1':\n\n%2"))
        .arg(QString::number(fehler.nummer()), fehlerursache(fehler));
}

QString unerwartetertext(const QString& ursache) {
    return textladen(QStringLiteral("Module1"), QStringLiteral("Laufzeitfehler"),
                     QStringLiteral("unerwartet"), QStringLiteral("Unerwarteter Fehler:\n\n%1"))
        .arg(ursache);
}

namespace {
// The comma expression makes the call while the constant is initialised; true is only its value.
// The functions themselves are passed, so the texts are looked up when an error is told, not here.
const bool wortlautGesetzt =
    (ereignis::setWortlaut({.laufzeitfehler = laufzeitfehlertext, .unerwartet = unerwartetertext}),
     true);
} // namespace
