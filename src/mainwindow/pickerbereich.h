#pragma once

#include "mainwindow/editorumgebung.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class Datenbestand;
class Datenansicht;
enum class Eingabe;
struct Massenauftrag;
class Nachschlagefeld;
struct Pickeransichten;
class QCheckBox;
class Textfeld;
class Zahlenfeld;
struct Wiegungsanzeige;
struct Wiegungseingaben;

// What the pickers pane asks of the window around it.
struct Pickerumgebung : Editorumgebung {
    // Where Enter goes on from the tare-use box (the list's first date).
    std::function<void()> listeBetreten;
    // The list's filter pickers follow the storage mode with the pickers.
    std::function<void()> filteransichtenZeigen;
};

// The editor's lookup fields on the weighing tab: the pickers of article, address, field,
// assignment and the three vehicles, each with its view and controller, the tare fields of the
// vehicles with their total, the tare-use and OK boxes. Each picker's view stands on its resolved
// row, which the weighing's save copies. The right button on a picker or the tare-use box writes
// its value into the weighing in hand and every marked weighing after one question.
class Pickerbereich : public QWidget {
    Q_OBJECT
public:
    Pickerbereich(Datenbestand& daten, Pickerumgebung umgebung);
    ~Pickerbereich() override;

    Nachschlagefeld* cboartikel() const { return m_cboartikel; }
    Nachschlagefeld* cboadresse() const { return m_cboadresse; }
    Nachschlagefeld* cboschlag() const { return m_cboschlag; }
    Nachschlagefeld* cbozuordnung() const { return m_cbozuordnung; }
    Nachschlagefeld* cbofahrzeug1() const { return m_cbofahrzeug1; }
    Nachschlagefeld* cbofahrzeug2() const { return m_cbofahrzeug2; }
    Nachschlagefeld* cbofahrzeug3() const { return m_cbofahrzeug3; }
    Datenansicht* datartikel() const { return m_datartikel; }
    Datenansicht* datadresse() const { return m_datadresse; }
    Datenansicht* datschlag() const { return m_datschlag; }
    Datenansicht* datzuordnung() const { return m_datzuordnung; }
    Datenansicht* datfahrzeug1() const { return m_datfahrzeug1; }
    Datenansicht* datfahrzeug2() const { return m_datfahrzeug2; }
    Datenansicht* datfahrzeug3() const { return m_datfahrzeug3; }
    Zahlenfeld* txtfahrzeuggewicht1() const { return m_txtfahrzeuggewicht1; }
    Zahlenfeld* txtfahrzeuggewicht2() const { return m_txtfahrzeuggewicht2; }
    Zahlenfeld* txtfahrzeuggewicht3() const { return m_txtfahrzeuggewicht3; }
    Textfeld* txtleergewichtsumme() const { return m_txtleergewichtsumme; }
    QCheckBox* chkleergewicht() const { return m_chkleergewicht; }
    QCheckBox* chkok() const { return m_chkok; }
    // The pickers in the order of the weighing's master keys (article, address, field,
    // assignment, vehicles), their controllers, the tare fields, and the views the save copies.
    std::array<Nachschlagefeld*, 7> felder() const;
    std::array<Nachschlagesteuerung*, 7> steuerungen() const;
    std::array<Textfeld*, 3> taren() const;
    Pickeransichten ansichten() const;
    // The controller of a picker.
    Nachschlagesteuerung* steuerung(const Nachschlagefeld* feld) const;

    // The vehicle slot 1 to 3 held when its picker was last entered or the weighing was loaded.
    int fahrzeugvorher(int slot) const;
    void fahrzeugvorherSetzen(int slot, int lnummer);

    // The pickers' part of loading the weighing into the editor, and of what its save stores.
    void laden(const Wiegungsanzeige& w);
    void eingaben(Wiegungseingaben& e) const;
    // Puts the operator's inputs of the pane back after a load of the stored weighing; the
    // others of `eingaben` are the editor's.
    void eingabenZurueck(const Wiegungsanzeige& editor, const QList<Eingabe>& eingaben);
    // The editor without a weighing: every field empty; and its fields open or read-only.
    void leeren();
    void freigeben(bool frei);
    // The leave steps of the pickers and tares in the order of the weighing's check, which stops
    // at the first refusal (eingabefehler).
    void pruefen();

    // Show the master row of the key in the picker and leave its view on it: 1 when found.
    short textanzeigeadresse(const int& lnummer);
    short TextAnzeigeAdresseRE(const int& lnummer);
    short textanzeigeartikel(const int& lnummer);
    short TextAnzeigeArtikelRE(const int& lnummer);
    short textanzeigeschlag(const int& lnummer);
    short textanzeigezuordnung(const int& lnummer);
    short textanzeigefahrzeug1(const int& lnummer);
    short textanzeigefahrzeug2(const int& lnummer);
    short textanzeigefahrzeug3(const int& lnummer);
    // The leave steps; each sets eingabefehler.
    void cboartikel_LostFocus();
    void cboadresse_LostFocus();
    void cboschlag_LostFocus();
    void cbozuordnung_LostFocus();
    void cbofahrzeug1_LostFocus();
    void cbofahrzeug2_LostFocus();
    void cbofahrzeug3_LostFocus();
    // The leaving check of a tare field, and that of the three in turn for the record check.
    void taraVerlassen(Zahlenfeld* tara);
    void taraPruefen();
    // Shows or hides the tares by the box's state.
    void chkleergewicht_Click();
    // The tare total from the three tare fields.
    void Berechnen();
    // The pickers' columns and databases for the storage mode, and their first lists.
    void pickeransichtenZeigen();
    void pickerlistenLesen();

private:
    class Kastenereignisse;
    // Goes first in the destructor: the watched boxes still get events (the focus leaving) as Qt
    // deletes them, after the pane's members are gone.
    Kastenereignisse* m_kastenereignisse = nullptr;
    void massenzuweisung(const Massenauftrag& auftrag);
    // Whether a tare field shows its value as the weighing was loaded.
    bool taraWieGeladen(const Zahlenfeld* tara) const;

    Datenbestand& daten;
    Pickerumgebung m_umgebung;
    // The window's flags, which its other checked fields share.
    short& fokuspruefung;
    short& eingabefehler;
    Nachschlagefeld* m_cboartikel = nullptr;
    Nachschlagefeld* m_cboadresse = nullptr;
    Nachschlagefeld* m_cboschlag = nullptr;
    Nachschlagefeld* m_cbozuordnung = nullptr;
    Nachschlagefeld* m_cbofahrzeug1 = nullptr;
    Nachschlagefeld* m_cbofahrzeug2 = nullptr;
    Nachschlagefeld* m_cbofahrzeug3 = nullptr;
    Datenansicht* m_datartikel = nullptr;
    Datenansicht* m_datadresse = nullptr;
    Datenansicht* m_datschlag = nullptr;
    Datenansicht* m_datzuordnung = nullptr;
    Datenansicht* m_datfahrzeug1 = nullptr;
    Datenansicht* m_datfahrzeug2 = nullptr;
    Datenansicht* m_datfahrzeug3 = nullptr;
    Zahlenfeld* m_txtfahrzeuggewicht1 = nullptr;
    Zahlenfeld* m_txtfahrzeuggewicht2 = nullptr;
    Zahlenfeld* m_txtfahrzeuggewicht3 = nullptr;
    Textfeld* m_txtleergewichtsumme = nullptr;
    QCheckBox* m_chkleergewicht = nullptr;
    QCheckBox* m_chkok = nullptr;
    int fahrzeugvorher1 = 0;
    int fahrzeugvorher2 = 0;
    int fahrzeugvorher3 = 0;
    std::vector<Nachschlagesteuerung*> m_nachschlagen;
};
