/*
 * Turns a diagnostic value into its field text, with the decimals chosen by the field's name.
 */
#include "settings/diagnoseformat.h"

#include "platform/werte.h"

#include <QMetaType>

namespace diagnoseformat {

QString text(const QString& feld, const QVariant& wert) {
    // Comes before the type test, because a null QVariant can still have the string type.
    if (wert.isNull()) return {};
    if (wert.typeId() == QMetaType::QString) return wert.toString();
    static const QStringList ganzzahlig = {"txtmv1", "txtmw1", "txtmx1",  "txtmo1",
                                           "txtmb1", "txtma1", "txtms1",  "txtmk1",
                                           "txtls1", "txtls2", "txttime", "txtzeitueberlaeufe"};
    // Unlisted names fall through to two decimals; a new whole-number field must join ganzzahlig.
    const QString muster = ganzzahlig.contains(feld)   ? QStringLiteral("###########0")
                           : feld == u"txtzeiteinheit" ? QStringLiteral("###########0.000")
                                                       : QStringLiteral("###########0.00");
    return Format(wert.toDouble(), muster);
}

} // namespace diagnoseformat
