#include "backup/bildkopie.h"

#include "frame/texte.h"
#include "platform/bitmap.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"

#include <QDir>

void bildKopieren(const QString& quelle, const QString& ziel) {
    if (const QString befund = bildBefund(quelle); !befund.isEmpty())
        throw Fehler(
            fehlernummer::unbekanntesFormat,
            textladen(QStringLiteral("sichern"), QStringLiteral("bild"),
                      QStringLiteral("beschaedigt"),
                      QStringLiteral("Das Bild '%1' ist beschädigt (%2); '%3' bleibt, "
                                     "wie es war."))
                .arg(QDir::toNativeSeparators(quelle), befund, QDir::toNativeSeparators(ziel)));
    datenbankdatei::dateiKopieren(quelle, ziel);
}
