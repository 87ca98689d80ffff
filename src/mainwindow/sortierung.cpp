#include "mainwindow/sortierung.h"

#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"

#include <QRegularExpression>

namespace {
const QString abschnitt = QStringLiteral("Grd_Sortierung");
}

QString sortierungladen(const QString& schluessel, const QString& vorgabe) {
    try {
        return GetSetting(anwendung::titel, abschnitt, schluessel, vorgabe).toString();
    } catch (const Fehler&) {
        return {};
    }
}

void sortierungspeichern(const QString& schluessel, const QString& wert) {
    try {
        SaveSetting(anwendung::titel, abschnitt, schluessel, wert);
    } catch (const Fehler&) {
    }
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
