/*
 * Turns the state of the main window into the bytes of one display tick. anzeigerahmen() tests the
 * conditions in order of precedence, and the first that holds decides the text. Kind 1 then gets
 * eight characters in a reversed "=" frame, the other kinds six before CR LF. Both paths fill
 * anzeigetext before they return the frame, while a tick with nothing to send leaves it untouched.
 */
#include "acquisition/zusatzanzeige.h"

#include <algorithm>

namespace {

// Pads with zeros in front and keeps the last `stellen` characters, so a long text loses its
// front: at 6 places "125" gives "000125" and "1234567" gives "234567".
QByteArray rechtsbuendig(const QByteArray& text, int stellen) {
    return (QByteArray(stellen, '0') + text).right(stellen);
}

QByteArray rahmenSenden(const QByteArray& rahmen, QByteArray& anzeigetext) {
    anzeigetext = rahmen;
    return rahmen;
}

// Kinds 2 to 4: the text goes behind the digit (kinds 3 and 4) and before CR LF.
QByteArray fernrahmen(short anzeigetyp, const QByteArray& text, const QByteArray& ampelziffer,
                      QByteArray& anzeigetext) {
    anzeigetext = text;
    return fernanzeigetelegramm(
        anzeigetyp == anzeigetypen::sechsstellig ? QByteArray() : ampelziffer, text);
}

} // namespace

QByteArray anzeigetelegramm(const QByteArray& text) {
    QByteArray umgekehrt = text;
    std::reverse(umgekehrt.begin(), umgekehrt.end());
    return '=' + umgekehrt;
}

QByteArray fernanzeigetelegramm(const QByteArray& ziffer, const QByteArray& text) {
    return ziffer + text + "\r\n";
}

QByteArray gewichtstextAcht(const QString& gewichtsfeld) {
    const QByteArray text = rechtsbuendig(gewichtsfeld.trimmed().toLatin1(), 8);
    // The padding goes in front of the sign, so -10 arrives here as "00000-10".
    if (text == "00000010" || text == "00000-10") return "00000000";
    if (text == "00000-20") return "00000020";
    if (text == "00000-30") return "00000030";
    return text;
}

QByteArray gewichtstextSechs(const QString& gewichtsfeld) {
    QByteArray zeichen;
    // Blanks, separators and units drop out before the padding: "1.250 kg" becomes "1250" and then
    // "001250".
    for (const QChar c : gewichtsfeld)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('E') ||
            c == QLatin1Char('r') || c == QLatin1Char('-'))
            zeichen += char(c.unicode());
    const QByteArray text = rechtsbuendig(zeichen, 6);
    if (text == "000010" || text == "000-10") return "000000";
    return text;
}

std::optional<QByteArray> anzeigerahmen(short anzeigetyp, const Anzeigelage& lage,
                                        const QByteArray& ampelziffer, QByteArray& anzeigetext) {
    if (anzeigetyp < anzeigetypen::achtstellig || anzeigetyp > anzeigetypen::achtstelligMitAmpel)
        return std::nullopt;
    const bool acht = anzeigetyp == anzeigetypen::achtstellig;
    const QByteArray leer = anzeigetyp == anzeigetypen::achtstelligMitAmpel ? "------" : "";
    const auto text = [&](const QByteArray& achtstellen,
                          const QByteArray& sechsstellen) -> std::optional<QByteArray> {
        if (acht) return rahmenSenden(anzeigetelegramm(achtstellen), anzeigetext);
        return fernrahmen(anzeigetyp, sechsstellen, ampelziffer, anzeigetext);
    };
    // For states without a text of their own: kind 1 sends nothing, the others still get a frame,
    // which for an empty text is just the digit, if any, and CR LF.
    const auto nichtsOderLeer = [&](const QByteArray& sechsstellen) -> std::optional<QByteArray> {
        if (acht) return std::nullopt;
        return fernrahmen(anzeigetyp, sechsstellen, ampelziffer, anzeigetext);
    };
    const bool anmeldungOffen =
        lage.funkbetrieb == 1 && lage.funkmodus > 1 && lage.funkangemeldet == 0;

    if (lage.funksignalisierung && lage.funkbetrieb == 1) {
        // Input modes 1 to 99 show the key, any other the sender: sender 42 goes out as "00000042"
        // or "000042".
        const bool eingabe = lage.funkeingabemodus > 0 && lage.funkeingabemodus < 100;
        const QByteArray nummer = QByteArray::number(eingabe ? lage.funktaste : lage.funksender);
        return text(rechtsbuendig(nummer, 8), rechtsbuendig(nummer, 6));
    }
    if (!lage.wiegemodus) return nichtsOderLeer(leer);
    if (lage.alarml1 == 1) return text("000-...1", "Err L1");
    if (lage.alarml2 == 1) return text("000-...2", "Err L2");
    // Must stand before the plain waiting test, which would otherwise send the eights while the
    // login is still open.
    if (lage.wartemeldung == 1 && anmeldungOffen) return nichtsOderLeer("");
    if (lage.wartemeldung == 1) {
        // Eight equal characters read the same reversed, so the frame is written out directly.
        if (acht) return rahmenSenden("=88888888", anzeigetext);
        return fernrahmen(anzeigetyp, "888888", ampelziffer, anzeigetext);
    }
    if (anmeldungOffen) return nichtsOderLeer(leer);
    // The weight field then says why in words, which the digits would garble.
    if (lage.ohneWaage) return text("--------", "------");
    return text(gewichtstextAcht(lage.gewichtsfeld), gewichtstextSechs(lage.gewichtsfeld));
}
