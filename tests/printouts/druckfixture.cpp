#include "printouts/druckfixture.h"

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "platform/drucker.h"
#include "printouts/druckausgabe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cmath>

void Drucktest::SetUp() {
    Programmordner::SetUp();
    // No case inherits another's settings (a protocol template left switched on, ...).
    einstellungen = {};
    sprache.sprachnummer = 1;
    drucker::keineDruckerSetzen();
    einstellungen.druckername2 = QStringLiteral("-");
    einstellungen.druckoptionen.fill(0);
}

void Drucktest::TearDown() {
    druckstand() = {};
    Programmordner::TearDown();
}

int Drucktest::wiegungAnlegen(int nummer, QVariantMap werte) {
    werte.insert(QStringLiteral("nummer"), nummer);
    if (!werte.contains(QStringLiteral("Datum"))) werte.insert(QStringLiteral("Datum"), "20160408");
    if (!werte.contains(QStringLiteral("zeit"))) werte.insert(QStringLiteral("zeit"), "143012");
    QStringList platzhalter(werte.size(), QStringLiteral("?"));
    db::ausfuehren(mdb(),
                   QStringLiteral("insert into Wiegungen ([%1]) values (%2)")
                       .arg(werte.keys().join(QStringLiteral("], [")), platzhalter.join(u',')),
                   werte.values());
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
        liste.append({e.text, mm(x, 23), mm(e.rechteck.y(), 20), rechts, e.fett});
    }
    return liste;
}

QList<std::pair<double, double>> Drucktest::linien() const {
    QList<std::pair<double, double>> liste;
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
    for (const QString& name : gebaut.entryList(QDir::Files))
        QFile::copy(gebaut.filePath(name), datei(QStringLiteral("Reporte/") + name));
}

QByteArray zipEintrag(const QString& datei, const QString& eintrag) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, eintrag});
    if (!p.waitForFinished()) return {};
    return p.readAllStandardOutput();
}
