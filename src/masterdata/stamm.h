#pragma once

#include "masterdata/seitenliste.h"
#include "masterdata/seitenzusatz.h"
#include "masterdata/stammdatensatz.h"

#include "widgets/dialogfenster.h"
#include "widgets/listenwahl.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class Datenansicht;
class Datengitter;
class Infozeile;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class Sperrwarten;

// The master-data window: one page per master table of the main database, each with its list
// (the grid's filter row for number and name, the active/inactive/all combo, a header click to
// sort),
// unbound edit fields for the current record, and New, Copy, Delete, OK and Close. Moving to
// another record checks and saves the one left; a refused check or save keeps the list on it.
class Stamm : public Dialogfenster {
    Q_OBJECT
public:
    // The window's modes.
    enum Modus : short { Quiet = 0, Loeschen = 2, Blaettern = 3, Neu = 4, Kopie = 5 };

    explicit Stamm(QWidget* parent = nullptr);
    ~Stamm() override;

    // Queries every page and shows the window modally through the dialog service.
    void zeigen();

    short bearbeitungsmodus = Blaettern;
    // Set once Close has started to unload the window, so that a further Close does nothing;
    // cleared when an edit field gets the focus.
    bool schliessensperre = false;
    // Set once an Esc has been taken over, so that a further Esc is left to the focused control;
    // cleared when an edit field gets the focus.
    bool escaktiv = false;
    // Cleared by a rejection, so that the check the returning focus sets off is skipped once;
    // set again when an edit field gets the focus.
    bool pruefungaktiv = true;
    bool eingabeungueltig = false;  // the last check that ran rejected its field
    bool speichernergebnis = false; // the last save that ran failed

    QTabWidget* tabstammdaten = nullptr;
    QPushButton* cmdneu = nullptr;
    QPushButton* cmdkopieren = nullptr;
    QPushButton* cmdlöschen = nullptr;
    QPushButton* cmdok = nullptr;
    QPushButton* cmdschliessen = nullptr;
    // The scratch view of the numbering and the reference check, and the settings row that a new
    // transmitter takes its defaults from; both on the main database in either storage mode.
    Datenansicht* datTemp = nullptr;
    Datenansicht* datEinstellungen = nullptr;

    struct Seite {
        explicit Seite(const Stammseite& beschreibung) : satz(beschreibung) {}
        Stammdatensatz satz;
        Datenansicht* ansicht = nullptr;
        Datengitter* gitter = nullptr;
        QLineEdit* nummerfilter = nullptr;
        QLineEdit* namensfilter = nullptr;
        QComboBox* filter = nullptr;
        std::optional<Listenwahl> listenwahl; // of the filter combo
        QPushButton* mehr = nullptr;          // "...", enabled with the filter combo
        // Beside the filter: what happened to the page's record without the operator's doing.
        Infozeile* info = nullptr;
        QCheckBox* aktiv = nullptr;
        QHash<QString, QLineEdit*> texte; // by column
        QHash<QString, int> breite;       // characters each text column holds, by column
        QPlainTextEdit* anmerkung = nullptr;
        QTabWidget* reiter = nullptr; // "Allgemeine Daten" and "Anmerkung"
        QFormLayout* feldliste = nullptr;
        std::unique_ptr<Seitenzusatz> zusatz; // fields another part of the program owns
        QString bedingung;
        QString sortspalte = QStringLiteral("Nummer");
        bool geaendert = false; // an edit field had the focus since the last save
        Feldtexte geladen;      // the record's texts as the last load showed them
        int altnummer = 0;      // the number as loaded
        // The last save of the record browsed failed: Esc and Abbrechen drop its input.
        bool fehlgespeichert = false;
        bool datensperre = false; // the save is writing: the view's notifications stand still
        // The highest row key when the list was read: rows above it are new to it.
        qint64 hoechsteZeile = 0;

        // The record's check box, remark, text and number fields.
        bool istEingabefeld(const QObject* objekt) const;
    };
    Seite& seite(int index) { return *m_seiten.at(index); }
    // Adds fields that another part of the program owns to a page.
    void zusatzSetzen(int index, std::unique_ptr<Seitenzusatz> zusatz);

    // The page operations, for the page shown or the one given.
    void anzeige(int index);
    // Enables the page's fields, Delete and Copy when its list holds a record, or when forced.
    void aktivieren(int index, bool zwang);
    // The buttons, the page's filter controls and list, and the tabs for the mode: browse (0, 3)
    // or editing a new or copied record.
    void funktionen(int index);
    // The browse caption of the page shown.
    void überschrift();
    // The current record into the page's fields.
    void laden(int index);
    // The page's field checks in their order; false at the first refusal, which was told.
    bool kontrollieren(int index);
    // Writes the fields into the current record, or a new one while editing one, when the page
    // was touched; false when the write failed, which was told.
    bool speichern(int index);
    // Whether the record browsed holds input of the user's: a field differs from what the load
    // showed.
    bool eingabeVorhanden(int index);
    // Whether the record browsed may be left: unchanged, or checked and saved. A refusal or a
    // failed save has been told.
    bool satzVerlassen(int index, int aktion);
    // Whether the field that has the focus may be left: it is checked as any way out checks it,
    // and a refusal under way is not told twice.
    bool fokusfeldVerlassen();
    // The new record's defaults into the page's fields, and the number proposed for it.
    void neu(int index);
    void neueNummer(int index);
    // Deletes the record shown after asking, unless its number is 0 or a weighing uses it; under
    // another program's lock it waits beside the window and deletes once the file is free (true
    // while it waits).
    bool löschen(int index);
    // The page families under their own names, each member the one routine above for its page.
    void anzeigeFahrzeuge() { anzeige(seite::fahrzeuge); }
    void anzeigeArtikel() { anzeige(seite::artikel); }
    void anzeigeAdressen() { anzeige(seite::adressen); }
    void anzeigeSchläge() { anzeige(seite::schlaege); }
    void anzeigeZuordnungen() { anzeige(seite::zuordnungen); }
    void anzeigesender() { anzeige(seite::sender); }
    void ladenFahrzeuge() { laden(seite::fahrzeuge); }
    void ladenArtikel() { laden(seite::artikel); }
    void ladenAdressen() { laden(seite::adressen); }
    void ladenSchläge() { laden(seite::schlaege); }
    void ladenZuordnungen() { laden(seite::zuordnungen); }
    void ladensender() { laden(seite::sender); }
    void kontrollierenFahrzeuge() { kontrollieren(seite::fahrzeuge); }
    void kontrollierenArtikel() { kontrollieren(seite::artikel); }
    void kontrollierenAdressen() { kontrollieren(seite::adressen); }
    void kontrollierenSchläge() { kontrollieren(seite::schlaege); }
    void kontrollierenZuordnungen() { kontrollieren(seite::zuordnungen); }
    void kontrollierensender() { kontrollieren(seite::sender); }
    void speichernFahrzeuge() { speichern(seite::fahrzeuge); }
    void speichernArtikel() { speichern(seite::artikel); }
    void speichernAdressen() { speichern(seite::adressen); }
    void speichernSchläge() { speichern(seite::schlaege); }
    void speichernZuordnungen() { speichern(seite::zuordnungen); }
    void speichernsender() { speichern(seite::sender); }
    void neuFahrzeuge() { neu(seite::fahrzeuge); }
    void neuArtikel() { neu(seite::artikel); }
    void neuAdressen() { neu(seite::adressen); }
    void neuSchläge() { neu(seite::schlaege); }
    void neuZuordnungen() { neu(seite::zuordnungen); }
    void neusender() { neu(seite::sender); }
    void löschenFahrzeuge() { löschen(seite::fahrzeuge); }
    void löschenArtikel() { löschen(seite::artikel); }
    void löschenAdressen() { löschen(seite::adressen); }
    void löschenSchläge() { löschen(seite::schlaege); }
    void löschenZuordnungen() { löschen(seite::zuordnungen); }
    void löschensender() { löschen(seite::sender); }
    void funktionenFahrzeuge() { funktionen(seite::fahrzeuge); }
    void funktionenArtikel() { funktionen(seite::artikel); }
    void funktionenAdressen() { funktionen(seite::adressen); }
    void funktionenSchläge() { funktionen(seite::schlaege); }
    void funktionenZuordnungen() { funktionen(seite::zuordnungen); }
    void funktionensender() { funktionen(seite::sender); }
    void aktivierenFahrzeuge(short zwang) { aktivieren(seite::fahrzeuge, zwang == 1); }
    void aktivierenArtikel(short zwang) { aktivieren(seite::artikel, zwang == 1); }
    void aktivierenAdressen(short zwang) { aktivieren(seite::adressen, zwang == 1); }
    void aktivierenSchläge(short zwang) { aktivieren(seite::schlaege, zwang == 1); }
    void aktivierenZuordnungen(short zwang) { aktivieren(seite::zuordnungen, zwang == 1); }
    void aktivierensender(short zwang) { aktivieren(seite::sender, zwang == 1); }
    void neueFahrzeugenummer() { neueNummer(seite::fahrzeuge); }
    void neueArtikelnummer() { neueNummer(seite::artikel); }
    void neueAdressennummer() { neueNummer(seite::adressen); }
    void neueSchlägenummer() { neueNummer(seite::schlaege); }
    void neueZuordnungennummer() { neueNummer(seite::zuordnungen); }
    void neuesendernummer() { neueNummer(seite::sender); }
    void cmdneu_Click();
    void cmdkopieren_Click();
    void cmdok_Click();
    void cmdlöschen_Click();
    void cmdschliessen_Click();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool schliessenErlaubt(int ergebnis) override;
    void entladen(int ergebnis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Watches the presses of the operator while the window is open (see m_versuchsstand).
    class Versuchswaechter;
    friend class Versuchswaechter;
    // Cancel of a new or copied record, or of the input of a record whose save failed: back to
    // browsing the stored one.
    void eingabeVerwerfen();
    // Close, or Abbrechen while a new or copied record is edited or the save of the record shown
    // failed.
    void schliessenknopf(int index);
    void fehlgespeichert(int index, bool ja);
    QWidget* seiteAnlegen(int index);
    void neuladenMitBedingung(int index, const QString& bedingung);
    void setFeldtexte(int index, const Feldtexte& texte);
    Feldtexte feldtexte(int index) const;
    // The check of one validated field, as it is left and before a save.
    bool feldPruefen(int index, const QString& steuerelement);
    // Whether a built-in row of the page's table holds the number, which no record can take.
    bool nummerBeiEingebautem(int index, int nummer);
    bool zusatzfeld(const QObject* objekt) const;
    // Enter moves on through the page's fields in their order.
    void enter(QObject* feld);
    // A click or Enter in the list leads into the record's fields, or to New when there is none.
    void zuDenFeldern(int index);
    // Proposes the next number for a new or copied record and leads into its number field.
    void vorschlagen(int index);
    int anzahlZeilen(int index);
    int aktuelleSeite() const;
    // Rows of the table were written (any table when empty): a record shown that another program
    // deleted is left for its neighbour, neither checked nor saved, and the page's info line says
    // so; one it changed shows the stored values in every field the operator has not typed in,
    // and asks about one he typed in that it wrote too.
    void geschrieben(const QString& tabelle, const QList<qint64>& schluessel);
    // Rows another program added to a page's table join its list where its order puts them.
    void neueAufnehmen();
    void nachfuehren(int index);
    // A field the operator typed in was written by another program too: he is asked whether to
    // keep his input or take the stored record. An answer given while the record was written
    // again or deleted takes nothing, and the page's line says so.
    void ueberschriebenFragen(int index, const QString& nummer);
    // The widths of the pages' text columns, read from the database.
    void breitenLesen();
    void meldenAufSeite(int index, const QString& text);

    void setFeldtext(int index, const QString& spalte, const QString& text);
    // The write of the page's fields, which throws what the database raised.
    void satzSchreiben(int index);
    // The save that met another program's lock waits beside the window; the way out that asked
    // for it (a row, New, OK, Close, the close box) is held until it went through, and nothing
    // moves when the operator gives the wait up.
    void speichernWarten(int index);
    void zeigenNachDemLoeschen(int index);
    void wegHalten(std::function<void()> danach);

    // The page whose field the last refusal was on: the refusal holds that page's record only.
    int m_abgelehnteSeite = -1;
    // The count of messages shown when the key or mouse press under way began, -1 when none is:
    // a step that the press sets off (a button's click after the press left a field) does
    // nothing more once a message has refused the field on the way, so it is told once.
    int m_versuchsstand = -1;

    QList<std::shared_ptr<Seite>> m_seiten;
    bool m_offen = false;            // shown: the checks and saves act only then
    bool m_frageOffen = false;       // the question about a record written elsewhere is up
    bool m_waehrendDerFrage = false; // and something was written meanwhile
    QMetaObject::Connection m_aenderungen;
    Sperrwarten* m_speicherwarten = nullptr;
    std::function<void()> m_nachDemSpeichern;
    bool m_wegGesucht = false; // the save waits, the way it holds is not yet given
};

// The master-data window, made on first use and kept for the whole run.
Stamm& stamm();
