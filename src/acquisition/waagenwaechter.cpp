/*
 * Counts damaged records and tick errors between valid readings and turns the counts into a
 * sentence naming the cause of a silence. Asking for that sentence clears nothing, so the counts
 * keep growing until gueltig() resets the whole object.
 */
#include "acquisition/waagenwaechter.h"

#include "frame/texte.h"

namespace {
QString text(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("waagenwaechter"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}
} // namespace

QString Waagenwaechter::feldtext() {
    return text("1", "Keine gültigen Daten von der Waage");
}

void Waagenwaechter::gueltig() {
    *this = {};
}

void Waagenwaechter::beschaedigt(int anzahl) {
    m_beschaedigt += anzahl;
}

void Waagenwaechter::taktfehler(const QString& beschreibung) {
    ++m_taktfehler;
    m_fehler = beschreibung;
}

QString Waagenwaechter::stille() const {
    QString ursache;
    // Tick errors take precedence: with 2 of them and 5 damaged records, the line gives the 2 and
    // the latest description, and leaves the 5 out.
    if (m_taktfehler > 0)
        ursache = text("2", "Fehler im Waagentakt (%1 mal): %2").arg(m_taktfehler).arg(m_fehler);
    else if (m_beschaedigt > 0)
        ursache = text("3", "nur beschädigte Datensätze (%1)").arg(m_beschaedigt);
    else
        ursache = text("4", "keine Daten empfangen");
    return feldtext() + QStringLiteral(": ") + ursache;
}

QString Waagenwaechter::wiederGueltig(int mal) {
    return text("5", "Wieder gültige Daten von der Waage, nach %1 Suchen").arg(mal);
}
