#include "platform/registrierung.h"

#include "platform/fehler.h"

#include <QSettings>

QVariant GetSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                    const QVariant& vorgabe) {
    const QSettings werte(QSettings::IniFormat, QSettings::UserScope, anwendung, anwendung);
    return werte.value(abschnitt + u'/' + schluessel, vorgabe);
}

void SaveSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                 const QVariant& wert) {
    QSettings werte(QSettings::IniFormat, QSettings::UserScope, anwendung, anwendung);
    werte.setValue(abschnitt + u'/' + schluessel, wert);
    werte.sync();
    if (werte.status() != QSettings::NoError)
        throw Fehler(fehlernummer::pfadDateiZugriff,
                     QStringLiteral("'%1' nicht geschrieben (%2)")
                         .arg(werte.fileName(), werte.status() == QSettings::AccessError
                                                    ? QStringLiteral("kein Zugriff")
                                                    : QStringLiteral("Format fehlerhaft")));
}
