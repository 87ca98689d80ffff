/*
 * Words a database file's failure as a German sentence and reads such a sentence back into its
 * cause and values. Both directions come from one table: beschreibung fills a row's text through
 * einsetzen, while muster turns the same texts into patterns that erkennen tries in turn until one
 * matches. A changed text therefore also changes what is recognised, and a sentence kept in the
 * old wording may no longer match.
 */
#include "platform/ursachen.h"

#include <QRegularExpression>
#include <iterator>

namespace ursachen {

namespace {

struct Ursache {
    const char* schluessel;
    const char* deutsch;
};
// In the order of Art.
constexpr Ursache alle[] = {
    {"dateiFehlt", "Die Datei '%1' fehlt"},
    {"dateiBeschaedigt", "Die Datei '%1' ist beschädigt oder keine Datenbank"},
    {"dateiDatentraeger", "Die Datei '%1' kann nicht gelesen werden (Datenträgerfehler)"},
    {"dateiNichtLesbar", "Die Datei '%1' darf nicht gelesen werden"},
    {"dateiSchreibgeschuetzt", "Die Datei '%1' ist schreibgeschützt"},
    {"dateiImGeschuetztenOrdner", "Die Datei '%1' liegt in einem schreibgeschützten Ordner"},
    {"dateiGesperrt", "Die Datei '%1' ist von einem anderen Programm gesperrt"},
    {"tabelleFehlt", "Der Datenbank '%1' fehlt die Tabelle „%2“"},
};
// Only the number of rows is checked. Art serves as the index, so two swapped rows would still
// compile and give the wrong text.
static_assert(std::size(alle) == tabelleFehlt + 1);

// The pattern of a description: the text as it is, each value any text. The values stand in the
// order of their numbers.
const QList<QRegularExpression>& muster() {
    static const QList<QRegularExpression> liste = [] {
        static const QRegularExpression stelle(QStringLiteral("%\\d"));
        QList<QRegularExpression> l;
        for (const Ursache& u : alle) {
            // "Die Datei '%1' fehlt" splits into "Die Datei '" and "' fehlt"; the parts are
            // escaped and a capture group goes between them.
            const QStringList teile = QString::fromUtf8(u.deutsch).split(stelle);
            QString ausdruck = QRegularExpression::escape(teile.first());
            for (const QString& teil : teile.mid(1))
                ausdruck += QStringLiteral("(.*)") + QRegularExpression::escape(teil);
            l << QRegularExpression(u'^' + ausdruck + u'$',
                                    QRegularExpression::DotMatchesEverythingOption);
        }
        return l;
    }();
    return liste;
}

} // namespace

QString beschreibung(Art art, const QStringList& werte) {
    return einsetzen(deutsch(art), werte);
}

QString einsetzen(const QString& text, const QStringList& werte) {
    // In one pass, so that a value that holds a "%2" stays as it is.
    static const QRegularExpression stelle(QStringLiteral("%(\\d)"));
    QString ergebnis;
    qsizetype bis = 0;
    for (const QRegularExpressionMatch& treffer : stelle.globalMatch(text)) {
        // A place without a value becomes empty. A place is a single digit, so "%10" is %1
        // followed by a 0.
        ergebnis += text.mid(bis, treffer.capturedStart() - bis) +
                    werte.value(treffer.captured(1).toInt() - 1);
        bis = treffer.capturedEnd();
    }
    return ergebnis + text.mid(bis);
}

std::optional<Erkannt> erkennen(const QString& beschreibung) {
    for (int art = 0; art < int(std::size(alle)); ++art) {
        const QRegularExpressionMatch treffer = muster().at(art).match(beschreibung);
        // The first captured text is the whole match and is dropped: "Die Datei 'a.db' fehlt"
        // gives dateiFehlt with "a.db".
        if (treffer.hasMatch()) return Erkannt{Art(art), treffer.capturedTexts().mid(1)};
    }
    return std::nullopt;
}

const char* schluessel(Art art) {
    return alle[art].schluessel;
}

QString deutsch(Art art) {
    return QString::fromUtf8(alle[art].deutsch);
}

} // namespace ursachen
