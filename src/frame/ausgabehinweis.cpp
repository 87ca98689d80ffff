/*
 * Turns the outcome of an output into a text from the text table and sends it to the event log,
 * the info line or a box, in the combination that suits the case. The write-error functions build
 * on each other: the overloads that take a system error reduce it to its cause and pass on to
 * those that take the cause as text. File names are shown with the platform's own separators.
 */
#include "frame/ausgabehinweis.h"

#include "frame/fehlerursache.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/rueckmeldung.h"
#include "platform/zeichenketten.h"

#include <QDir>

namespace {
// Held inside a function so that it exists at its first use, whatever the order of static
// initialisation. It starts empty, and calling an empty std::function throws, so callers test it
// first.
std::function<void(const QString&)>& ausgabezeile() {
    static std::function<void(const QString&)> zeile;
    return zeile;
}

QString text(const char* schluessel) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("Ausgabe"),
                     QString::fromLatin1(schluessel));
}
} // namespace

// Replaces the earlier function; an empty one turns the info line off. Whatever the function
// captures must live until it is replaced.
void setAusgabezeile(std::function<void(const QString&)> zeile) {
    ausgabezeile() = std::move(zeile);
}

void ersatzPdfMelden(const QString& datei) {
    const QString hinweis = text("ersatzpdf").arg(QDir::toNativeSeparators(datei));
    protokollschreiben(hinweis);
    if (ausgabezeile()) ausgabezeile()(u' ' + hinweis);
}

void gespeichertMelden(const QString& datei) {
    // This case gets a box only, with no line in the event log.
    rueckmeldung::frage(text("gespeichert").arg(QDir::toNativeSeparators(datei)),
                        meldung::Information, sprache.titelinformation);
}

void gekuerztMelden(const QString& datei, const QStringList& zellen) {
    // One arg() call fills in all three values, so a file or cell name that happens to contain %2
    // or %3 is not replaced in turn, as it would be in a chain of calls.
    const QString hinweis =
        text("gekuerzt")
            .arg(QDir::toNativeSeparators(datei), QString::number(zellen.size()),
                 zellen.join(QStringLiteral(", ")));
    protokollschreiben(hinweis);
    rueckmeldung::frage(hinweis, meldung::Exclamation, sprache.titelwarnung);
}

QString schreibfehlertext(const QString& datei, const QString& ursache) {
    return text("fehler").arg(QDir::toNativeSeparators(datei), ursache);
}

namespace {
// The system's error by its cause alone: the text names the file.
QString systemursache(const Fehler& systemfehler) {
    return fehlerursache(systemfehler.nummer(), {});
}
} // namespace

QString schreibfehlertext(const QString& datei, const Fehler& systemfehler) {
    return schreibfehlertext(datei, systemursache(systemfehler));
}

void schreibfehlerMelden(const QString& datei, const QString& ursache) {
    const QString text = schreibfehlertext(datei, ursache);
    protokollschreiben(text);
    rueckmeldung::frage(text, meldung::Critical, sprache.titelbedienungsfehler);
}

void schreibfehlerMelden(const QString& datei, const Fehler& systemfehler) {
    schreibfehlerMelden(datei, systemursache(systemfehler));
}

void schreibfehlerHinweisen(const QString& datei, const Fehler& fehler, const QString& schluessel) {
    // The observers and the event log are served before the test for an open box, so a repeated
    // failure is left out only on the screen.
    Schrittbeobachter::melden(fehler);
    const QString text = schreibfehlertext(datei, fehlerursache(fehler));
    protokollschreiben(text);
    // A box that stands for it says it already: one that fails again each tick does not replace
    // it each tick.
    const QString hinweis =
        QStringLiteral("schreibfehler:") + (schluessel.isEmpty() ? datei : schluessel);
    // The open box keeps the text of the first failure: if two files of a series fail under the
    // same folder key, the box names the first and the log names both.
    if (rueckmeldung::hinweisOffen(hinweis)) return;
    rueckmeldung::hinweis(hinweis, text, meldung::Critical, sprache.titelwarnung);
}

// The pointer may be empty, but one that is set must hold a Fehler: an exception of another type
// passes through to the caller before anything is logged or shown.
void druckfehlerMelden(const QString& drucker, const std::exception_ptr& fehler) {
    QString ursache;
    // Rethrowing an empty exception pointer is undefined, hence the test.
    if (fehler) {
        try {
            std::rethrow_exception(fehler);
        } catch (const Fehler& f) {
            ursache = fehlerursache(f);
        }
    }
    // An error whose cause comes out empty is told like one without an error, by the text that
    // names the printer alone.
    const QString hinweis = ursache.isEmpty()
                                ? text("drucker").arg(drucker)
                                : text("druckerursache").arg(drucker, mitPunkt(ursache));
    protokollschreiben(hinweis);
    rueckmeldung::frage(hinweis, meldung::Critical, sprache.titelbedienungsfehler);
}

void programmfehlerMelden(const QString& befehl, bool mitMeldung) {
    const QString hinweis = text("programm").arg(befehl);
    protokollschreiben(hinweis);
    if (ausgabezeile()) ausgabezeile()(u' ' + hinweis);
    // The log and the info line get the note in either case; the flag decides only about the box.
    if (mitMeldung)
        rueckmeldung::frage(hinweis, meldung::Exclamation, sprache.titelbedienungsfehler);
}

// No line in the event log: a setting the installation lacks, not a failure; nothing was started,
// and the box says which key to set.
void keinProgrammMelden(const QString& schluessel) {
    rueckmeldung::frage(text("keinprogramm").arg(schluessel), meldung::Exclamation,
                        sprache.titelbedienungsfehler);
}
