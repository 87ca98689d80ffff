/*
 * Fills a list box with the report templates of a form and checks which entry is selected, using
 * real files in the test's Reporte folder. Each test writes its templates, may store an earlier
 * choice through formularwahlspeichern, and then calls formularlisteladen, which works on the
 * widgets that wahl points to. The stored choice has to be written before the list is loaded,
 * because the selection is made during loading.
 */
#include "reports/berichtfixture.h"

#include "platform/anwendung.h"
#include "platform/registrierung.h"
#include "reports/formularwahl.h"
#include "widgets/meldungen.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

namespace {

class Vorlagenwahl : public Berichtstest {
protected:
    void SetUp() override {
        Berichtstest::SetUp();
        // Empties the folder after the base class has set it up, so that a test sees just the
        // templates it writes itself.
        QDir reporte(datei(QStringLiteral("Reporte")));
        for (const QString& name : reporte.entryList(QDir::Files))
            reporte.remove(name);
        // Holds the addresses of this fixture's own widgets, so the tests can read the result from
        // liste and the buttons directly.
        wahl = {QStringLiteral("AusWiegungen"), &liste, &cmdLL, &cmdLLDown, &cboLL};
    }
    void vorlagen(const QStringList& namen) {
        for (const QString& name : namen)
            vorlageSchreiben(name, "[Kelon-Bericht 1]\n");
    }
    QStringList eintraege() const {
        QStringList namen;
        for (int i = 0; i < liste.count(); ++i)
            namen << liste.itemText(i);
        // Sorted so that comparisons do not depend on the order in which the list was filled.
        namen.sort();
        return namen;
    }

    QComboBox liste;
    QPushButton cmdLL, cmdLLDown;
    QComboBox cboLL;
    Formularwahl wahl;
};

TEST_F(Vorlagenwahl, ListetNurDieGenauPassendenNamen) {
    // Two names fit: the base name itself and the base name with a suffix. The variants that
    // differ in upper or lower case, in the name or in the extension, must stay out.
    vorlagen({"Wiegungen_Liste.lst", "Wiegungen_Liste_Monat.lst", "Wiegungen_Liste.LST",
              "wiegungen_liste.lst", "Auswertung_Protokoll.lst"});
    formularlisteladen(wahl, QStringLiteral("Wiegungen_Liste"), {}, 0);
    EXPECT_EQ(eintraege(), (QStringList{"Wiegungen_Liste", "Wiegungen_Liste_Monat"}));
    EXPECT_EQ(liste.currentText(), QStringLiteral("Wiegungen_Liste"));
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

TEST_F(Vorlagenwahl, DieGespeicherteWahlWirdVorgewaehlt) {
    vorlagen({"Wiegungen_Liste.lst", "Wiegungen_Liste_Monat.lst"});
    formularwahlspeichern(QStringLiteral("AusWiegungen"), QStringLiteral("Wiegungen_Liste_Monat"),
                          0);
    // The setting is kept under the name of the selection with _LL appended.
    EXPECT_EQ(GetSetting(anwendung::titel, "LL_Auswertung", "AusWiegungen_LL").toString(),
              QStringLiteral("Wiegungen_Liste_Monat"));
    formularlisteladen(wahl, QStringLiteral("Wiegungen_Liste"), {}, 0);
    EXPECT_EQ(liste.currentText(), QStringLiteral("Wiegungen_Liste_Monat"));
}

TEST_F(Vorlagenwahl, EineGeloeschteWahlWaehltDenErstenEintrag) {
    // The stored template has no file here, so the selection falls back to index 0 without
    // touching the one file that exists.
    vorlagen({"Wiegungen_Liste_Jahr.lst"});
    formularwahlspeichern(QStringLiteral("AusWiegungen"), QStringLiteral("Wiegungen_Liste_Monat"),
                          0);
    formularlisteladen(wahl, QStringLiteral("Wiegungen_Liste"), {}, 0);
    EXPECT_EQ(liste.currentIndex(), 0);
    EXPECT_EQ(liste.currentText(), QStringLiteral("Wiegungen_Liste_Jahr"));
}

TEST_F(Vorlagenwahl, OhneVorlageEineWarnungUndDreiGesperrteSteuerelemente) {
    vorlagen({"Auswertung_Protokoll.lst"});
    formularlisteladen(wahl, QStringLiteral("Wiegungen_Liste"), {}, 0);
    EXPECT_EQ(liste.count(), 0);
    EXPECT_FALSE(cmdLL.isEnabled());
    EXPECT_FALSE(cmdLLDown.isEnabled());
    EXPECT_FALSE(cboLL.isEnabled());
    // An assertion and not an expectation, since first() below needs an entry.
    ASSERT_EQ(meldung::aufgezeichnet().size(), 1);
    EXPECT_EQ(meldung::aufgezeichnet().first().flags, meldung::Critical);
    EXPECT_EQ(meldung::aufgezeichnet().first().titel, QStringLiteral("Warnung"));
    EXPECT_TRUE(meldung::aufgezeichnet().first().text.contains(QStringLiteral("\n\n")));
}

TEST_F(Vorlagenwahl, EineListeEinerReiheBleibtOhneMeldungLeer) {
    // With 2 as the last argument, where the other tests pass 0, an empty result is allowed: no
    // message appears and the button stays enabled.
    formularlisteladen(wahl, QStringLiteral("Auswertung_Protokoll"), {}, 2);
    EXPECT_EQ(liste.count(), 0);
    EXPECT_TRUE(cmdLL.isEnabled());
    EXPECT_TRUE(meldung::aufgezeichnet().isEmpty());
}

} // namespace
