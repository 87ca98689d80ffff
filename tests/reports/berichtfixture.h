#pragma once

#include "platform/berichtaufzeichnung.h"
#include "support/testumgebung.h"

#include <QVariantMap>

// A program folder with the main database at the current version, the event log, the UI texts
// and the shipped templates in Reporte/, the report glue's state fresh, and a recording report
// control.
class Berichtstest : public KelonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString hauptdatei() const { return datei(QStringLiteral("kelon.mdb")); }
    QStringList protokoll() const { return protokolltexte(datei(QStringLiteral("kelon1.dat"))); }
    // Adds a row and returns its key.
    int zeileAnlegen(const QString& tabelle, const QVariantMap& werte);
    // A weighing of the day yyyymmdd, Ok; further columns as given.
    int wiegungAnlegen(const QString& datum, QVariantMap werte = {});
    // The current template: Reporte/<name>.lst.
    void vorlageWaehlen(const QString& name);
    void vorlageSchreiben(const QString& name, const QByteArray& inhalt);

    // Declarations recorded for a name: the content and type of its last declaration.
    QStringList deklaration(const QString& name) const;

    Berichtaufzeichnung ll;
};
