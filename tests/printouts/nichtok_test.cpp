#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "frame/texte.h"
#include "platform/datenbank.h"
#include "printouts/druckausgabe.h"
#include "printouts/listendruck.h"
#include "printouts/protokolldruck.h"
#include "printouts/wiegescheindruck.h"

#include <gtest/gtest.h>

// A weighing that is not Ok (a link lost after its first axle) is no valid weighing: every paper
// of it says so in its reader's language, where its weight stands, and nothing else moves; a good
// weighing's paper carries no such line.
namespace nichtok_test {

enum class Papier { Wiegeschein, Protokoll, Liste };

struct Fall {
    Papier papier;
    bool ok;
    int sprache;
};

class NichtOk : public Drucktest, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        Drucktest::SetUp();
        sprache.sprachnummer = short(GetParam().sprache);
    }

    QString vermerk(int nummer) const {
        return textladen(QStringLiteral("haupt"), QStringLiteral("nichtOk"), QStringLiteral("1"))
            .arg(nummer);
    }
    QStringList texte() const {
        QStringList alle;
        for (const Eintrag& e : eintraege())
            alle << e.text;
        return alle;
    }
};

TEST_P(NichtOk, JedesPapierSagtEsInSeinerSprache) {
    const Fall& fall = GetParam();
    const QString anmerkung = QStringLiteral("Verbindung zur Waage während der Wiegung 17 "
                                             "unterbrochen, 43 Sätze fehlen");
    const int w = wiegungAnlegen(17, {{QStringLiteral("Gesamtgewicht"), 9880},
                                      {QStringLiteral("leergewicht"), 13500},
                                      {QStringLiteral("Nettogewicht"), -3620},
                                      {QStringLiteral("leergewichtverwenden"), 1},
                                      {QStringLiteral("Ok"), fall.ok ? 1 : 0},
                                      {QStringLiteral("Anmerkung"), anmerkung}});
    wiegungAnlegen(18, {{QStringLiteral("Gesamtgewicht"), 9500},
                        {QStringLiteral("leergewicht"), 4000},
                        {QStringLiteral("Nettogewicht"), 5500}});
    QString remarks;
    switch (fall.papier) {
    case Papier::Wiegeschein:
        berechnenwiegeschein(1, {w});
        break;
    case Papier::Protokoll:
        berechnenprotokoll(1, w, Betriebsart::dynamisch, remarks);
        break;
    case Papier::Liste:
        berechnenliste(1, QStringLiteral("select * from Wiegungen order by nummer"));
        break;
    }
    const QStringList gedruckt = texte();
    ASSERT_FALSE(gedruckt.isEmpty());
    const QStringList vermerke = gedruckt.filter(vermerk(17).left(10));
    if (fall.papier == Papier::Liste) {
        const QString summenhinweis =
            textladen(QStringLiteral("haupt"), QStringLiteral("nichtOk"), QStringLiteral("2"))
                .arg(1);
        EXPECT_EQ(gedruckt.contains(summenhinweis), !fall.ok) << gedruckt.join('|').toStdString();
        EXPECT_EQ(gedruckt.contains(QStringLiteral("* -3.620\t")), !fall.ok)
            << gedruckt.join('|').toStdString();
    } else if (fall.ok) {
        EXPECT_TRUE(vermerke.isEmpty()) << vermerke.join('|').toStdString();
    } else {
        ASSERT_EQ(vermerke.size(), 1) << gedruckt.join('|').toStdString();
        // Shortened with "…" where the line has no room for the whole remark.
        const QString ganz = vermerk(17) + QStringLiteral(": ") + anmerkung;
        EXPECT_TRUE(vermerke.first() == ganz || (vermerke.first().endsWith(QStringLiteral("…")) &&
                                                 ganz.startsWith(vermerke.first().chopped(1))))
            << vermerke.first().toStdString();
    }
    EXPECT_EQ(satzfehler(druckstand().letzte), QStringList());
}

std::vector<Fall> faelle() {
    std::vector<Fall> alle;
    for (const Papier papier : {Papier::Wiegeschein, Papier::Protokoll, Papier::Liste})
        for (const bool ok : {true, false})
            for (int sprache = 1; sprache <= 9; ++sprache)
                alle.push_back({papier, ok, sprache});
    return alle;
}

std::string fallname(const ::testing::TestParamInfo<Fall>& info) {
    static const char* const namen[] = {"Wiegeschein", "Protokoll", "Liste"};
    return std::string(namen[int(info.param.papier)]) + (info.param.ok ? "_Ok_" : "_nichtOk_") +
           std::to_string(info.param.sprache);
}

INSTANTIATE_TEST_SUITE_P(Papiere, NichtOk, ::testing::ValuesIn(faelle()), fallname);

} // namespace nichtok_test
