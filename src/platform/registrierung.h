#pragma once

#include <QString>
#include <QVariant>

// Per-user values by application, section and key, kept in an INI file of QSettings under the
// application title.
QVariant GetSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                    const QVariant& vorgabe = {});
void SaveSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                 const QVariant& wert);
// The file that holds them, named in a message when it cannot be written.
QString benutzerwertdatei(const QString& anwendung);
