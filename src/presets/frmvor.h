#pragma once

#include "widgets/dialogfenster.h"

#include <optional>

class Datenansicht;
class Nachschlagefeld;
class Nachschlagesteuerung;
class Panel3D;
class QCheckBox;
class QFrame;
class QPushButton;
class Sperrwarten;

// The presets window: the article, address, field, assignment and three vehicles that new
// weighings take without a transmitter's presets, and whether they use the vehicles' tares. It
// shows the settings row's presets in seven lookup fields, each as stored (a row made inactive
// since among the active ones, a deleted one as an empty field), checks on OK every field the
// operator changed, writes what he changed, reloads the shared copies and closes; cancel closes
// without writing. A save that fails keeps it open with the choices made.
class Frmvor : public Dialogfenster {
    Q_OBJECT
public:
    explicit Frmvor(QWidget* parent = nullptr);
    ~Frmvor() override;

    // Loads the window and shows it modally through the dialog service.
    void zeigen();

    // The check flag, which arms the next validation of a field, and the error flag, 1 when the
    // last validation found nothing: shared by the seven fields.
    short fokuspruefung = 0;
    short eingabefehler = 0;

    Panel3D* panartikel;
    Panel3D* panadresse;
    Panel3D* panschlag;
    Panel3D* panzuordnung;
    Panel3D* panfahrzeug1;
    Panel3D* panfahrzeug2;
    Panel3D* panfahrzeug3;
    Nachschlagefeld* cboartikel;
    Nachschlagefeld* cboadresse;
    Nachschlagefeld* cboschlag;
    Nachschlagefeld* cbozuordnung;
    Nachschlagefeld* cbofahrzeug1;
    Nachschlagefeld* cbofahrzeug2;
    Nachschlagefeld* cbofahrzeug3;
    Datenansicht* datartikel;
    Datenansicht* datadresse;
    Datenansicht* datschlag;
    Datenansicht* datzuordnung;
    Datenansicht* datfahrzeug1;
    Datenansicht* datfahrzeug2;
    Datenansicht* datfahrzeug3;
    Datenansicht* datEinstellungen;
    QCheckBox* chkleergewicht;
    QPushButton* cmdok;
    QPushButton* cmdabbrechen;
    QFrame* pan1;

    // Points the views at the database of the storage mode, binds the linked columns and loads
    // the presets.
    void Form_Load();
    // Shows the stored presets, each list holding its stored row whatever its state; an empty
    // column is passed over, any other failure is reported and ends the load.
    void laden();
    // Runs the fields' validations in order and stops at the first that fails (eingabefehler);
    // a field the operator left as shown passes.
    void kontrollieren();
    // Writes the row key of each field the operator changed and a changed tare flag into the
    // settings row, nothing when nothing changed, and reloads the shared copies; false after a
    // reported failure, when nothing is written.
    bool speichern();
    void cmdok_Click();
    void cmdabbrechen_Click();

    // Show the row of the key in the field and leave its view on it: 1 when found, else 0 and
    // the field unchanged. A key of 0 is replaced, in the caller's variable too, by the first row
    // of the view or, linked, by the linked database's default row.
    short textanzeigeartikel(int& lnummer);
    short TextAnzeigeArtikelRE(int& lnummer);
    short textanzeigeadresse(int& lnummer);
    short TextAnzeigeAdresseRE(int& lnummer);
    short textanzeigeschlag(int& lnummer);
    short textanzeigezuordnung(int& lnummer);
    short textanzeigefahrzeug1(int& lnummer);
    short textanzeigefahrzeug2(int& lnummer);
    short textanzeigefahrzeug3(int& lnummer);

    // The controller of a field.
    Nachschlagesteuerung* steuerung(const Nachschlagefeld* feld) const;

signals:
    // After OK has saved the presets, before the window closes.
    void gespeichert();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // A lookup field with its settings column and the key the load found there (none for an
    // empty column).
    struct Vorgabe {
        Nachschlagesteuerung* steuerung;
        QString spalte;
        std::optional<int> gespeichert;
    };

    short anzeigen(Nachschlagefeld* feld, int& lnummer);
    // The write of the changed presets, which throws what the database raised.
    void schreiben();
    // The save that met another program's lock waits beside the window, OK held until it went
    // through.
    void speichernWarten();
    void anordnen();

    QList<Vorgabe> m_vorgaben;
    std::optional<bool> m_leergewicht; // the tare flag as loaded
    Sperrwarten* m_speicherwarten;
};
