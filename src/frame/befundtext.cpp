#include "frame/befundtext.h"

#include "frame/texte.h"
#include "platform/datenbankdatei.h"

QString befundtext(const QString& befund) {
    // In the order of Befundart::Art.
    static const char* const schluessel[] = {"fehlt",         "leer",         "keineDatenbank",
                                             "abgeschnitten", "tabelleFehlt", "beschaedigt",
                                             "seite",         "index"};
    const datenbankdatei::Befundart art = datenbankdatei::befundart(befund);
    const QString text = textladen(QStringLiteral("Datenbank"), QStringLiteral("befund"),
                                   QString::fromLatin1(schluessel[art.art]));
    // Without the text table the finding itself is the best there is.
    if (text.isEmpty()) return befund;
    return text.contains(QLatin1String("%1")) ? text.arg(art.detail) : text;
}
