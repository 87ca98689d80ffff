#pragma once

#include "mainwindow/editorumgebung.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class Datenbestand;
class QLayout;
class Nachschlagefeld;
class Zahlenfeld;
struct Wiegungsanzeige;
struct Wiegungseingaben;

// What the moisture pane asks of the window around it.
struct Feuchteumgebung : Editorumgebung {
    // Where Enter goes on from the temperature (the weighings list) and from txtTM0 (the first
    // vehicle's picker).
    std::function<void()> listeBetreten;
    std::function<void()> fahrzeugBetreten;
};

// The weighing editor's moisture: the group on the tab "Feuchtigkeit" with the calibration and
// reading pickers and the boxes of reading, temperature, moisture and dry matter, and the dry
// matter txtTM0, which the window lays beside the assignment picker (trockenmassezeile). A changed
// curve or reading recomputes moisture and dry matter; a dry matter typed into txtTM0 detaches
// the weighing from its reading.
class Feuchtebereich : public QWidget {
    Q_OBJECT
public:
    // The group lies on `seite` below the calibration button.
    Feuchtebereich(Datenbestand& daten, Feuchteumgebung umgebung, QWidget* seite);

    // txtTM0 with its caption, for the window's layout, which takes it over.
    QLayout* trockenmassezeile() const { return m_trockenmassezeile; }
    Nachschlagefeld* kalibrierung() const { return cboKalibrierung; }
    Nachschlagefeld* messwerte() const { return cboMesswerte; }
    Zahlenfeld* messwert() const { return txtMesswert; }
    Zahlenfeld* temperatur() const { return txtTemperatur; }
    Zahlenfeld* feuchtigkeit() const { return txtFeuchtigkeit; }
    Zahlenfeld* trockenmasse() const { return txtTrockenmasse; }
    Zahlenfeld* tm0() const { return txtTM0; }

    // The moisture part of loading the weighing into the editor, and of what its save stores.
    void feuchtefelderLaden(const Wiegungsanzeige& wiegung);
    void feuchteeingaben(Wiegungseingaben& eingaben) const;
    // The operator changed a moisture value of the weighing shown since it was loaded: only then
    // may its save write them over what the moisture meter wrote meanwhile.
    bool geaendert() const { return feuchtegeaendert; }
    // Puts the operator's moisture inputs back after a load of the stored weighing.
    void eingabenZurueck(const Wiegungseingaben& e);
    // The computed values and the curve and reading they were computed from, which a reload
    // keeps for an operator who changed them, shown back in their fields' format.
    struct Stand {
        QString trockenmasse;
        QString feuchtigkeit;
        double messwertVorher = 0;
        qint32 kalibrierungVorher = 0;
    };
    Stand stand() const;
    void standSetzen(const Stand& stand);
    // The editor without a weighing: every field empty; and its fields open or read-only.
    void leeren();
    void freigeben(bool frei);

    // Show the curve or reading of the key among the current rows of its picker's view: true
    // when found, else nothing changes.
    bool TextAnzeigeKalibrierung(const qint32& lnummer);
    bool TextAnzeigeMesswert(const qint32& lnummer);
    // The leave steps; each sets eingabefehler. The weighing's check runs those of the boxes in
    // turn (pruefen) and stops at the first refusal.
    void cboKalibrierung_LostFocus();
    void cboMesswerte_LostFocus();
    void txtTM0_LostFocus();
    void txtMesswert_LostFocus();
    void txtTemperatur_LostFocus();
    void txtTrockenmasse_LostFocus();
    void pruefen();

private:
    // A key in txtTM0 detaches the weighing from its meter reading; the right button writes the
    // dry matter into the marked weighings.
    void txtTM0_KeyDown();
    void txtTM0_MouseDown(Qt::MouseButton knopf);
    void feuchteNeuberechnen(const QString& frage, bool nachKalibrierung);
    void zahlfeldVerlassen(Zahlenfeld* feld, const QString& schluessel);
    bool wieGeladen(const Zahlenfeld* feld) const;

    Datenbestand& daten;
    Feuchteumgebung m_umgebung;
    // The window's flags, which its other checked fields share.
    short& fokuspruefung;
    short& eingabefehler;
    Nachschlagefeld* cboKalibrierung = nullptr;
    Nachschlagefeld* cboMesswerte = nullptr;
    Zahlenfeld* txtMesswert = nullptr;
    Zahlenfeld* txtTemperatur = nullptr;
    Zahlenfeld* txtFeuchtigkeit = nullptr;
    Zahlenfeld* txtTrockenmasse = nullptr;
    Zahlenfeld* txtTM0 = nullptr;
    QLayout* m_trockenmassezeile = nullptr;
    // The curve and reading for which the moisture values were last computed or accepted.
    qint32 altekalibrierung = 0;
    double altermesswert = 0;
    bool feuchtegeaendert = false;
};
