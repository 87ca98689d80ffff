/*
 * Drives a lookup combo: it loads the list to suit focus and typing, and resolves the text to a
 * row when the field is left. Gaining the focus arms the check, leaving runs it only while armed,
 * and a refusal disarms it until the focus is back. The field's tag holds the key of the row last
 * resolved or chosen, which typing alone does not change. The record set of the view is shared by
 * display and resolution, so its current row matters between the calls.
 */
#include "lookup/nachschlagesteuerung.h"

#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/zeilennamen.h"
#include "lookup/nachschlagen.h"
#include "platform/datenansicht.h"
#include "platform/rueckmeldung.h"
#include "platform/werte.h"
#include "widgets/fokusrueckkehr.h"
#include "widgets/nachschlagefeld.h"

#include <QLineEdit>
#include <cmath>
#include <utility>

Nachschlagesteuerung::Nachschlagesteuerung(Nachschlagefeld* feld, Datenansicht* ansicht,
                                           Pruefflags flags, Ausfuehrer ausfuehrer, QObject* parent)
    : QObject(parent), m_feld(feld), m_ansicht(ansicht), m_flags(flags),
      m_ausfuehrer(std::move(ausfuehrer)) {
    feld->setRowSource(ansicht);
    // Runs a handler inside the executor given to the constructor. The inner lambda holds the
    // arguments by reference, so the executor has to call it before it returns.
    const auto ereignis = [this](auto&& handler) {
        return [this, handler](auto... argumente) { m_ausfuehrer([&] { handler(argumente...); }); };
    };
    connect(feld, &Nachschlagefeld::fokusErhalten, this, ereignis([this] { fokusErhalten(); }));
    connect(feld, &Nachschlagefeld::fokusVerloren, this, ereignis([this] {
                // A combo the focus passes on its way back to a refused field is not checked.
                const QWidget* ziel = fokusrueckkehr::ziel();
                if (!ziel || ziel == m_feld) verlassen();
            }));
    connect(feld, &Nachschlagefeld::textBearbeitet, this,
            ereignis([this](const QString& text) { textBearbeitet(text); }));
    connect(feld, &Nachschlagefeld::zeileGewaehlt, this,
            ereignis([this](const QString& wert) { zeileGewaehlt(wert); }));
    // Connected without the executor: taste() reports back through the pointer, by setting the key
    // code to 0.
    connect(feld, &Nachschlagefeld::tasteGedrueckt, this, [this](int* code) { taste(code); });
    connect(feld, &Nachschlagefeld::maustaste, this, [this](Qt::MouseButton knopf) {
        if (knopf == Qt::RightButton) emit rechtsklick();
    });
    // A filter takes effect as soon as a choice is finished, without waiting for the field to be
    // left.
    connect(feld, &Nachschlagefeld::auswahlAbgeschlossen, this, ereignis([this] {
                if (m_glied.filter && m_nachVerlassen) m_nachVerlassen();
            }));
}

void Nachschlagesteuerung::setGlied(const Stammglied& glied) {
    m_glied = glied;
    m_feld->setSpalten(
        {{glied.nummernfeld, glied.nummernspalte}, {glied.namenskopf, glied.namensspalte}});
    m_feld->setBoundColumn(QStringLiteral("Lnummer"));
    m_feld->setListField(glied.anfangsfeld.isEmpty() ? glied.namensfeld : glied.anfangsfeld);
    m_feld->setMaxVisibleItems(glied.zeilen);
    // Holds its own copy of the filter flag. In a filter the number -1 stays blank, matching
    // anzeigetext(), which shows that row by its name alone; column 1 shows built-in names in the
    // user's language.
    m_feld->setZellentext([filter = glied.filter](int spalte, const QVariant& wert) {
        if (wert.isNull() || (filter && spalte == 0 && CDbl(wert) == -1)) return QString();
        return spalte == 1 ? zeilenname(CStr(wert)) : CStr(wert);
    });
}

void Nachschlagesteuerung::setFahrzeug(int* vorher,
                                       std::function<void(const QString&)> leergewicht) {
    // Only the pointer is kept, so the int must outlive this object or be replaced.
    // fokusErhalten() writes the key into it and leergewichtNachfuellen() compares with it; a null
    // pointer turns both off.
    m_vorher = vorher;
    m_leergewicht = std::move(leergewicht);
}

void Nachschlagesteuerung::setNachVerlassen(std::function<void()> nachVerlassen) {
    m_nachVerlassen = std::move(nachVerlassen);
}

short Nachschlagesteuerung::textAnzeigen(int lnummer) {
    // Only the loaded rows are searched. When the key is not among them, text, tag and state stay
    // as they were, but the record set no longer stands on its former row.
    const std::optional<QString> text = zeileZeigen(m_ansicht->recordset(), m_glied, lnummer);
    if (!text) return 0;
    m_abgelehnt = false;
    m_bearbeitet = false;
    m_unaufgeloest = false;
    m_feld->setTag(QString::number(lnummer));
    m_feld->setText(*text);
    return 1;
}

void Nachschlagesteuerung::leeren() {
    m_abgelehnt = false;
    m_bearbeitet = false;
    m_unaufgeloest = false;
    m_feld->setTag({});
    m_feld->setText({});
}

short Nachschlagesteuerung::schluesselAnzeigen(int& lnummer) {
    Datensatzgruppe& zeilen = m_ansicht->recordset();
    if (zeilen.recordCount() < 1) return 0;
    // Key 0 stands for no choice: it is replaced by the substitute or, without one, by the first
    // row's key. The caller's variable receives that key even if showing it then fails.
    if (lnummer == 0 && m_nullersatz) {
        if (const std::optional<int> ersatz = m_nullersatz()) {
            lnummer = *ersatz;
        } else {
            zeilen.moveFirst();
            lnummer = CLng(zeilen.field(QStringLiteral("lnummer")));
        }
    }
    return textAnzeigen(lnummer);
}

void Nachschlagesteuerung::fokusErhalten() {
    // A combo the focus passes on its way back to a refused field does not arm the check, so
    // that leaving it for the way back does not check it and tell a second time.
    const QWidget* ziel = fokusrueckkehr::ziel();
    if (ziel && ziel != m_feld) return;
    m_flags.fokuspruefung = 1;
    // Back after a refusal the field was never left: its list stays the one that the text was
    // refused against, so that the same text is refused again; also where the window became
    // active again only after the focus had come back.
    if (ziel == m_feld || m_abgelehnt) return;
    const std::optional<QString> abfrage = eintrittsabfrage(m_glied, m_feld->tag());
    if (!abfrage) return;
    // The key on entry, kept so that leaving can tell whether another vehicle was chosen. It is
    // taken before the new list is loaded.
    if (m_vorher) *m_vorher = int(std::nearbyint(Val(m_feld->tag())));
    m_ansicht->setRecordSource(*abfrage);
    m_ansicht->refresh();
}

void Nachschlagesteuerung::textBearbeitet(const QString& text) {
    m_abgelehnt = false;
    m_bearbeitet = true;
    m_unaufgeloest = true;
    // The field comes first because the query depends on it. A number typed in a standalone picker
    // has no type-ahead query: the list for the tag's key is used, and without a key the start-up
    // list.
    const QString feld = listenfeld(m_glied, text, m_feld->listField());
    m_feld->setListField(feld);
    // A number is looked up among the rows of the field's whole list, not among those that a
    // name typed before narrowed it to.
    const QString abfrage =
        tippabfrage(m_glied, feld, text)
            .value_or(eintrittsabfrage(m_glied, m_feld->tag()).value_or(anfangsabfrage(m_glied)));
    // The same query would bring the same list, so it is not loaded again at every keystroke and
    // the record set keeps its place.
    if (abfrage == m_ansicht->recordSource()) return;
    m_ansicht->setRecordSource(abfrage);
    m_ansicht->refresh();
}

void Nachschlagesteuerung::eingabeZurueck(const QString& text, bool abgelehnt) {
    m_feld->setText(text);
    textBearbeitet(text);
    // Set after textBearbeitet(), which clears it. With it set, a returning focus keeps the list
    // that the text was refused against.
    m_abgelehnt = abgelehnt;
    // As the refusal left it: typing replaces the refused text.
    if (abgelehnt) m_feld->lineEdit()->selectAll();
}

void Nachschlagesteuerung::zeileGewaehlt(const QString& gebundenerWert) {
    m_feld->setTag(gebundenerWert);
    // The tag is set beforehand, so the chosen key stays even when its row is not among the loaded
    // ones.
    textAnzeigen(gebundenerWert.toInt());
    // Set after textAnzeigen(), which clears both. A chosen row thus counts as an edit, and
    // leaving the field resolves it and can refill the tare.
    m_bearbeitet = true;
    m_unaufgeloest = true;
}

void Nachschlagesteuerung::taste(int* taste) {
    if ((*taste != Qt::Key_Return && *taste != Qt::Key_Enter) || sprache.entertaste != 1) return;
    // m_weiter is an object name looked up in the field's own window. When it is empty or names no
    // widget there, the key keeps its normal effect.
    QWidget* weiter =
        m_weiter.isEmpty() ? nullptr : m_feld->window()->findChild<QWidget*>(m_weiter);
    if (!weiter) return;
    weiter->setFocus(Qt::TabFocusReason);
    *taste = 0;
}

bool Nachschlagesteuerung::aufloesenUndZeigen() {
    const std::optional<Treffer> treffer =
        aufloesen(m_ansicht->recordset(), m_glied, m_feld->text());
    if (!treffer) return false;
    m_abgelehnt = false;
    // m_bearbeitet is left as it is: the text now has its row, but it still counts as edited, and
    // the next leaving checks it again.
    m_unaufgeloest = false;
    m_feld->setTag(treffer->tag);
    // A row without a display text keeps what was typed, though the tag already holds its key.
    if (treffer->text) m_feld->setText(*treffer->text);
    return true;
}

void Nachschlagesteuerung::ablehnen() {
    // Stays set until the next armed leaving clears it, so other code sharing the flags can see
    // the refusal.
    m_flags.eingabefehler = 1;
    m_abgelehnt = true;
    // Disarmed before the message, so that the focus moves of the box and of the return do not
    // check the field a second time.
    m_flags.fokuspruefung = 0;
    const QString& form = m_glied.meldungsform;
    fokusrueckkehr::ablehnen(
        m_feld,
        [&] {
            rueckmeldung::frage(textladen(form, m_glied.meldung, QStringLiteral("1")) +
                                    QStringLiteral("\n\n") +
                                    textladen(form, m_glied.meldung, QStringLiteral("2")),
                                meldung::OkOnly | meldung::Critical, sprache.titeleingabefehler);
        },
        // Back in the field, its next leaving is checked again and typing replaces the refused
        // text.
        [feld = m_feld, flags = m_flags] {
            // Field and flags are captured by value, so this can run after ablehnen() has
            // returned; the field must still exist then.
            flags.fokuspruefung = 1;
            feld->lineEdit()->selectAll();
        });
}

void Nachschlagesteuerung::verlassen() {
    // Read once at the start, because a refusal further down changes the flag.
    const bool scharf = m_flags.fokuspruefung == 1;
    if (scharf) {
        m_flags.eingabefehler = 0;
        if (m_bearbeitet || !m_unberuehrtBleibt) {
            // The stored row is tried before the search, which would take the first fitting row:
            // of two rows numbered 7, the stored second one would otherwise give way to the first.
            if (zeigtGespeicherteZeile() || aufloesenUndZeigen()) {
                leergewichtNachfuellen();
            } else if (m_bearbeitet || !m_gespeichertesBleibt) {
                ablehnen();
                // After a refusal the check stays disarmed until the focus is back, and
                // m_nachVerlassen does not run.
                return;
            } else {
                // An untouched text whose row is no longer found is accepted without a message.
                // The record set is put past its last row, so that no unrelated row passes for the
                // one shown.
                Datensatzgruppe& zeilen = m_ansicht->recordset();
                if (!zeilen.leer()) {
                    zeilen.moveLast();
                    zeilen.moveNext();
                }
            }
        }
    }
    // A leaving that was not armed arms the next one only for members that ask for it.
    if (scharf || m_glied.wiederScharf) m_flags.fokuspruefung = 1;
    if (m_nachVerlassen) m_nachVerlassen();
}

bool Nachschlagesteuerung::zeigtGespeicherteZeile() const {
    if (m_bearbeitet || m_abgelehnt || !m_gespeichertesBleibt || m_feld->tag().isEmpty())
        return false;
    const Datensatzgruppe& zeilen = m_ansicht->recordset();
    if (!zeilen.hatAktuelleZeile()) return false;
    // Key and text must both match: the key alone would miss a text that differs from the row, the
    // text alone could belong to another row with the same number and name.
    const QVariant schluessel = zeilen.field(QStringLiteral("lnummer"));
    return !istNull(schluessel) && QString::number(CLng(schluessel)) == m_feld->tag() &&
           m_feld->text() == anzeigetext(m_glied, zeilen);
}

void Nachschlagesteuerung::leergewichtNachfuellen() {
    // The same key as on entry leaves the tare alone, so a value entered by hand is not
    // overwritten by merely passing through the field.
    if (!m_vorher || !m_leergewicht || int(std::nearbyint(Val(m_feld->tag()))) == *m_vorher) return;
    // Reads the current row, so it may run only after the row has been resolved or recognised as
    // the stored one. A Null weight counts as 0.
    const QVariant eigengewicht = m_ansicht->recordset().field(QStringLiteral("Eigengewicht"));
    m_leergewicht(
        Format(istNull(eigengewicht) ? 0.0 : CDbl(eigengewicht), QStringLiteral("###,##0")));
}

bool Nachschlagesteuerung::aufloesenZumSchreiben() {
    // Resolves whether or not the check is armed or the text was edited. On false the operator has
    // already been told, and the caller need not report it again.
    if (!aufloesenUndZeigen()) {
        ablehnen();
        return false;
    }
    leergewichtNachfuellen();
    return true;
}

#include "moc_nachschlagesteuerung.cpp"
