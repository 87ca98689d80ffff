/*
 * Turns UTF-16 text into ASCII bytes one code unit at a time, by the first step that answers:
 * ASCII as it is, then the table, then the first character of the compatibility decomposition,
 * then '?'.
 */
#include "platform/klartext.h"

#include <QHash>

namespace {

// What the decomposition leaves as it is.
const QHash<char16_t, const char*>& ersatz() {
    static const QHash<char16_t, const char*> tabelle = {
        {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'Ä', "Ae"}, {u'Ö', "Oe"},     {u'Ü', "Ue"},
        {u'ß', "ss"}, {u'Ł', "L"},  {u'ł', "l"},  {u'ı', "i"},  {u'Ø', "O"},      {u'ø', "o"},
        {u'Đ', "D"},  {u'đ', "d"},  {u'Æ', "AE"}, {u'æ', "ae"}, {u'Œ', "OE"},     {u'œ', "oe"},
        {u'Þ', "Th"}, {u'þ', "th"}, {u'Ħ', "H"},  {u'ħ', "h"},  {u'€', "EUR"},    {u'…', "..."},
        {u'–', "-"},  {u'—', "-"},  {u'‚', ","},  {u'„', "\""}, {u'“', "\""},     {u'”', "\""},
        {u'‘', "'"},  {u'’', "'"},  {u'«', "\""}, {u'»', "\""}, {u'\u00a0', " "}, {u'°', "Grad"},
        {u'²', "2"},  {u'³', "3"},  {u'µ', "u"}};
    return tabelle;
}

} // namespace

QByteArray alsKlartext(const QString& text) {
    QByteArray ergebnis;
    // A lower bound: each code unit yields at least one byte, and some yield more ('…' gives
    // three).
    ergebnis.reserve(text.size());
    for (const QChar zeichen : text) {
        if (zeichen.unicode() < 0x80) {
            ergebnis += char(zeichen.unicode());
            continue;
        }
        // value() gives null for a character not in the table. The table must come before the
        // decomposition, which would turn ä into a plain a rather than ae.
        if (const char* ersetzt = ersatz().value(zeichen.unicode())) {
            ergebnis += ersetzt;
            continue;
        }
        // A letter with a mark: its base letter, where the decomposition begins with ASCII.
        const QString zerlegt = QString(zeichen).normalized(QString::NormalizationForm_KD);
        if (!zerlegt.isEmpty() && zerlegt.front().unicode() < 0x80 &&
            zerlegt.front().unicode() >= 0x20) {
            ergebnis += char(zerlegt.front().unicode());
            continue;
        }
        ergebnis += '?';
    }
    return ergebnis;
}
