#pragma once

#include "lookup/nachschlagesteuerung.h"
#include "records/wiegungladen.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Datenbestand;
class Fehler;
enum class Eingabe;
class Feuchtebereich;
class Nachschlagefeld;
class Pickerbereich;
class QPushButton;
class Sperrwarten;
class Textfeld;
struct Wiegungseingaben;

// The weighing editor: the list's current weighing in the editor's own fields (number, date,
// time, total, the direction button and the remark), in the pickers and in the moisture pane,
// checked and saved into its row before the list leaves it. Every way out of the editor passes
// its gate (`editorVerlassen`). A write to the weighing shown, by whatever writer, shows in the
// editor; where it contradicts the operator's typing he is asked first. The right button on the
// direction button or the remark hands the value to every selected weighing after one question.
class Editorbereich : public QWidget {
    Q_OBJECT
public:
    // What the editor asks of the window around it.
    struct Umgebung {
        // The flags of the window's checked inputs, which the editor's fields share.
        Pruefflags flags;
        // The information line.
        std::function<void(const QString& text)> info;
        // The current and the other selected weighings, for a value handed to all of them.
        std::function<QList<qint32>()> auswahl;
        // The weighing shown has changed (its number; empty when the editor shows none): the
        // presets' caption, the pictures and the sum line follow.
        std::function<void(const QString& nummer)> gezeigt;
        // The axles of the weighing shown.
        std::function<void()> achsenZeigen;
        // A write to a table of the weighings' file, by whatever writer, after the editor has
        // taken it in: the axles and the list follow.
        std::function<void(const QString& tabelle)> geschrieben;
        // True once a backup, restore or import has begun: nothing is checked, saved or loaded
        // from the views it points elsewhere or writes into.
        const bool& sicherunglaeuft;
    };

    Editorbereich(Datenbestand& daten, Pickerbereich& picker, Feuchtebereich& feuchte,
                  Umgebung umgebung, QWidget* parent = nullptr);
    ~Editorbereich() override;

    Textfeld* txtnummer() const { return m_txtnummer; }
    Textfeld* txtdatum() const { return m_txtdatum; }
    Textfeld* txtzeit() const { return m_txtzeit; }
    Textfeld* txtgewicht1() const { return m_txtgewicht1; }
    QPushButton* cmdrichtung() const { return m_cmdrichtung; }
    Textfeld* txtanmerkung() const { return m_txtanmerkung; }
    // The direction button's key: "links" or "rechts".
    const QString& richtung() const { return m_richtung; }

    // Fills the editor from the list's current row.
    void ladenwiegungen();
    // The weighing as the editor last loaded it; null while it holds none.
    const Wiegungsanzeige* geladeneWiegung() const;
    // The gate of every way out of the editor (a printout, another mode, another row, the end,
    // the close box): the editor's checks and its save. True when the way may go on now; false
    // when a check refused an entry (its message told), the save failed, or the save waits for
    // another program's lock: the way is then held, and `danach` takes it once the save went
    // through (nothing of it when the operator gives the wait up).
    bool editorVerlassen(std::function<void()> danach);
    // A way out that the list refused while the save waits: it goes on once the save went
    // through.
    void wegHalten(std::function<void()> danach);
    // A save of the editor waits for another program's lock (a notice over the window).
    bool speichernWartet() const;
    // Writes the editor into the list's current row; false when it could not be stored. Nothing
    // is written into a row the editor has not loaded; the moisture values as loaded unless the
    // operator changed one.
    bool speichernwiegungen();
    // A mass write of `anzahl` weighings that met another program's lock, none of them written:
    // all are written once the file is free, or none when the operator gives the wait up.
    void massenschreibenWarten(const QString& datei, int anzahl, std::function<bool()> schreiben);
    // A write of the window that met another program's lock waits beside it, on the one notice
    // that the editor's own writes wait on: the info line, the event log and the notice say so,
    // with the texts of the control `texte` (info, durch, aufgegeben; %1 `was`, %2 the file);
    // `danach` runs once the wait ends: true after the write went through.
    void sperreAbwarten(const QString& datei, const char* texte, const QString& was,
                        std::function<bool()> schreiben, std::function<void(bool)> danach);

private:
    class Ereignisse;
    // Goes first in the destructor: the watched controls still get events (the focus leaving)
    // as Qt deletes them, after the pane's members are gone.
    Ereignisse* m_ereignisse = nullptr;
    struct Neuladefrage;
    // The editor's lookup field that the operator has typed into and that neither its leaving
    // nor the gate's check has resolved yet, its text, and
    // its place among the weighing's master keys (article, address, field, assignment, vehicles).
    struct Getippt {
        Nachschlagefeld* feld;
        QString text;
        int platz;
        bool abgelehnt; // refused, and not mended since
    };

    void felderEinrichten();
    void datwiegungen_Reposition();
    // Loads the list's current row, or leaves it when it was deleted elsewhere.
    void wiegungBetreten();
    // The list's current row cannot be read (a damaged page of the file): told once, as the list
    // tells it, with the file and the cause; the editor shows no weighing, so that nothing is
    // saved over the row, and the info line says why.
    void unlesbarZeigen(const Fehler& fehler);
    // Before the list leaves its row: the checks, then the save; a failed check or save
    // cancels the move (aktion 0), so that the edits stay.
    void datwiegungen_Validate(int& aktion);
    void kontrollierenwiegungen();
    Wiegungseingaben editoreingaben() const;
    void wiegungGeschrieben(const QString& tabelle, const QList<qint64>& schluessel);
    // Holds the editor against the stored weighing; when the operator typed where it was written,
    // asks him whether to show the stored one: waiting for the answer (warten, his own way out)
    // or after the notice has returned.
    void wiegungNachfuehren(bool warten);
    // The answer applies to the weighing as it was asked about; changed or gone since, it takes
    // nothing and the line says so.
    void neuladefrageBeantwortet(const Neuladefrage& frage, bool behalten, bool warten);
    // Loads the stored weighing, with the operator's values over it when he keeps them.
    void neuladen(const Neuladefrage& frage, bool behalten);
    std::optional<Getippt> getipptesNachschlagefeld() const;
    // Whether the lookup field holds the operator's entry, unresolved: typed in and not left, or
    // refused and not mended since.
    bool nachschlagefeldGetippt(const Nachschlagefeld* feld) const;
    // The weighing shown was deleted by another program: the list goes on to the next weighing,
    // else the one before, which the editor loads; an empty list empties the editor. The info
    // line names the weighing gone.
    void geloeschteWiegungVerlassen();
    // The list leaves a row deleted elsewhere for the next one, else the one before.
    void geloeschteZeileVerlassen();
    // The editor shows no weighing, and takes no typing until it loads one.
    void editorLeeren();
    // Whether the editor's inputs take typing and clicks: only while it shows a weighing.
    void editorFreigeben(bool frei);
    // The weighing as the editor's fields and pickers now hold it.
    Wiegungsanzeige editorstand() const;
    // Puts the operator's values back into the fields after a load of the stored weighing.
    void eingabenZurueck(const Wiegungsanzeige& editor, const QList<Eingabe>& eingaben);
    void wiegungsspeicherVerbinden();
    bool editorZeigtAktuelleZeile() const;
    void richtungZeigen();
    // The direction button turns on a click; the right button on it or on the remark hands the
    // value to every selected weighing after one question.
    void cmdrichtung_Click();
    void mehrfachFragen(const char* text1, const char* text2, const QString& spalte,
                        const std::function<QVariant()>& wert);
    // The save that met another program's lock waits beside the window, and the way out that
    // asked for it is held until it went through.
    void speichernWarten();

    Datenbestand& daten;
    Pickerbereich& m_picker;
    Feuchtebereich& m_feuchte;
    const Umgebung m_umgebung;

    Textfeld* m_txtnummer = nullptr;
    Textfeld* m_txtdatum = nullptr;
    Textfeld* m_txtzeit = nullptr;
    Textfeld* m_txtgewicht1 = nullptr;
    QPushButton* m_cmdrichtung = nullptr;
    // The arrow the direction button shows.
    bool m_pfeilNachLinks = true;
    Textfeld* m_txtanmerkung = nullptr;
    QString m_richtung = QStringLiteral("links");

    Wiegungsanzeige m_wiegung; // the weighing as last loaded
    // The key of the weighing the editor shows, once its load has run through; the editor's
    // fields are saved into that row only.
    std::optional<qint32> m_geladeneWiegung;
    QMetaObject::Connection m_wiegungsaenderungen;
    QString m_wiegungsdatei;       // the file whose writes the editor hears of
    bool m_neuladenFragen = false; // the question before a reload is open (till it is answered)
    // A write to the weighing shown came while a refusal was under way: taken in after it.
    bool m_nachDerAblehnung = false;
    // Made on the first wait, over the window the editor then stands in.
    Sperrwarten* m_speicherwarten = nullptr;
    std::function<void()> m_nachDemSpeichern;
    bool m_wegGesucht = false; // the save waits, the way it holds is not yet given
};
