#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// Makes `ziel` from the template `vorlage`, whole or not at all, once ganzPruefen() finds the
// template sound and holding its `tabellen`; the copy gets `rechte`, whatever the template's are.
// A missing or damaged template, or a failed copy, raises an error that names the template and
// the cause; `ziel` is then not made from it.
void vorlageKopieren(const QString& vorlage, const QString& ziel, const QStringList& tabellen,
                     QFile::Permissions rechte);
