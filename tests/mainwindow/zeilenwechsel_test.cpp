#include "zeilenwahl.h"

#include "betriebsartwahl.h"
#include "platform/widgets/nachschlagefeld.h"
#include "support/anweisungsmitschrift.h"
#include "support/malzaehler.h"

#include <QLabel>
#include <QRegularExpression>

// The Down key in the list of edit mode loads the next of the weighings the program took into the
// editor and costs what that needs: no row is written (its axles hold the figures of their
// points), the lookup lists' rows, read for the weighing before, are not read again, and the
// editor's captions that stay as they were are not painted again.
TEST_F(ZeilenwahlTest, DieAbwaertstasteLaedtDieNaechsteWiegungOhneSchreibenUndNeuLesen) {
    betriebsartWaehlen(h->optwiegen);
    for (int fahrzeug = 0; fahrzeug < 5; ++fahrzeug) {
        achse(6000, 5);
        achse(8000, 5);
        abwarten();
    }
    ASSERT_TRUE(gibt(5));
    // Each weighing refers to an address of its own that is no longer active: its picker's list
    // is narrowed to the active addresses and that one, anew for each weighing.
    db::ausfuehren(mdb(), "INSERT INTO Adressen (nummer, Name, Aktiv) VALUES (801, 'Nord', 1), "
                          "(802, 'Süd', 1), (803, 'West', 1)");
    db::ausfuehren(mdb(), "INSERT INTO Adressen (nummer, Name, Aktiv) SELECT 900 + nummer, "
                          "'Hof ' || nummer, 0 FROM Wiegungen");
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET adresse = (SELECT Lnummer FROM Adressen WHERE "
                          "nummer = 900 + Wiegungen.nummer)");
    betriebsartWaehlen(h->optbearbeiten);
    zeileKlicken(zeileVon(1));
    gitterAnkommenLassen();
    ASSERT_EQ(editornummer(), 1);
    // The window's mode switch laid the editor out anew: the first row change lays it out once
    // more.
    QTest::keyClick(h->grdwiegungen->tabelle(), Qt::Key_Down);
    ereignisseAbarbeiten();

    for (int nummer = 3; nummer <= 5; ++nummer) {
        const Malzaehler beschriftung(h->findChild<QLabel*>(QStringLiteral("lblartikel")));
        const Anweisungsmitschrift mitschrift(mdb());
        QTest::keyClick(h->grdwiegungen->tabelle(), Qt::Key_Down);
        ereignisseAbarbeiten();
        ASSERT_EQ(editornummer(), nummer);
        const QStringList& anweisungen = mitschrift.anweisungen();
        EXPECT_TRUE(anweisungen.filter(QRegularExpression("^(UPDATE|INSERT|DELETE)")).isEmpty())
            << anweisungen.join('\n').toStdString();
        // At most the weighing's own address is read, the one row the lists did not hold.
        const qint64 adresse =
            db::wert(mdb(), "SELECT adresse FROM Wiegungen WHERE nummer = ?", {nummer})
                .toLongLong();
        const QString eigene = QStringLiteral("SELECT * FROM (SELECT rowid AS kelon_rowid, * from "
                                              "Adressen where aktiv = 1 or lnummer = %1) WHERE "
                                              "kelon_rowid IN (%1)")
                                   .arg(adresse);
        for (const QString& gelesen :
             anweisungen.filter(QRegularExpression("from (Artikel|Adressen|Schläge|Zuordnungen|"
                                                   "Fahrzeuge)\\b.*kelon_rowid IN")))
            EXPECT_EQ(gelesen, eigene);
        EXPECT_EQ(beschriftung.gemalt, 0) << "weighing " << nummer;
        EXPECT_EQ(h->cboadresse->text().simplified(),
                  QStringLiteral("%1 Hof %2").arg(900 + nummer).arg(nummer));
    }
}
