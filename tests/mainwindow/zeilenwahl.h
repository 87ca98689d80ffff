#pragma once

#include "mainwindow/wiegefenster.h"
#include "platform/zeilenspeicher.h"
#include "support/meldungsantworten.h"
#include "widgets/datengitter.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

// The shown main window over old weighings numbered 1 to n, a minute apart (so the list by date
// and time holds them by number), alternately left and right; what the grid highlights, and the
// writes of another program on the same database.
class ZeilenwahlTest : public WiegefensterTest {
protected:
    void alteWiegungen(int anzahl) const {
        db::ausfuehren(
            mdb(), QStringLiteral(
                       "WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z WHERE n < "
                       "%1) INSERT INTO Wiegungen (nummer, Datum, zeit, Richtung, Gesamtgewicht, "
                       "Ok, Aktiv, artikel, adresse, schlag, zuordnung, Fahrzeug1, Fahrzeug2, "
                       "Fahrzeug3) SELECT n, '20160407', printf('%06d', n), n % 2, 10000 + n, 1, "
                       "1, 1, 1, 1, 1, 1, 1, 1 FROM z")
                       .arg(anzahl));
    }

    int spalteVon(const char* feld) const {
        for (int i = 0; i < h->liste().grdwiegungen()->spaltenanzahl(); ++i)
            if (h->liste().grdwiegungen()->spalte(i).datenfeld.compare(QLatin1String(feld),
                                                                       Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    int nummerIn(int zeile) const {
        return CLng(h->liste().grdwiegungen()->wert(zeile, spalteVon("Nummer")));
    }
    int zeileVon(int nummer) const {
        for (int zeile = 0; zeile < h->liste().grdwiegungen()->model()->rowCount(); ++zeile)
            if (nummerIn(zeile) == nummer) return zeile;
        return -1;
    }
    // The numbers of the rows the grid highlights, in the grid's order.
    QList<int> hervorgehoben() const {
        QList<int> nummern;
        for (const QModelIndex& zeile : h->liste().grdwiegungen()->selectionModel()->selectedRows())
            nummern << nummerIn(zeile.row());
        std::sort(nummern.begin(), nummern.end());
        return nummern;
    }
    int editornummer() const { return h->editor().txtnummer()->text().toInt(); }
    // The grid reaches a row far down a share at a time, between the events.
    void gitterAnkommenLassen() const {
        for (int runde = 0; runde < 200; ++runde) {
            const int zeile = h->liste().grdwiegungen()->currentIndex().row();
            if (zeile >= 0 && nummerIn(zeile) == editornummer() && !hervorgehoben().isEmpty())
                return;
            QCoreApplication::processEvents();
        }
    }

    // The operator clicks the grid's row, scrolled into view first.
    void zeileKlicken(int zeile, Qt::KeyboardModifiers tasten = {}) const {
        QAbstractItemView* tabelle = h->liste().grdwiegungen()->tabelle();
        const QModelIndex index = tabelle->model()->index(zeile, spalteVon("Nummer"));
        tabelle->scrollTo(index);
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, tasten,
                          tabelle->visualRect(index).center());
    }
    void tippen(QWidget* feld, const QString& text) const {
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
    }

    // Another program deletes the weighing with its axles and points; the program finds its
    // commit at its next look, a second later, and goes on with what waits in its event loop.
    void fremdLoeschen(int nummer) {
        fremdLoeschenOhneWarten(nummer);
        warten(1000);
        ereignisseAbarbeiten();
    }
    // The same before the program looks again.
    void fremdLoeschenOhneWarten(int nummer) {
        const QString wiegung =
            QStringLiteral("SELECT Lnummer FROM Wiegungen WHERE nummer = %1").arg(nummer);
        const QString achsen =
            QStringLiteral("SELECT Lnummer FROM Gewichte WHERE Wiegung IN (%1)").arg(wiegung);
        {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            verbindung.setDatabaseName(mdb());
            ASSERT_TRUE(verbindung.open());
            QSqlQuery abfrage(verbindung);
            for (const QString& sql :
                 {QStringLiteral("DELETE FROM Messwerte WHERE Gewicht IN (%1)").arg(achsen),
                  QStringLiteral("DELETE FROM Gewichte WHERE Wiegung IN (%1)").arg(wiegung),
                  QStringLiteral("DELETE FROM Wiegungen WHERE nummer = %1").arg(nummer)})
                ASSERT_TRUE(abfrage.exec(sql)) << sql.toStdString();
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("fremd");
    }

    qint32 lnummer(int nummer) const {
        return CLng(db::wert(mdb(), "SELECT Lnummer FROM Wiegungen WHERE nummer = ?", {nummer}));
    }
    bool gibt(int nummer) const {
        return db::wert(mdb(), "SELECT count(*) FROM Wiegungen WHERE nummer = ?", {nummer})
                   .toInt() == 1;
    }
};
