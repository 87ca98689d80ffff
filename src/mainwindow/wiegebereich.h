#pragma once

#include "acquisition/wiegeanzeige.h"

#include <QWidget>
#include <functional>

class Grossanzeige;
class Infozeile;
class Lampe;
class Panel3D;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class Wiegeablauf;

// The main window's weighing display: the bar of the four operating modes, and the block of the
// information line, Stop, the zero button, the mirror lamps of the traffic light, the two light
// barriers, the live weight with its unit and the entry and exit buttons of the manual weighing.
// It shows what the scale link and the weighing hand the window, and its buttons act on the
// weighing under way; a mode button's click is the window's, which rearranges itself for the
// mode.
class Wiegebereich : public QWidget {
    Q_OBJECT
public:
    // What the pane asks of the window around it.
    struct Umgebung {
        // A mode or manual button took the focus: it arms the input check of the window's
        // fields, as every input field's focus does.
        std::function<void()> fokusErhalten;
        // Enter on the edit-mode button moves on to the list's start date.
        std::function<void()> weiterZumStartdatum;
    };

    Wiegebereich(Wiegeablauf& ablauf, Umgebung umgebung, QWidget* parent = nullptr);

    // The bar of the mode buttons, which the window lays across its top.
    QFrame* modusleiste() const { return m_panmodus; }

    // What the scale link and the weighing show: the live weight field (its text, the raw weight
    // kept with it and its background), the light barriers 1 and 2, the mirror lamps, the
    // information line, the unit beside the weight, and which buttons may be pressed.
    void gewichtsfeldSetzen(const QString& text);
    QString gewichtsfeld() const;
    void rohgewichtSetzen(const QString& wert);
    QString rohgewicht() const;
    void gewichtsfeldFaerben(const QColor& farbe);
    void lichtschrankeFaerben(int nummer, const QColor& farbe);
    QColor lichtschrankenfarbe(int nummer) const;
    void ampellampenFaerben(const QColor& rot, const QColor& gruen);
    QColor ampellampe(bool rot) const;
    void infoSetzen(const QString& text);
    void einheitSetzen(const QString& text);
    void modusknoepfeFreigeben(bool frei);
    void stopFreigeben(bool frei);
    void manuellknoepfeFreigeben(bool frei);
    // Switches to the mode as the operator's click on its button does.
    void betriebsartWaehlen(Betriebsart art);
    // The light barriers and the lamps are shown as the devices are configured.
    void lichtschrankenZeigen(bool sichtbar);
    void ampellampenZeigen(bool sichtbar);

    // The last note about an output that went to a file (a protocol saved as PDF): the texts of
    // the close-out keep it beside them until the next weighing begins or the mode changes.
    void ausgabehinweisZeigen(const QString& hinweis);
    void ausgabehinweisLoeschen();

    // The entry and exit buttons show in the manual mode only; their captions follow the side
    // that richtunglinks gives the entry.
    void manuellknoepfeZeigen(bool sichtbar);
    void manuellknoepfeBeschriften();
    // The entry and exit buttons arm the manual weighing (the radio remote presses them too).
    void cmdmlinks_Click();
    void cmdmrechts_Click();

    // The controls, for the window's rules of what may be pressed in a mode, and for tests.
    Panel3D* panl1() const { return m_panl1; }
    Panel3D* panl2() const { return m_panl2; }
    Lampe* shprot() const { return m_shprot; }
    Lampe* shpgrün() const { return m_shpgrün; }
    Grossanzeige* txtgewicht() const { return m_txtgewicht; }
    QPushButton* cmdt() const { return m_cmdt; }
    QRadioButton* optbearbeiten() const { return m_optbearbeiten; }
    QRadioButton* optwiegen() const { return m_optwiegen; }
    QRadioButton* optwiegens() const { return m_optwiegens; }
    QRadioButton* optmanuell() const { return m_optmanuell; }
    QLabel* pankg() const { return m_pankg; }
    Infozeile* paninfo() const { return m_paninfo; }
    QPushButton* cmdstop() const { return m_cmdstop; }
    QPushButton* cmdmlinks() const { return m_cmdmlinks; }
    QPushButton* cmdmrechts() const { return m_cmdmrechts; }

signals:
    // The operator clicked a mode button (or the mode was chosen as his click does).
    void betriebsartGeklickt(Betriebsart art);

protected:
    // The focus of a mode or manual button, and Enter on the edit-mode button.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void cmdstop_Click();

    Wiegeablauf& m_ablauf;
    const Umgebung m_umgebung;
    Panel3D* const m_panl1;
    Panel3D* const m_panl2;
    Lampe* const m_shprot;
    Lampe* const m_shpgrün;
    Grossanzeige* const m_txtgewicht;
    QPushButton* const m_cmdt;
    QRadioButton* const m_optbearbeiten;
    QRadioButton* const m_optwiegen;
    QRadioButton* const m_optwiegens;
    QRadioButton* const m_optmanuell;
    QLabel* const m_pankg;
    Infozeile* const m_paninfo;
    QPushButton* const m_cmdstop;
    QPushButton* const m_cmdmlinks;
    QPushButton* const m_cmdmrechts;
    QFrame* const m_panmodus;
    QString m_ausgabehinweis;
};
