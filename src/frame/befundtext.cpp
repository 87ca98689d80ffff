#include "frame/befundtext.h"

#include "frame/fehlerursache.h"
#include "frame/texte.h"
#include "platform/datenbankdatei.h"

QString befundtext(const QString& befund) {
    // In the order of Befundart::Art.
    static const char* const schluessel[] = {"fehlt",         "leer",         "keineDatenbank",
                                             "abgeschnitten", "tabelleFehlt", "beschaedigt",
                                             "seite",         "index",        "nichtGeprueft"};
    const datenbankdatei::Befundart art = datenbankdatei::befundart(befund);
    // A check that could not read the file says why, as the error's cause.
    const QString detail = art.art == datenbankdatei::Befundart::nichtGeprueft
                               ? fehlerursache(art.nummer, art.detail)
                               : art.detail;
    const QString text = textladen(QStringLiteral("Datenbank"), QStringLiteral("befund"),
                                   QString::fromLatin1(schluessel[art.art]));
    // Without the text table the finding itself is the best there is.
    if (text.isEmpty())
        return art.art == datenbankdatei::Befundart::nichtGeprueft ? detail : befund;
    return text.contains(QLatin1String("%1")) ? text.arg(detail) : text;
}
