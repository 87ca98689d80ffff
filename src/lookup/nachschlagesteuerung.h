#pragma once

#include "lookup/stammglied.h"

#include <QObject>
#include <functional>
#include <optional>

class Datenansicht;
class Nachschlagefeld;
#include <QWidget>

// The validation flags that a window's checked inputs share: 1 in fokuspruefung arms the next
// leave step; eingabefehler is 1 when the last check refused its input.
struct Pruefflags {
    short& fokuspruefung;
    short& eingabefehler;
};

// Drives one lookup combo of a member: the list's queries on entering and typing, the row chosen,
// Enter, and the leave step that resolves the text to one row of the list or refuses it with a
// message and sends the focus back. The resolved row stays the current row of the view, which
// the weighing's save and the mass assignment copy.
class Nachschlagesteuerung : public QObject {
    Q_OBJECT
public:
    // Runs a handler for an event of the combo; the window's runner reports the errors that
    // reach it.
    using Ausfuehrer = std::function<void(const std::function<void()>&)>;

    Nachschlagesteuerung(Nachschlagefeld* feld, Datenansicht* ansicht, Pruefflags flags,
                         Ausfuehrer ausfuehrer, QObject* parent = nullptr);

    // The member the combo serves: its columns, list field and dropped rows.
    void setGlied(const Stammglied& glied);
    const Stammglied& glied() const { return m_glied; }
    Nachschlagefeld* feld() const { return m_feld; }
    Datenansicht* ansicht() const { return m_ansicht; }
    // The control of the combo's window, by name, that Enter moves the focus to while the Enter
    // key moves on; Enter stays the combo's own while the window holds no such control.
    void setWeiter(const QString& steuerelement) { m_weiter = steuerelement; }
    // A vehicle slot: the key held on entering, and the tare field that a changed vehicle
    // refills with its own weight.
    void setFahrzeug(int* vorher, std::function<void(const QString&)> leergewicht);
    // Runs after each leave step that did not refuse, and after a row was chosen from a
    // filter's list: the weighings list follows the filter.
    void setNachVerlassen(std::function<void()> nachVerlassen);
    // A field that shows a stored value: while the operator has not typed into it or chosen a
    // row since the program showed its value, its leave step takes it as it is, neither
    // resolving nor refusing it, so that a stored row made inactive or deleted since is kept.
    void setUnberuehrtBleibt(bool bleibt) { m_unberuehrtBleibt = bleibt; }
    // A field that shows a record's stored row: while the operator has not typed into it or
    // chosen a row, a text that resolves to no row (the row deleted or made inactive since, or
    // none stored) is kept, not refused, and the view stands on no row, so that a save leaves
    // the stored key as it is.
    void setGespeichertesBleibt(bool bleibt) { m_gespeichertesBleibt = bleibt; }
    // Whether the operator typed into the field or chose a row since the program last showed a
    // row in it or emptied it.
    bool bearbeitet() const { return m_bearbeitet; }
    // Whether the field's text is the operator's entry that no leave step or check has resolved
    // to a row yet: typed or chosen since the field last showed a row.
    bool unaufgeloest() const { return m_unaufgeloest; }
    // Whether the field's text was refused and has not been changed since: the operator's entry
    // still, which he mends or drops, though the focus may have gone to the refusal's message.
    bool abgelehnt() const { return m_abgelehnt; }
    // Empties the field as the program shows no row: no text, no key, nothing typed.
    void leeren();

    // Shows the row of the key among the view's rows and leaves the view on it: 1 when found,
    // else 0 and the combo unchanged. A row shown counts as nothing typed.
    short textAnzeigen(int lnummer);
    // The presets' rule for a key of 0, which means none chosen: it stands for the key that the
    // rule gives (a default row of the linked database), or for the view's first row where the
    // rule gives none.
    using Nullersatz = std::function<std::optional<int>()>;
    void setNullersatz(Nullersatz ersatz) { m_nullersatz = std::move(ersatz); }
    // As textAnzeigen; with the rule set, a key of 0 on a view with rows is replaced first and
    // the caller's key follows it.
    short schluesselAnzeigen(int& lnummer);
    // The leave step; the weighing's check calls it too and then reads eingabefehler.
    void verlassen();
    // Resolves the text as a leave step would, a changed vehicle refilling its tare, for a write
    // that needs the row now; false after the refusal message.
    bool aufloesenZumSchreiben();

    // Puts the operator's entry back after a load showed the stored row: typed as before, and
    // still refused where it was.
    void eingabeZurueck(const QString& text, bool abgelehnt);

    void fokusErhalten();
    void textBearbeitet(const QString& text);
    void zeileGewaehlt(const QString& gebundenerWert);
    void taste(int* taste);

signals:
    void rechtsklick();

private:
    bool aufloesenUndZeigen();
    // The field shows its stored row, untouched, and the view stands on that row: what a resolve
    // would find, without a walk over the list's rows at each row change of the weighings. A
    // name that two rows share keeps the row shown, not the first row of that name.
    bool zeigtGespeicherteZeile() const;
    void ablehnen();
    // A vehicle other than the one held on entering puts its own weight into the tare field.
    void leergewichtNachfuellen();

    Nachschlagefeld* m_feld;
    Datenansicht* m_ansicht;
    Pruefflags m_flags;
    Ausfuehrer m_ausfuehrer;
    Stammglied m_glied;
    QString m_weiter;
    // The text was refused and has not been changed since: its list stays the one it was refused
    // against.
    bool m_abgelehnt = false;
    int* m_vorher = nullptr;
    std::function<void(const QString&)> m_leergewicht;
    std::function<void()> m_nachVerlassen;
    Nullersatz m_nullersatz;
    bool m_unberuehrtBleibt = false;
    bool m_gespeichertesBleibt = false;
    bool m_bearbeitet = false;
    bool m_unaufgeloest = false;
};
