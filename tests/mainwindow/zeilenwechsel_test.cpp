#include "zeilenwahl.h"

#include "betriebsartwahl.h"
#include "mainwindow/pickerbereich.h"
#include "mainwindow/wiegebereich.h"
#include "support/anweisungsmitschrift.h"
#include "support/fremdesprogramm.h"
#include "support/malzaehler.h"
#include "widgets/nachschlagefeld.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlRecord>
#include <functional>
#include <iterator>

// The Down key in the list of edit mode loads the next of the weighings the program took into the
// editor and costs what that needs: no row is written (its axles hold the figures of their
// points), the lookup lists' rows, read for the weighing before, are not read again, and the
// editor's captions, the sum line and the list's headings that stay as they were are not painted
// again.
TEST_F(ZeilenwahlTest, DieAbwaertstasteLaedtDieNaechsteWiegungOhneSchreibenUndNeuLesen) {
    betriebsartWaehlen(h->wiege().optwiegen());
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
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(zeileVon(1));
    gitterAnkommenLassen();
    ASSERT_EQ(editornummer(), 1);
    // The window's mode switch laid the editor out anew: the first row change lays it out once
    // more.
    QTest::keyClick(h->liste().grdwiegungen()->tabelle(), Qt::Key_Down);
    ereignisseAbarbeiten();

    for (int nummer = 3; nummer <= 5; ++nummer) {
        const Malzaehler beschriftung(h->findChild<QLabel*>(QStringLiteral("lblartikel")));
        const Malzaehler summen(h->liste().grdwiegungen()->findChild<QWidget*>("fussleiste"));
        const Malzaehler koepfe(h->liste().grdwiegungen()->horizontalHeader()->viewport());
        const Anweisungsmitschrift mitschrift(mdb());
        QTest::keyClick(h->liste().grdwiegungen()->tabelle(), Qt::Key_Down);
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
        EXPECT_EQ(summen.gemalt, 0) << "weighing " << nummer;
        EXPECT_EQ(koepfe.gemalt, 0) << "weighing " << nummer;
        EXPECT_EQ(h->picker().cboadresse()->text().simplified(),
                  QStringLiteral("%1 Hof %2").arg(900 + nummer).arg(nummer));
    }
}

// Down, Up and Page Down go from weighing to weighing by the list's current row, and the editor
// shows each one's columns as the file holds them: the values loaded, nothing of the weighing
// before, and none written back on the way (the pickers keep the rows they show, untouched).
TEST_F(ZeilenwahlTest, JederZeilenwechselZeigtDieSpaltenDerWiegungWieGespeichert) {
    alteWiegungen(40);
    db::ausfuehren(mdb(), "INSERT INTO Adressen (nummer, Name, Aktiv) VALUES (801, 'Nord', 1), "
                          "(802, 'Süd', 1), (803, 'West', 1)");
    const char* const werte =
        "UPDATE Wiegungen SET Anmerkung = 'Bemerkung ' || nummer, Gesamtgewicht = 100 + nummer, "
        "Fahrzeug1leergewicht = 3 * nummer, adresse = (SELECT Lnummer FROM Adressen WHERE nummer "
        "= 801 + Wiegungen.nummer % 3)";
    db::ausfuehren(mdb(), werte);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(zeileVon(1));
    gitterAnkommenLassen();
    ASSERT_EQ(editornummer(), 1);

    const struct {
        const char* spalte;
        std::function<QString()> gezeigt;
        std::function<QString(const QVariant&)> aus; // the stored value as the editor shows it
    } spalten[] = {
        {"Datum", [&] { return h->editor().txtdatum()->text(); },
         [](const QVariant& v) {
             const QString d = v.toString();
             return d.mid(6, 2) + '.' + d.mid(4, 2) + '.' + d.left(4);
         }},
        {"zeit", [&] { return h->editor().txtzeit()->text(); },
         [](const QVariant& v) {
             const QString z = v.toString();
             return z.left(2) + ':' + z.mid(2, 2) + ':' + z.mid(4, 2);
         }},
        {"Gesamtgewicht", [&] { return h->editor().txtgewicht1()->text(); },
         [](const QVariant& v) { return QString::number(qRound(v.toDouble())); }},
        {"Anmerkung", [&] { return h->editor().txtanmerkung()->text(); },
         [](const QVariant& v) { return v.toString(); }},
        {"Richtung", [&] { return h->editor().richtung(); },
         [](const QVariant& v) { return v.toInt() == 1 ? QString("rechts") : QString("links"); }},
        {"adresse", [&] { return h->picker().cboadresse()->tag(); },
         [](const QVariant& v) { return QString::number(qRound(v.toDouble())); }},
        {"Fahrzeug1leergewicht", [&] { return h->picker().txtfahrzeuggewicht1()->text(); },
         [](const QVariant& v) { return QString::number(qRound(v.toDouble())); }},
    };
    const std::pair<const char*, Qt::Key> tasten[] = {
        {"Down", Qt::Key_Down},       {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
        {"PgDown", Qt::Key_PageDown}, {"Up", Qt::Key_Up},     {"PgDown", Qt::Key_PageDown},
        {"Down", Qt::Key_Down}};
    QList<int> besucht{1};
    for (const auto& [name, taste] : tasten) {
        QTest::keyClick(h->liste().grdwiegungen()->tabelle(), taste);
        ereignisseAbarbeiten();
        gitterAnkommenLassen();
        const int nummer = editornummer();
        ASSERT_EQ(nummerIn(h->liste().grdwiegungen()->currentIndex().row()), nummer) << name;
        ASSERT_NE(nummer, besucht.last()) << name;
        besucht << nummer;
        for (const auto& s : spalten) {
            const QVariant gespeichert = db::wert(
                mdb(), QStringLiteral("SELECT %1 FROM Wiegungen WHERE nummer = ?").arg(s.spalte),
                {nummer});
            EXPECT_EQ(s.gezeigt(), s.aus(gespeichert))
                << name << " to weighing " << nummer << ", column " << s.spalte;
        }
    }
    EXPECT_GT(besucht.last(), 10) << "the pages went down";
    // Every weighing visited holds the values it was given.
    EXPECT_EQ(
        db::wert(mdb(), QStringLiteral("SELECT count(*) FROM Wiegungen WHERE Anmerkung = "
                                       "'Bemerkung ' || nummer AND Gesamtgewicht = 100 + nummer "
                                       "AND Fahrzeug1leergewicht = 3 * nummer AND adresse = "
                                       "(SELECT Lnummer FROM Adressen WHERE nummer = 801 + "
                                       "Wiegungen.nummer % 3)"))
            .toInt(),
        40);
}

// The lookup lists kept from weighing to weighing show every write to their master rows at the
// next row change, the program's own and another program's, without waiting for its next look:
// the address picker shows the next weighing's address and lists the addresses the file holds as
// active, with that weighing's own.
TEST_F(ZeilenwahlTest, DieBehaltenenNachschlagelistenZeigenJedenSchreibvorgang) {
    const struct {
        const char* fall;
        bool fremd;
        const char* sql;
        QStringList gelistet; // the names of the list; the third weighing refers to Nord
        const char* gezeigt;
    } faelle[] = {
        {"another program adds an address",
         true,
         "INSERT INTO Adressen (nummer, Name, Aktiv) VALUES (804, 'Ost', 1)",
         {"Nord", "Süd", "West", "Ost"},
         "Nord"},
        {"another program sets the weighing's address inactive",
         true,
         "UPDATE Adressen SET Aktiv = 0 WHERE nummer = 801",
         {"Nord", "Süd", "West"},
         "Nord"},
        {"another program sets another address inactive",
         true,
         "UPDATE Adressen SET Aktiv = 0 WHERE nummer = 803",
         {"Nord", "Süd"},
         "Nord"},
        {"another program deletes another address",
         true,
         "DELETE FROM Adressen WHERE nummer = 802",
         {"Nord", "West"},
         "Nord"},
        {"the program renames the weighing's address",
         false,
         "UPDATE Adressen SET Name = 'Nordhof' WHERE nummer = 801",
         {"Nordhof", "Süd", "West"},
         "Nordhof"},
        {"the program sets another address active",
         false,
         "UPDATE Adressen SET Aktiv = 1 WHERE nummer = 805",
         {"Nord", "Süd", "West", "Alt"},
         "Nord"},
    };
    alteWiegungen(4);
    db::ausfuehren(mdb(), "INSERT INTO Adressen (nummer, Name, Aktiv) VALUES (801, 'Nord', 1), "
                          "(802, 'Süd', 1), (803, 'West', 1), (805, 'Alt', 0)");
    db::ausfuehren(mdb(), "UPDATE Wiegungen SET adresse = (SELECT Lnummer FROM Adressen WHERE "
                          "nummer = 801)");
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The addresses as the cases found them.
        db::ausfuehren(mdb(), "DELETE FROM Adressen WHERE nummer = 804");
        db::ausfuehren(mdb(), "INSERT INTO Adressen (nummer, Name, Aktiv) SELECT 802, 'Süd', 1 "
                              "WHERE NOT EXISTS (SELECT 1 FROM Adressen WHERE nummer = 802)");
        db::ausfuehren(mdb(), "UPDATE Adressen SET Name = CASE nummer WHEN 801 THEN 'Nord' WHEN "
                              "802 THEN 'Süd' WHEN 803 THEN 'West' ELSE 'Alt' END, Aktiv = "
                              "(nummer <> 805) WHERE nummer BETWEEN 801 AND 805");
        zeileKlicken(zeileVon(1));
        gitterAnkommenLassen();
        ASSERT_EQ(editornummer(), 1);
        // The second weighing keeps the lists the first one read.
        QTest::keyClick(h->liste().grdwiegungen()->tabelle(), Qt::Key_Down);
        ereignisseAbarbeiten();
        ASSERT_EQ(editornummer(), 2);
        if (f.fremd)
            fremdAusfuehren(mdb(), QString::fromUtf8(f.sql));
        else
            db::ausfuehren(mdb(), QString::fromUtf8(f.sql));
        QTest::keyClick(h->liste().grdwiegungen()->tabelle(), Qt::Key_Down);
        ereignisseAbarbeiten();
        ASSERT_EQ(editornummer(), 3);
        EXPECT_EQ(h->picker().cboadresse()->text().simplified(),
                  QStringLiteral("801 %1").arg(QString::fromUtf8(f.gezeigt)));
        const QAbstractItemModel* liste = h->picker().cboadresse()->liste();
        QStringList gelistet;
        for (int zeile = 0; zeile < liste->rowCount(); ++zeile)
            for (int spalte = 0; spalte < liste->columnCount(); ++spalte)
                for (const char* name : {"Nord", "Nordhof", "Süd", "West", "Ost", "Alt"})
                    if (liste->index(zeile, spalte).data().toString().trimmed() ==
                        QString::fromUtf8(name))
                        gelistet << QString::fromUtf8(name);
        gelistet.sort();
        QStringList erwartet = f.gelistet;
        erwartet.sort();
        EXPECT_EQ(gelistet, erwartet);
    }
}

namespace {

// Stored weighings at the edges of their figures, as other programs and older versions leave
// them; none of them is in line with every rule of its figures, and some hold moisture or tare
// values outside what the editor's fields take.
const QVariantMap randzeilen[] = {
    // Gross equal to the tare: net 0, and once with no net at all.
    {{"Gesamtgewicht", 5000},
     {"leergewichtverwenden", 1},
     {"fahrzeug1leergewicht", 5000},
     {"leergewicht", 5000},
     {"Nettogewicht", 0}},
    {{"Gesamtgewicht", 5000},
     {"leergewichtverwenden", 1},
     {"fahrzeug1leergewicht", 5000},
     {"leergewicht", 5000},
     {"Nettogewicht", QVariant()}},
    // Tares used, but none: the net is the gross, where the rule says 0.
    {{"Gesamtgewicht", 7000},
     {"leergewichtverwenden", 1},
     {"fahrzeug1leergewicht", 0},
     {"leergewicht", 0},
     {"Nettogewicht", 7000}},
    {{"Gesamtgewicht", 0}, {"leergewichtverwenden", 0}, {"leergewicht", 0}, {"Nettogewicht", 0}},
    // No tare at all.
    {{"Gesamtgewicht", 9000},
     {"leergewichtverwenden", QVariant()},
     {"leergewicht", QVariant()},
     {"Nettogewicht", QVariant()}},
    // A stale net weight.
    {{"Gesamtgewicht", 28670},
     {"leergewichtverwenden", 1},
     {"fahrzeug1leergewicht", 6518},
     {"leergewicht", 6518},
     {"Nettogewicht", 18210}},
    // Moisture: a net dry mass out of line, a reading above the field's 2000, a temperature
    // with a decimal.
    {{"Gesamtgewicht", 12000},
     {"leergewichtverwenden", 1},
     {"fahrzeug1leergewicht", 2000},
     {"leergewicht", 2000},
     {"Nettogewicht", 10000},
     {"FMesswert", 2345},
     {"FTemperatur", 21.5},
     {"FTM", 85.5},
     {"NettoTM", 123.4567}},
    // A dry matter above 100, a temperature above 99.9, a reading with a decimal.
    {{"Gesamtgewicht", 12000},
     {"FMesswert", 300.4},
     {"FTemperatur", 121.5},
     {"FTM", 105.5},
     {"NettoTM", 0}},
    {{"Gesamtgewicht", 12000}, {"FTM", -5.5}},
    // A negative tare.
    {{"Gesamtgewicht", 1000},
     {"leergewichtverwenden", 1},
     {"fahrzeug1leergewicht", -500},
     {"leergewicht", -500},
     {"Nettogewicht", 1500}},
    // No master rows, no direction, no Ok.
    {{"artikel", QVariant()},
     {"adresse", QVariant()},
     {"schlag", QVariant()},
     {"zuordnung", QVariant()},
     {"Fahrzeug1", QVariant()},
     {"Ok", QVariant()},
     {"Richtung", QVariant()}},
};

enum class Zeilenweg { Taste, Klick, Betriebsart };

class Randzeilen : public ZeilenwahlTest, public ::testing::WithParamInterface<Zeilenweg> {
protected:
    void SetUp() override {
        ZeilenwahlTest::SetUp();
        int nummer = 0;
        for (QVariantMap werte : randzeilen) {
            ++nummer;
            for (const char* stamm : {"artikel", "adresse", "schlag", "zuordnung", "Fahrzeug1",
                                      "Fahrzeug2", "Fahrzeug3", "Richtung", "Ok"})
                if (!werte.contains(QLatin1String(stamm))) werte.insert(stamm, 1);
            werte.insert("nummer", nummer);
            werte.insert("Datum", "20160407");
            werte.insert("zeit", QStringLiteral("%1").arg(nummer, 6, 10, QLatin1Char('0')));
            werte.insert("Aktiv", 1);
            QStringList spalten, platzhalter;
            QVariantList parameter;
            for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
                spalten << it.key();
                platzhalter << QStringLiteral("?");
                parameter << it.value();
            }
            db::ausfuehren(mdb(),
                           QStringLiteral("INSERT INTO Wiegungen (%1) VALUES (%2)")
                               .arg(spalten.join(u','), platzhalter.join(u',')),
                           parameter);
        }
        h->liste().anzeigewiegungen();
    }

    // Every weighing's columns, as the file holds them, with their types.
    QStringList bestand() const {
        QStringList zeilen;
        QSqlQuery abfrage =
            db::sqliteAbfrage(mdb(), QStringLiteral("SELECT * FROM Wiegungen ORDER BY Lnummer"));
        while (abfrage.next()) {
            QStringList werte;
            const QSqlRecord satz = abfrage.record();
            for (int i = 0; i < satz.count(); ++i) {
                const QVariant wert = abfrage.value(i);
                werte << satz.fieldName(i) + u'=' +
                             (wert.isNull()
                                  ? QStringLiteral("Null")
                                  : QString::fromLatin1(wert.typeName()) + u':' + wert.toString());
            }
            zeilen << werte.join(u' ');
        }
        return zeilen;
    }
};

} // namespace

// In edit mode the operator goes through the weighings by the arrow keys, by clicks on the rows,
// or by a switch to weighing mode and back on each, and types nothing: no weighing is refused for
// a value he did not type, and not one byte of any of them changes, whatever its figures hold.
TEST_P(Randzeilen, EinZeilenwechselOhneEingabeSchreibtNichts) {
    const int anzahl = int(std::size(randzeilen));
    const QStringList vorher = bestand();
    Meldungsantworten meldungen;
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(zeileVon(1));
    gitterAnkommenLassen();
    ASSERT_EQ(editornummer(), 1);
    // Down to the last weighing and back up to the first.
    QList<int> ziele;
    for (int nummer = 2; nummer <= anzahl; ++nummer)
        ziele << nummer;
    for (int nummer = anzahl - 1; nummer >= 1; --nummer)
        ziele << nummer;
    QList<int> gezeigt;
    for (const int ziel : ziele) {
        switch (GetParam()) {
        case Zeilenweg::Taste:
            QTest::keyClick(h->liste().grdwiegungen()->tabelle(),
                            ziel > editornummer() ? Qt::Key_Down : Qt::Key_Up);
            break;
        case Zeilenweg::Klick:
            zeileKlicken(zeileVon(ziel));
            break;
        case Zeilenweg::Betriebsart:
            // Weighing mode begins on the stored weighing shown; edit mode then goes on.
            betriebsartWaehlen(h->wiege().optwiegen());
            ereignisseAbarbeiten();
            EXPECT_EQ(ablauf->wiegemodus, 1) << "from weighing " << editornummer();
            betriebsartWaehlen(h->wiege().optbearbeiten());
            zeileKlicken(zeileVon(ziel));
            break;
        }
        ereignisseAbarbeiten();
        gitterAnkommenLassen();
        gezeigt << editornummer();
    }
    EXPECT_EQ(gezeigt, ziele);
    EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join('\n').toStdString();
    const QStringList nachher = bestand();
    for (int i = 0; i < anzahl; ++i)
        EXPECT_EQ(nachher.value(i).toStdString(), vorher.value(i).toStdString())
            << "weighing " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Wege, Randzeilen,
                         ::testing::Values(Zeilenweg::Taste, Zeilenweg::Klick,
                                           Zeilenweg::Betriebsart),
                         [](const auto& fall) {
                             switch (fall.param) {
                             case Zeilenweg::Taste:
                                 return std::string("Taste");
                             case Zeilenweg::Klick:
                                 return std::string("Klick");
                             case Zeilenweg::Betriebsart:
                                 return std::string("Betriebsart");
                             }
                             return std::string();
                         });

// A value the operator typed outside its field's range is refused on the way to weighing mode, as
// on every way out: edit mode stays, with his value in the field, and nothing is stored.
TEST_P(Randzeilen, EinGetippterFalscherWertHaeltDenModuswechsel) {
    if (GetParam() != Zeilenweg::Betriebsart) GTEST_SKIP() << "one way is enough";
    const QStringList vorher = bestand();
    Meldungsantworten meldungen;
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(zeileVon(1));
    gitterAnkommenLassen();
    tippen(h->picker().txtfahrzeuggewicht1(), "-500");
    meldungen.antworten(Qt::Key_Return);
    betriebsartWaehlen(h->wiege().optwiegen());
    ereignisseAbarbeiten();
    EXPECT_EQ(meldungen.texte().size(), 1);
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_TRUE(h->wiege().optbearbeiten()->isChecked());
    EXPECT_EQ(ablauf->wiegemodus, 0);
    EXPECT_EQ(h->picker().txtfahrzeuggewicht1()->text(), "-500");
    EXPECT_EQ(bestand(), vorher);
}

namespace {

// How the operator comes onto a weighing whose page of the file is damaged, from the one before
// it, whose remark he typed.
enum class Unlesbarweg { Taste, Klick };

class UnlesbareWiegung : public ZeilenwahlTest, public ::testing::WithParamInterface<Unlesbarweg> {
protected:
    // Noise over the leaf of the weighings' table that holds the weighing: the numbers of the
    // first and the last weighing it held.
    std::pair<int, int> beschaedigen(int nummer) const {
        const int seitengroesse = db::wert(mdb(), "PRAGMA page_size").toInt();
        int seite = 0, erste = 0, davor = 0;
        {
            QSqlQuery blaetter = db::sqliteAbfrage(
                mdb(), "SELECT pageno, ncell FROM dbstat WHERE name = 'Wiegungen' AND pagetype = "
                       "'leaf' ORDER BY path");
            while (blaetter.next() && !seite) {
                const int anzahl = blaetter.value(1).toInt();
                if (davor < nummer && nummer <= davor + anzahl) {
                    seite = blaetter.value(0).toInt();
                    erste = davor + 1;
                }
                davor += anzahl;
            }
        }
        db::alleSchliessen();
        QFile inhalt(mdb());
        EXPECT_TRUE(inhalt.open(QIODevice::ReadWrite));
        QByteArray rauschen(seitengroesse, Qt::Uninitialized);
        QRandomGenerator zufall(seite);
        zufall.fillRange(reinterpret_cast<quint32*>(rauschen.data()), seitengroesse / 4);
        inhalt.seek(qint64(seite - 1) * seitengroesse);
        inhalt.write(rauschen);
        return {erste, davor};
    }
};

} // namespace

// A weighing that cannot be read is told once, naming the file and the cause, with no box of a
// handler beside it; the editor shows no weighing and writes nothing into its row, the weighing
// left before it keeps what was typed, and the list goes on by its keys.
TEST_P(UnlesbareWiegung, WirdEinmalGemeldetUndNichtUeberschrieben) {
    alteWiegungen(400);
    const auto [erste, letzte] = beschaedigen(200);
    ASSERT_GT(erste, 2);
    ASSERT_LT(letzte, 400);
    Meldungsantworten meldungen;
    meldungen.antworten(Qt::Key_Return);
    h->liste().anzeigewiegungen();
    betriebsartWaehlen(h->wiege().optbearbeiten());
    zeileKlicken(erste - 2);
    gitterAnkommenLassen();
    ASSERT_EQ(editornummer(), erste - 1);
    tippen(h->editor().txtanmerkung(), "davor");
    QAbstractItemView* tabelle = h->liste().grdwiegungen()->tabelle();
    if (GetParam() == Unlesbarweg::Taste) {
        QTest::keyClick(tabelle, Qt::Key_Down);
    } else {
        zeileKlicken(erste - 1);
    }
    ereignisseAbarbeiten();

    EXPECT_EQ(h->editor().txtnummer()->text(), "");
    EXPECT_EQ(h->editor().txtanmerkung()->text(), "");
    EXPECT_TRUE(h->editor().txtanmerkung()->isReadOnly());
    EXPECT_TRUE(
        h->wiege().paninfo()->text().contains(textladen("haupt", "wiegungUnlesbar", "info")))
        << h->wiege().paninfo()->text().toStdString();
    EXPECT_EQ(db::wert(mdb(), "SELECT Anmerkung FROM Wiegungen WHERE nummer = ?", {erste - 1}),
              "davor");

    // Down over the damaged weighings to the first one behind them, and up onto them again:
    // nothing is written.
    const Anweisungsmitschrift mitschrift(mdb());
    tabelle->setFocus();
    for (int nummer = erste + 1; nummer <= letzte + 1; ++nummer) {
        QTest::keyClick(tabelle, Qt::Key_Down);
        ereignisseAbarbeiten();
    }
    EXPECT_EQ(editornummer(), letzte + 1);
    QTest::keyClick(tabelle, Qt::Key_Up);
    ereignisseAbarbeiten();
    EXPECT_EQ(h->editor().txtnummer()->text(), "");
    EXPECT_EQ(h->liste().grdwiegungen()->currentIndex().row(), letzte - 1);

    ASSERT_EQ(meldungen.texte().size(), 1) << meldungen.texte().join("\n---\n").toStdString();
    EXPECT_EQ(meldungen.unerwartet(), 0);
    EXPECT_EQ(meldungen.offen(), 0);
    const QString text = meldungen.texte().first();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(mdb()))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(textladen("Datenbank", "lesefehler", "text").section(u'%', 1, 1).mid(1)))
        << text.toStdString();
    EXPECT_EQ(protokoll().count(text), 1) << protokoll().join("\n").toStdString();
    const QStringList anweisungen = mitschrift.anweisungen();
    EXPECT_TRUE(anweisungen.filter(QRegularExpression("^(UPDATE|INSERT|DELETE)")).isEmpty())
        << anweisungen.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, UnlesbareWiegung,
                         ::testing::Values(Unlesbarweg::Taste, Unlesbarweg::Klick),
                         [](const auto& fall) {
                             return std::string(fall.param == Unlesbarweg::Taste ? "Taste"
                                                                                 : "Klick");
                         });
