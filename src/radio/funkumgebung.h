#pragma once

#include <QColor>
#include <QString>

// What the radio login asks of the main window: its modes and the manual weighing's buttons,
// the information panel, the transmitter panel, the presets display and the traffic light; and
// what it tells the weighing sequence of a login.
class Funkumgebung {
public:
    virtual bool manuellerModus() const = 0;
    virtual bool bearbeitungsmodus() const = 0;
    // A weighing is under way: the light is the weighing's.
    virtual bool wiegungLaeuft() const = 0;
    // The settings window is open: its radio test lists what the receiver brings.
    virtual bool einstellungenOffen() const = 0;

    // The entry and exit buttons of the manual weighing: whether each is enabled and visible,
    // and their click.
    virtual bool eingangsknopfBereit() const = 0;
    virtual bool ausgangsknopfBereit() const = 0;
    virtual void cmdmlinks_Click() = 0;
    virtual void cmdmrechts_Click() = 0;

    // The information panel's caption and background, and the transmitter panel.
    virtual void infoSetzen(const QString& text) = 0;
    virtual QString info() const = 0;
    virtual void infoFaerben(const QColor& farbe) = 0;
    virtual void senderpanelVerbergen() = 0;

    virtual void voreinstellungenanzeigen() = 0;

    // A transmitter is logged in, or its login has run out: the weighing sequence holds it.
    virtual void angemeldetSetzen(bool angemeldet) = 0;

    virtual void ampelbeide() = 0;
    virtual void ampelrot() = 0;
    virtual void ampelgruen() = 0;

protected:
    ~Funkumgebung() = default;
};
