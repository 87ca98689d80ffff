/*
 * Gives each printout test a blank program state, files weighings in its database, and reads back
 * the pages that the last printout left in druckstand(). A test adds rows with wiegungAnlegen and
 * achseAnlegen, runs a printout, then asks eintraege, eintrag or linien for positions in
 * millimetres. The free functions work in twips and build on each other: satzfehler uses
 * uebereinander, which compares the stretches that tinte computes. The settings and druckstand()
 * outlive a single test, so SetUp resets the former and TearDown the latter.
 */
#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "printouts/druckausgabe.h"
#include "support/echtzeit.h"
#include "widgets/drucker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>

void Drucktest::SetUp() {
    Programmordner::SetUp();
    // No case inherits another's settings (a protocol template left switched on, ...).
    einstellungen = {};
    sprache.sprachnummer = 1;
    drucker::keineDruckerSetzen();
    // Has to follow the reset of einstellungen above, which would wipe these values again.
    einstellungen.druckername2 = QStringLiteral("-");
    einstellungen.druckoptionen.fill(0);
}

void Drucktest::TearDown() {
    // Otherwise eintraege and linien in the next test could still read this test's pages.
    druckstand() = {};
    Programmordner::TearDown();
}

int Drucktest::wiegungAnlegen(int nummer, QVariantMap werte) {
    // The argument replaces a nummer given in werte. Map keys are case-sensitive, so a column
    // passed as "datum" would not stop the default "Datum" from being added beside it.
    werte.insert(QStringLiteral("nummer"), nummer);
    if (!werte.contains(QStringLiteral("Datum"))) werte.insert(QStringLiteral("Datum"), "20160408");
    if (!werte.contains(QStringLiteral("zeit"))) werte.insert(QStringLiteral("zeit"), "143012");
    // A weighing as a good close-out files it, unless a test asks for another.
    if (!werte.contains(QStringLiteral("Ok"))) werte.insert(QStringLiteral("Ok"), 1);
    // One placeholder per column. keys() and values() of a map run in the same order, so the bound
    // values line up with the column names.
    QStringList platzhalter(werte.size(), QStringLiteral("?"));
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Wiegungen ([%1]) values (%2)")
                       .arg(werte.keys().join(QStringLiteral("], [")), platzhalter.join(u',')),
                   werte.values());
    // The highest key belongs to the row just inserted as long as new keys rise.
    return wert(QStringLiteral("select max(Lnummer) from Wiegungen")).toInt();
}

void Drucktest::achseAnlegen(int wiegung, int achse, int gewicht, double geschwindigkeit) {
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Gewichte (Wiegung, achse, Gewicht, "
                                  "Geschwindigkeit) values (?, ?, ?, ?)"),
                   {wiegung, achse, gewicht, geschwindigkeit});
}

QList<Drucktest::Eintrag> Drucktest::eintraege(int seite) const {
    QList<Eintrag> liste;
    const Seitenmodell& seiten = druckstand().letzte;
    if (seite >= seiten.seitenzahl()) return liste;
    for (const Seitenelement& e : seiten.seite(seite)) {
        if (e.text.isEmpty()) continue;
        const bool rechts = e.ausrichtung & Qt::AlignRight;
        const int x = rechts ? e.rechteck.x() + e.rechteck.width() : e.rechteck.x();
        // Twips are whole numbers; a tenth of a millimetre is the printouts' finest step.
        const auto mm = [](double twips, int rand) { return std::round(twips / 5.67) / 10 - rand; };
        // A millimetre is 56.7 twips, so dividing by 5.67 counts tenths: y = 1701 gives 300, that
        // is 30 mm, reported as 10 below the top offset of 20.
        liste.append({e.text, mm(x, 23), mm(e.rechteck.y(), 20), rechts, e.fett});
    }
    return liste;
}

QList<std::pair<double, double>> Drucktest::linien() const {
    QList<std::pair<double, double>> liste;
    // An item with neither text nor point size counts as a rule. Its stroke is rounded to tenths
    // too: 17 twips become 0.3 mm.
    for (const Seitenelement& e : druckstand().letzte.seite(0))
        if (e.text.isEmpty() && e.punkt == 0)
            liste.append(
                {std::round(e.rechteck.y() / 5.67) / 10 - 20, std::round(e.strich / 5.67) / 10});
    return liste;
}

Drucktest::Eintrag Drucktest::eintrag(const QString& text) const {
    for (const Eintrag& e : eintraege())
        if (e.text == text) return e;
    return {};
}

void Drucktest::vorlagenKopieren() const {
    const QDir gebaut(QDir(gebauterProgrammordner()).filePath(QStringLiteral("Reporte")));
    QDir().mkpath(datei(QStringLiteral("Reporte")));
    // QFile::copy does not overwrite, so a template already in the folder stays as it is.
    for (const QString& name : gebaut.entryList(QDir::Files))
        QFile::copy(gebaut.filePath(name), datei(QStringLiteral("Reporte/") + name));
}

std::pair<double, double> tinte(const Seitenelement& e) {
    const double breite =
        qMin(Seitenfolge::textbreite(e.text.trimmed(), e.punkt, e.fett) * e.dehnung,
             double(e.rechteck.width()));
    // QRect::right() is x + width - 1, hence the + 1. A box at x = 100, 200 wide, with ink of 50
    // gives 250 to 300 when right-aligned.
    const double x = e.ausrichtung & Qt::AlignRight     ? e.rechteck.right() + 1 - breite
                     : e.ausrichtung & Qt::AlignHCenter ? e.rechteck.center().x() - breite / 2
                                                        : e.rechteck.x();
    return {x, x + breite};
}

bool uebereinander(const Seitenelement& a, const Seitenelement& b) {
    // Two texts share a line when their tops differ by less than half the smaller height: with
    // heights 240 and 200, a distance of 99 does, 100 does not.
    if (qAbs(a.rechteck.y() - b.rechteck.y()) * 2 >= qMin(a.rechteck.height(), b.rechteck.height()))
        return false;
    const auto [a0, a1] = tinte(a);
    const auto [b0, b1] = tinte(b);
    return a0 < b1 && b0 < a1;
}

QStringList satzfehler(const Seitenfolge& seiten) {
    QStringList funde;
    for (int s = 0; s < seiten.seitenzahl(); ++s) {
        const QList<Seitenelement> seite = seiten.seite(s);
        QList<const Seitenelement*> texte;
        QList<QRect> senkrechte;
        // Starting values are inverted on purpose: on a page without rules right stays below left,
        // and the frame check further down is skipped.
        int rahmenLinks = seiten.seitenbreite();
        int rahmenRechts = 0;
        for (const Seitenelement& e : seite) {
            if (!e.text.trimmed().isEmpty()) {
                texte << &e;
            } else if (e.text.isEmpty() && e.punkt == 0) {
                rahmenLinks =
                    qMin(rahmenLinks, qMin(e.rechteck.x(), e.rechteck.x() + e.rechteck.width()));
                rahmenRechts =
                    qMax(rahmenRechts, qMax(e.rechteck.x(), e.rechteck.x() + e.rechteck.width()));
                // Only rules without width are column rules. Their height may be negative, which
                // is why both ends are sorted with qMin and qMax before the comparison.
                if (e.rechteck.width() == 0) senkrechte << e.rechteck;
            }
        }
        const auto name = [&](const Seitenelement& e) {
            return QStringLiteral("page %1: \"%2\"").arg(s + 1).arg(e.text.trimmed());
        };
        for (const Seitenelement* e : texte) {
            const auto [x0, x1] = tinte(*e);
            if (rahmenRechts > rahmenLinks && (x0 < rahmenLinks - 1 || x1 > rahmenRechts + 1))
                funde << name(*e) + QStringLiteral(" beyond the frame");
            // No printer prints nearer than 10 mm to the paper's edge.
            constexpr int rand = 567;
            if (x0 < rand - 1 || x1 > seiten.seitenbreite() - rand + 1)
                funde << name(*e) + QStringLiteral(" beyond the margin");
            if (e->rechteck.y() < 0 ||
                e->rechteck.y() + e->rechteck.height() > seiten.seitenhoehe())
                funde << name(*e) + QStringLiteral(" off the paper");
            for (const QRect& linie : senkrechte) {
                const int oben = qMin(linie.y(), linie.y() + linie.height());
                const int unten = qMax(linie.y(), linie.y() + linie.height());
                const int mitte = e->rechteck.y() + e->rechteck.height() / 2;
                if (mitte > oben && mitte < unten && x0 < linie.x() && x1 > linie.x())
                    funde << name(*e) + QStringLiteral(" across the rule at %1 mm")
                                            .arg(std::round(linie.x() / 5.67) / 10);
            }
        }
        // Texts in the order of their lines: only neighbours in height can meet.
        std::sort(texte.begin(), texte.end(),
                  [](auto* a, auto* b) { return a->rechteck.y() < b->rechteck.y(); });
        // Because of the sorting, the inner loop may stop at the first text a full height of text
        // i below it: uebereinander needs less than half that distance, and later texts lie no
        // higher.
        for (qsizetype i = 0; i < texte.size(); ++i)
            for (qsizetype j = i + 1;
                 j < texte.size() &&
                 texte[j]->rechteck.y() - texte[i]->rechteck.y() < texte[i]->rechteck.height();
                 ++j)
                if (uebereinander(*texte[i], *texte[j]))
                    funde << name(*texte[i]) +
                                 QStringLiteral(" meets \"%1\"").arg(texte[j]->text.trimmed());
    }
    return funde;
}

QByteArray zipEintrag(const QString& datei, const QString& eintrag) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, eintrag});
    // A missing unzip or a timeout ends here as an empty array, so callers have to check for
    // content.
    if (!p.waitForFinished(echtzeit::sicherheitshalt)) return {};
    return p.readAllStandardOutput();
}
