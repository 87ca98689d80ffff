#include "mainwindow/sortierung.h"

#include "frame/benutzerwert.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"

#include <QRegularExpression>

namespace {
const QString abschnitt = QStringLiteral("Grd_Sortierung");
}

// A stored order that cannot be read leaves the list in the order it has; the event log says why.
QString sortierungladen(const QString& schluessel, const QString& vorgabe) {
    QString gespeichert;
    schritt([&] {
        gespeichert = GetSetting(anwendung::titel, abschnitt, schluessel, vorgabe).toString();
    });
    return gespeichert;
}

// One that cannot be written leaves the list in the order chosen, and the operator is told.
void sortierungspeichern(const QString& schluessel, const QString& wert) {
    benutzerwertSpeichern(abschnitt, schluessel, wert);
}

QString sortierungGeprueft(const QString& gespeichert, const QStringList& spalten,
                           const QString& vorgabe) {
    static const QRegularExpression glied(QStringLiteral("^\\s*(\\w+)(?:\\s+(?:asc|desc))?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    if (gespeichert.trimmed().isEmpty()) return vorgabe;
    for (const QString& teil : gespeichert.split(u',')) {
        const QRegularExpressionMatch treffer = glied.match(teil);
        if (!treffer.hasMatch() || !spalten.contains(treffer.captured(1), Qt::CaseInsensitive))
            return vorgabe;
    }
    return gespeichert;
}
