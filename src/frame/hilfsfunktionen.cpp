#include "frame/hilfsfunktionen.h"

#include "platform/werte.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Removes the blanks at both ends; tabs and other white space stay.
QString ohneRandblanks(const QString& text) {
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}

// The core of the rounding helpers: adds half a unit in the direction of the sign, then cuts
// toward zero to a whole number.
void halbVonNullGanz(Currency& betrag) {
    const std::int64_t halb = Currency::skala / 2;
    const std::int64_t wert = betrag.zehntausendstel();
    betrag += Currency::ausZehntausendsteln(wert > 0 ? halb : wert < 0 ? -halb : 0);
    betrag =
        Currency::ausZehntausendsteln(betrag.zehntausendstel() / Currency::skala * Currency::skala);
}

double textAlsZahl(QString& text, int stellen) {
    text = ohneRandblanks(text);
    const qsizetype komma = text.indexOf(u',');
    const QString vorKomma = komma < 0 ? text : text.left(komma);
    QString dezimalen = komma < 0 ? QString() : text.mid(komma + 1, stellen);
    dezimalen += QString(stellen - dezimalen.size(), u'0');
    text = vorKomma + u',' + dezimalen;

    QString ganz;
    for (const QChar c : vorKomma)
        if ((c >= u'0' && c <= u'9') || c == u'-') ganz += c;
    // The decimals count only as far as they are digits (blanks, tabs and line feeds are
    // skipped in reading), so that a letter E or D among them never starts an exponent.
    qsizetype ende = 0;
    while (ende < dezimalen.size() && QStringView(u"0123456789 \t\n").contains(dezimalen[ende]))
        ++ende;
    return Val(ganz + u'.' + dezimalen.left(ende));
}

} // namespace

Currency runden(Currency& betrag) {
    halbVonNullGanz(betrag);
    return betrag;
}

Currency rundenzehner(Currency& betrag) {
    betrag = Currency::ausDouble(betrag.alsDouble() / 10);
    halbVonNullGanz(betrag);
    betrag = betrag * Currency::ausGanzzahl(10);
    return betrag;
}

Currency rundenhundertstel(Currency& betrag) {
    betrag = betrag * Currency::ausGanzzahl(100);
    halbVonNullGanz(betrag);
    // A whole number divided by 100 fits four decimal places exactly.
    betrag = Currency::ausZehntausendsteln(betrag.zehntausendstel() / 100);
    return betrag;
}

double textinzahl(QString& text) {
    return textAlsZahl(text, 2);
}

double textinzahl8(QString& text) {
    return textAlsZahl(text, 8);
}

bool dateivorhanden(const QString& ordner, const QString& datei) {
    const QDir verzeichnis(ordner);
    const QFileInfo genau(verzeichnis, datei);
    if (!datei.contains(u'/') && genau.isFile() && !genau.isHidden()) return true;
    const QString gesucht = ohneRandblanks(datei).toUpper();
    const QStringList namen = verzeichnis.entryList(QDir::Files);
    return std::any_of(namen.cbegin(), namen.cend(), [&](const QString& name) {
        return ohneRandblanks(name).toUpper() == gesucht;
    });
}
