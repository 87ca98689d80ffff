/*
 * Puts a check of the source in front of a picture copy: bildBefund() judges the file first, and
 * only the finding `gut` lets the copy run, while any other becomes an error with the finding put
 * into words.
 */
#include "backup/bildkopie.h"

#include "frame/texte.h"
#include "platform/bitmap.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"

#include <QDir>

namespace {
// The finding in the operator's words.
QString befundtext(const Bildbefund& befund) {
    const auto text = [](const char* schluessel, const char* deutsch) {
        return textladen(QStringLiteral("sichern"), QStringLiteral("bildbefund"),
                         QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
    };
    switch (befund.art) {
    case Bildbefund::Art::fehlt:
        return text("fehlt", "die Datei fehlt");
    case Bildbefund::Art::leer:
        return text("leer", "0 Bytes");
    case Bildbefund::Art::abgeschnitten:
        return text("abgeschnitten", "%1 von %2 Bytes").arg(befund.groesse).arg(befund.laenge);
    // Also catches `gut`, which the caller has ruled out before it asks for a text.
    default:
        return text("unlesbar", "kein lesbares Bild");
    }
}
} // namespace

void bildKopieren(const QString& quelle, const QString& ziel) {
    // The three values go into a single arg() call, so that a path which itself contains "%2" is
    // not taken for a placeholder.
    if (const Bildbefund befund = bildBefund(quelle); befund.art != Bildbefund::Art::gut)
        throw Fehler(fehlernummer::unbekanntesFormat,
                     textladen(QStringLiteral("sichern"), QStringLiteral("bild"),
                               QStringLiteral("beschaedigt"),
                               QStringLiteral("Das Bild '%1' ist beschädigt (%2); '%3' bleibt, "
                                              "wie es war."))
                         .arg(QDir::toNativeSeparators(quelle), befundtext(befund),
                              QDir::toNativeSeparators(ziel)));
    datenbankdatei::dateiKopieren(quelle, ziel);
}
