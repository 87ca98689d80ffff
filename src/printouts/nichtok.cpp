/*
 * Builds the one-line note for a weighing whose Ok field is anything but 1: the loaded sentence
 * with the weighing's number, then the remark if there is one.
 */
#include "printouts/nichtok.h"

#include "frame/texte.h"
#include "platform/datensatzgruppe.h"

QString nichtOkVermerk(const Datensatzgruppe& wiegung) {
    const QVariant ok = wiegung.field(QStringLiteral("Ok"));
    // A null Ok counts as not Ok.
    if (!ok.isNull() && ok.toInt() == 1) return {};
    QString vermerk =
        textladen(QStringLiteral("haupt"), QStringLiteral("nichtOk"), QStringLiteral("1"),
                  QStringLiteral("Wiegung %1 nicht Ok, keine gültige Wiegung"))
            .arg(wiegung.field(QStringLiteral("nummer")).toString().trimmed());
    // Line breaks and tabs of the remark stay on the paper's one line.
    const QString anmerkung = wiegung.field(QStringLiteral("Anmerkung")).toString().simplified();
    if (!anmerkung.isEmpty()) vermerk += QStringLiteral(": ") + anmerkung;
    return vermerk;
}
