/*
 * Keeps the one printout under way and brings its pages to their destination. druckbeginnen
 * creates the page view, drucktext and drucklinie draw on it, and druckbeenden or druckverwerfen
 * takes it away again; they share the state behind druckstand(). Drawing outside that span throws
 * error 9. Pages to be exported that cannot be printed are written as a PDF file, and pages that
 * are not exported are shown in a modal preview window.
 */
#include "printouts/druckausgabe.h"

#include "frame/ausgabehinweis.h"
#include "frame/programmzustand.h"
#include "platform/ausgabedatei.h"
#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "printouts/frmaus0.h"
#include "widgets/drucker.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QDir>

namespace {
Druckseite& aktuelleSeite() {
    Druckstand& stand = druckstand();
    if (!stand.seite) throw Fehler(9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    return *stand.seite;
}

// The pages in place of the printer, named where the operator looks; a failure names the file
// and its cause.
void alsPdfAblegen(const Seitenmodell& seiten, const QString& name) {
    const QString datei = QDir(programm.programmpfad)
                              .filePath(QStringLiteral("Exporte/") + name + QStringLiteral(".pdf"));
    // The error keeps its number; only its text is replaced by one that names the file.
    if (const std::optional<Fehler> fehler = ausgabedateiVorbereiten(datei))
        throw Fehler(fehler->nummer(), schreibfehlertext(datei, *fehler));
    if (!seiten.alsPdf(datei, name))
        throw Fehler(fehlernummer::pfadDateiZugriff,
                     schreibfehlertext(datei, QStringLiteral("PDF")));
    ersatzPdfMelden(datei);
}
} // namespace

Druckstand& druckstand() {
    static Druckstand stand;
    // The preview windows end with the printouts' state.
    static const bool zuruecksetzbar = prozesszustand::anmelden([] {
        // A QPointer turns null when its window is destroyed, and deleting null does nothing, so
        // windows closed earlier need no check.
        for (const QPointer<QWidget>& fenster : std::as_const(stand.vorschaufenster))
            delete fenster;
        stand = {};
    });
    Q_UNUSED(zuruecksetzbar);
    return stand;
}

// Tags "01" and "03" give 4: gaps are not refilled, and without a preview window the answer is 1.
short naechsteVorschaunummer() {
    short hoechste = 0;
    for (const QWidget* fenster : QApplication::topLevelWidgets())
        if (istVorschaufenster(fenster))
            hoechste = qMax(hoechste, fenster->property("Tag").toString().mid(1).toShort());
    return short(hoechste + 1);
}

void druckbeginnen(const QString& druckername, short ausrichtung, short linkerRand,
                   short rechterRandGesamt, const QString& kopf) {
    Druckstand& stand = druckstand();
    stand.vorschauindex = naechsteVorschaunummer();
    // Numbers start at 1 and serve as indexes, so number 3 needs four entries; entry 0 stays
    // unused.
    stand.vorschaufenster.resize(stand.vorschauindex + 1);
    stand.seite =
        std::make_unique<Druckseite>(druckername, ausrichtung, linkerRand, rechterRandGesamt, kopf);
}

void drucktext(double x, double y, const QString& text, const QString& schrift, double groesse,
               short stil, quint32 farbe) {
    aktuelleSeite().text(x, y, text, schrift, groesse, stil, farbe);
}

void drucklinie(double x1, double y1, double x2, double y2, double breite, quint32 farbe) {
    aktuelleSeite().linie(x1, y1, x2, y2, breite, farbe);
}

void druckverwerfen() {
    Druckstand& stand = druckstand();
    if (stand.seite) stand.letzte = stand.seite->seiten();
    stand.seite.reset();
}

void druckbeenden(short exportieren, const QString& ersatzname) {
    Druckstand& stand = druckstand();
    // Taken out of the shared state first, so an error, a failed print or the modal window below
    // leaves no printout under way, while the pages live until this function returns.
    const std::unique_ptr<Druckseite> seite = std::move(stand.seite);
    if (!seite) throw Fehler(9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    stand.letzte = seite->seiten();
    if (exportieren == 1) {
        if (!drucker::vorhanden() ||
            !drucker::drucken(seite->seiten(), seite->drucker(), ersatzname))
            alsPdfAblegen(seite->seiten(), ersatzname);
        return;
    }
    // The window lives while it is shown; closing it unloads it and frees its number.
    Frmaus0 fenster(seite->seiten(), stand.vorschauindex, seite->drucker());
    // The entry clears itself when the window on the stack is destroyed at the end of the
    // function.
    stand.vorschaufenster[stand.vorschauindex] = &fenster;
    meldung::modalZeigen(&fenster);
}
