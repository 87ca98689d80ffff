#pragma once

#include "masterdata/seitenzusatz.h"
#include "radio/senderdatensatz.h"

#include <QObject>
#include <QStringList>
#include <array>

class Datenansicht;
class Nachschlagefeld;
class Nachschlagesteuerung;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Stamm;

// The transmitter page's own fields on the master-data window: the kind, the key, the driving
// direction of manual weighings, the multiple-entry boxes and the seven preset lookup fields
// with their lists, display texts and checks.
class Senderseite : public QObject, public Seitenzusatz {
    Q_OBJECT
public:
    explicit Senderseite(Stamm& stamm);

    QWidget* felder() override { return m_felder; }
    QWidget* erstesFeld() override;
    void laden(const Datensatzgruppe& zeile) override;
    bool nachfuehren(const Datensatzgruppe& zeile) override;
    void neu() override;
    bool geaendert() const override;
    bool kontrollieren() override;
    std::function<void(Datensatzgruppe&)> schreiber() override;
    void gespeichert() override;
    void freigeben(bool an) override;

    QLineEdit* txtsendertaste;
    QRadioButton* optart12;
    QRadioButton* optart2;
    QRadioButton* optlinks;
    QRadioButton* optrechts;
    QPushButton* cmdlinks;
    QPushButton* cmdrechts;
    // chksenderartikel, chksenderadresse, chksenderschlag, chksenderzuordnung, chksenderfahrzeug
    std::array<QCheckBox*, Senderdaten::mehrfachanzahl> mehrfach{};
    QCheckBox* chksenderleergewicht;
    // cbosenderartikel .. cbosenderfahrzeug3 and their views datsenderartikel ..
    std::array<Nachschlagefeld*, Senderdaten::vorgabenanzahl> vorgabefelder{};
    std::array<Datenansicht*, Senderdaten::vorgabenanzahl> vorgabeansichten{};

    // The page's check flag and error flag for the key field and the lookup fields.
    short kontrolleaktiv = 1;
    short kontrollfehler = 0;

    // The multiple-entry boxes show for a twelve-key transmitter only; their values stay.
    void mehrfachfunkanzeigen();
    // The key field's check as it is left; false when it refused the key.
    bool txtsendertaste_LostFocus();
    // Shows the record of the key in the preset's lookup field and leaves its view on it; 1 when
    // found. Key 0 stands for the linked database's default row, standalone for the list's first
    // row, and is replaced by that row's key.
    short textanzeige(int vorgabe, int& lnummer);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* feldbereichAnlegen();
    void listenAbfragen(const Senderdaten& d);
    void listeAbfragen(int vorgabe, int schluessel);
    // Shows the record's values; with ersatzUebernehmen a preset takes the key that its field
    // shows in its place (the row standing for none).
    void anzeigen(Senderdaten& d, bool ersatzUebernehmen);
    // What the page shows, field by field, the lookup fields with their keys.
    QStringList stand() const;
    void vorgabeAnzeigen(int vorgabe, int& lnummer);
    void mehrfachGeklickt(int index);
    void richtungGedrueckt(QRadioButton* option);
    void tasteUngueltig();
    void enterNachOk();

    Stamm& m_stamm;
    QWidget* m_felder = nullptr;
    std::array<Nachschlagesteuerung*, Senderdaten::vorgabenanzahl> m_steuerungen{};
    Senderdaten m_daten;       // the record's values as loaded, or a new record's
    QStringList m_geladen;     // stand() after the last load or new record
    Senderdaten m_geschrieben; // what the last write was given
};
