/*
 * Collects what speaks against one weighing and words it as a single remark. The reporting methods
 * only set flags or add to counts, so causes may arrive in any order and repeatedly; nothing here
 * takes one back. The text is built anew on request: one leading cause, then the details.
 */
#include "acquisition/wiegungsbefund.h"

#include "frame/texte.h"

namespace {
// In the operator's language: the text is the weighing's remark, the info line and the event log.
QString befundtext(const char* schluessel, const char* deutsch) {
    return textladen(QStringLiteral("haupt"), QStringLiteral("befund"),
                     QString::fromLatin1(schluessel), QString::fromUtf8(deutsch));
}
} // namespace

void Wiegungsbefund::nichtAbgeschlossen(qint64 stilleSaetze) {
    // Gives text() a leading cause even when stilleSaetze is 0; leer() does not look at
    // m_nichtAbgeschlossen.
    m_verbindung = true;
    m_nichtAbgeschlossen = true;
    saetzeVerloren(stilleSaetze);
}

void Wiegungsbefund::verlustDavor(qint64 anzahl, qint32 vorgaenger, bool neustart) {
    m_davor = true;
    m_neustartDavor = m_neustartDavor || neustart;
    m_saetzeDavor += std::max<qint64>(anzahl, 0);
    // A later loss with 0 keeps the number already noted.
    if (vorgaenger > 0) m_vorgaenger = vorgaenger;
}

void Wiegungsbefund::geoeffnetDavor(qint64 verworfen) {
    m_geoeffnet = true;
    m_saetzeDavor += std::max<qint64>(verworfen, 0);
}

QString Wiegungsbefund::text(qint32 wiegungnummer) const {
    QString text;
    if (m_neustart)
        text = befundtext("1", "Waage während der Wiegung %1 neu gestartet");
    else if (m_verbindung || m_saetze > 0)
        text = befundtext("2", "Verbindung zur Waage während der Wiegung %1 unterbrochen");
    else if (m_neustartDavor)
        text = befundtext("3", "Waage kurz vor der Wiegung %1 neu gestartet");
    else if (m_davor)
        text = befundtext("4", "Verbindung zur Waage kurz vor der Wiegung %1 unterbrochen");
    else if (m_geoeffnet)
        text = befundtext("5", "Waage kurz vor der Wiegung %1 geöffnet");
    else if (m_mitLast)
        text = befundtext("6", "Wiegung %1 begann mit Last auf der Waage");
    else
        return {};
    // Filled before the suffixes are added, since arg() would also replace their %1.
    text = text.arg(wiegungnummer);
    // With 3 records lost during and 2 before, it appends 5.
    if (const qint64 fehlend = m_saetze + m_saetzeDavor; fehlend > 0)
        text += befundtext("7", ", %1 Sätze fehlen").arg(fehlend);
    if (m_vorgaenger > 0)
        text += befundtext("8", ": kann zur Wiegung %1 gehören").arg(m_vorgaenger);
    if (m_nichtAbgeschlossen) text += befundtext("9", ": nicht abgeschlossen");
    // Only when another cause leads; m_davor covers m_neustartDavor, as both are set together.
    if (m_mitLast && (m_neustart || m_verbindung || m_saetze > 0 || m_davor || m_geoeffnet))
        text += befundtext("10", ": begann mit Last auf der Waage");
    return text;
}
