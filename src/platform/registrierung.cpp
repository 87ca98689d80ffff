#include "platform/registrierung.h"

#include "platform/fehler.h"

#include <QSettings>

QVariant GetSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                    const QVariant& vorgabe) {
    const QSettings werte(QSettings::IniFormat, QSettings::UserScope, anwendung, anwendung);
    return werte.value(abschnitt + u'/' + schluessel, vorgabe);
}

QString benutzerwertdatei(const QString& anwendung) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, anwendung, anwendung).fileName();
}

// A value the file holds already is not written again: each write rewrites the file and syncs it
// to disk, tens of milliseconds on a busy disk, which a header click that keeps the stored order
// would otherwise wait for.
void SaveSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                 const QVariant& wert) {
    QSettings werte(QSettings::IniFormat, QSettings::UserScope, anwendung, anwendung);
    const QString pfad = abschnitt + u'/' + schluessel;
    if (werte.contains(pfad)) {
        const QVariant gespeichert = werte.value(pfad);
        if (gespeichert.metaType() == wert.metaType() && gespeichert == wert) return;
    }
    werte.setValue(pfad, wert);
    werte.sync();
    if (werte.status() != QSettings::NoError)
        throw Fehler(fehlernummer::pfadDateiZugriff,
                     QStringLiteral("'%1' nicht geschrieben (%2)")
                         .arg(werte.fileName(), werte.status() == QSettings::AccessError
                                                    ? QStringLiteral("kein Zugriff")
                                                    : QStringLiteral("Format fehlerhaft")));
}
