#pragma once

#include "lookup/nachschlagesteuerung.h"
#include "records/wiegungssummen.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Datenansicht;
class Datenbestand;
class Datengitter;
class Datumsfeld;
class Nachschlagefeld;
class QCheckBox;
class QPushButton;

// The weighings list of the main window: the filter area (this widget: the date range, the
// direction boxes with their picture buttons and the six list filters), the grid with its
// columns, sort order and sum line (its own widget, which the window places), and the list's
// query built from both (wiegungsliste.cpp, filterbereich.cpp, filteranzeige.cpp,
// wiegungsgitter.cpp, summenzeile.cpp).
class Listenbereich : public QWidget {
    Q_OBJECT
public:
    // What the list needs of the rest of the window.
    struct Umgebung {
        // 1 while the list may not be read (the window's lock, shared with the scale watchdog).
        short& anzeigesperre;
        // True once a backup, restore or import has begun: the list takes in no other program's
        // weighings.
        const bool& sicherunglaeuft;
        // The input checks' flags, which the filter fields share with the window's other fields.
        Pruefflags pruefflags;
        // A reading held by the editor's gate while its save waits for another program's lock:
        // `danach` runs once the save went through.
        std::function<void(std::function<void()>)> wegHalten;
        // A double click or Enter on the grid: on to the editor.
        std::function<void()> zumEditor;
        // The key of the weighing under way, which joins the list at its close-out; 0 without one.
        std::function<qint64()> offeneWiegung;
    };

    Listenbereich(Datenbestand& daten, Umgebung umgebung, QWidget* parent = nullptr);
    ~Listenbereich() override;

    // The controls, for the window's layout, its modes' enabling, focus moves and tests.
    Datengitter* grdwiegungen() const { return m_grdwiegungen; }
    Datumsfeld* txtdatumvon() const { return m_txtdatumvon; }
    Datumsfeld* txtdatumbis() const { return m_txtdatumbis; }
    QCheckBox* chklinks() const { return m_chklinks; }
    QCheckBox* chkrechts() const { return m_chkrechts; }
    QPushButton* cmdlinks() const { return m_cmdlinks; }
    QPushButton* cmdrechts() const { return m_cmdrechts; }
    Nachschlagefeld* cbofilterartikel() const { return m_cbofilterartikel; }
    Nachschlagefeld* cbofilteradresse() const { return m_cbofilteradresse; }
    Nachschlagefeld* cbofilterschlag() const { return m_cbofilterschlag; }
    Nachschlagefeld* cboFZuordnung() const { return m_cboFZuordnung; }
    Nachschlagefeld* cboFFahrzeug1() const { return m_cboFFahrzeug1; }
    Nachschlagefeld* cboFFahrzeug2() const { return m_cboFFahrzeug2; }
    Datenansicht* datfilterartikel() const { return m_datfilterartikel; }
    Datenansicht* datfilteradresse() const { return m_datfilteradresse; }
    Datenansicht* datfilterschlag() const { return m_datfilterschlag; }
    Datenansicht* datFZuordnung() const { return m_datFZuordnung; }
    Datenansicht* datFFahrzeug1() const { return m_datFFahrzeug1; }
    Datenansicht* datFFahrzeug2() const { return m_datFFahrzeug2; }
    // The controller of a list filter; null for another field.
    Nachschlagesteuerung* steuerung(const Nachschlagefeld* feld) const;

    // The condition of the list's query, without "where", which the sum line sums over; set
    // from outside only where the list was read by hand.
    QString filterbedingung() const { return m_filterbedingung; }
    void filterbedingungSetzen(const QString& bedingung) { m_filterbedingung = bedingung; }
    // The ORDER BY list of the list's query, which its next reading takes.
    QString sortierung() const { return m_sortierung; }
    void sortierungSetzen(const QString& sortierung) { m_sortierung = sortierung; }
    // The weighing the list's next reading stands on; 0: the current one.
    void naechsteWiegungSetzen(qint32 lnummer) { m_naechsteWiegung = lnummer; }

    // What the filter area holds: the date range, the direction boxes and each list filter's
    // text and key.
    struct Filterstand {
        int von = 0;
        int bis = 0;
        bool links = true;
        bool rechts = true;
        std::array<std::pair<QString, QString>, 6> filter;
    };
    Filterstand filterstand() const;
    // Puts the filter area back to a state, without reading the list.
    void filterstandSetzen(const Filterstand& stand);

    // Rebuilds the list's query from the filter area and the sort order and reads it anew; false
    // when the weighing in the editor may not be left (its check told the operator why) and the
    // list stays as it was.
    bool anzeigewiegungen();
    // Resets the filter area (dates, both directions, every filter on "alle"); no reload.
    void filteralle();
    // The list filters offer the master rows of the database that holds the weighings, whose
    // keys the weighings carry.
    void filterdatenbankZuweisen();
    // The list filters' columns for the storage mode, their views emptied.
    void filteransichtenZeigen();
    // Show the master row with the key in the filter combo: 1 when found, 0 otherwise.
    short textanzeigefilterartikel(const int& lnummer);
    short textanzeigefilteradresse(const int& lnummer);
    short textanzeigefilterschlag(const int& lnummer);
    short TextAnzeigeFilterZuordnung(const int& lnummer);
    short TextAnzeigeFilterFahrzeug1(const int& lnummer);
    short TextAnzeigeFilterFahrzeug2(const int& lnummer);
    // The grid: a header click sorts by its column (stored for the user), a double click or Enter
    // goes to the editor.
    void grdwiegungen_HeadClick(int spalte);
    void grdwiegungen_DblClick();
    // The grid's layout in the program folder, loaded at the start and saved at the end.
    void gitterlayoutLaden();
    void gitterlayoutSpeichern();
    // Sums and means of the listed weighings in the grid's footers.
    void SummenZeileWiegungen();
    // The count of the weighings of the condition when the sum line has it at hand; -1 otherwise.
    int gezaehlteWiegungen(const QString& bedingung);
    // Weighings another program added since the list was read join it, as the sum line counts
    // them.
    void fremdeWiegungenAufnehmen(const QString& tabelle);

private:
    // Focus and Enter of the filter area's fields and of the grid.
    class Filterereignisse;
    class Gitterereignisse;
    // Go first in the destructor: the watched controls still get events (the focus leaving) as
    // Qt deletes them, after the pane's members are gone. Held as QObject: their classes are
    // complete only where they are set up.
    QObject* m_filterereignisse = nullptr;
    QObject* m_gitterereignisse = nullptr;

    void filterbereichEinrichten();
    void wiegungsgitterEinrichten();
    void filtersteuerungEinrichten();
    // Widens the list's columns, also after a stored layout, so that their headings, six-digit
    // numbers and the sum line's sums show whole in the list's font.
    void spaltenbreitenSichern();
    void chklinks_Click();
    void chkrechts_Click();
    void cmdlinks_Click();
    void cmdrechts_Click();
    void txtdatumvon_LostFocus();
    void txtdatumbis_LostFocus();
    void datumVerlassen();
    void richtungSetzen(QCheckBox* kasten, bool wert);
    void richtungGeklickt(QCheckBox* andere);
    template <class Ausfuehren> void listeLesen(const QString& bedingung, Ausfuehren&& ausfuehren);
    void aufAlleZurueckfallen(const char* textschluessel);
    void summenAngekommen();

    Datenbestand& m_daten;
    Umgebung m_umgebung;
    Datengitter* m_grdwiegungen = nullptr;
    Datumsfeld* m_txtdatumvon = nullptr;
    Datumsfeld* m_txtdatumbis = nullptr;
    QCheckBox* m_chklinks = nullptr;
    QCheckBox* m_chkrechts = nullptr;
    QPushButton* m_cmdlinks = nullptr;
    QPushButton* m_cmdrechts = nullptr;
    Nachschlagefeld* m_cbofilterartikel = nullptr;
    Nachschlagefeld* m_cbofilteradresse = nullptr;
    Nachschlagefeld* m_cbofilterschlag = nullptr;
    Nachschlagefeld* m_cboFZuordnung = nullptr;
    Nachschlagefeld* m_cboFFahrzeug1 = nullptr;
    Nachschlagefeld* m_cboFFahrzeug2 = nullptr;
    Datenansicht* m_datfilterartikel = nullptr;
    Datenansicht* m_datfilteradresse = nullptr;
    Datenansicht* m_datfilterschlag = nullptr;
    Datenansicht* m_datFZuordnung = nullptr;
    Datenansicht* m_datFFahrzeug1 = nullptr;
    Datenansicht* m_datFFahrzeug2 = nullptr;
    std::vector<Nachschlagesteuerung*> m_nachschlagen;
    QString m_filterbedingung;
    QString m_sortierung;
    qint32 m_naechsteWiegung = 0;
    Wiegungssummen m_summen;      // of the list's condition
    qint64 m_hoechsteWiegung = 0; // the highest weighing key when the list was last read
    // The filter area as the list was last read with it.
    std::optional<Filterstand> m_gelesenerFilter;
};
