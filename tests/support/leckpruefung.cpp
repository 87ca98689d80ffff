#include "support/leckpruefung.h"

#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/uhr.h"

#include <QApplication>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <algorithm>

namespace {

// Leaks already reported: they fail the case that made them, not every case after it. Guarded,
// so that a new object at a freed address counts again.
QList<QPointer<QObject>>& beiseitegelegt() {
    static QList<QPointer<QObject>> gemeldet;
    return gemeldet;
}

bool neu(const QObject* objekt) {
    return std::none_of(beiseitegelegt().cbegin(), beiseitegelegt().cend(),
                        [objekt](const QPointer<QObject>& p) { return p.data() == objekt; });
}

QString name(const QObject* objekt) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(objekt->metaObject()->className()), objekt->objectName());
}

// Windows of their own: a window with a parent (a popup, a dialog) ends with its parent.
QList<QWidget*> fenster() {
    QList<QWidget*> eigene;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget() && neu(w)) eigene << w;
    return eigene;
}

QList<Datenansicht*> ansichten() {
    QList<Datenansicht*> offen;
    for (Datenansicht* a : Datenansicht::alle())
        if (neu(a)) offen << a;
    return offen;
}

// The row store's check for other connections' commits runs while a connection is open: the open
// connection is the leak, reported as such.
QList<Zeitgeber*> laufendeZeitgeber() {
    QList<Zeitgeber*> laufend;
    for (Zeitgeber* z : uhr::zeitgeber())
        if (z->isEnabled() && z->interval() > 0 && neu(z) &&
            z->objectName() != QLatin1String("zeilenspeicherPruefung"))
            laufend << z;
    return laufend;
}

} // namespace

QStringList hinterlassenes() {
    QStringList zeilen;
    for (const QWidget* w : fenster())
        zeilen << QStringLiteral("window %1, title \"%2\"").arg(name(w), w->windowTitle());
    for (const QString& verbindung : QSqlDatabase::connectionNames())
        zeilen << QStringLiteral("database connection %1").arg(verbindung);
    for (const Datenansicht* a : ansichten())
        zeilen << QStringLiteral("data view %1 on %2").arg(name(a), a->databaseName());
    for (const Zeitgeber* z : laufendeZeitgeber())
        zeilen << QStringLiteral("running timer %1 of %2")
                      .arg(name(z), z->parent() ? name(z->parent()) : QStringLiteral("nobody"));
    return zeilen;
}

void hinterlassenesMelden() {
    for (const QString& zeile : hinterlassenes())
        ADD_FAILURE() << "The case leaves behind: " << zeile.toStdString();
    for (QWidget* w : fenster()) {
        w->hide();
        beiseitegelegt() << w;
    }
    db::alleSchliessen();
    for (Datenansicht* a : ansichten())
        beiseitegelegt() << a;
    for (Zeitgeber* z : laufendeZeitgeber()) {
        z->setEnabled(false);
        beiseitegelegt() << z;
    }
}

void Leckpruefung::OnTestEnd(const ::testing::TestInfo&) {
    hinterlassenesMelden();
}
