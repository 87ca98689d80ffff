#pragma once

#include "radio/funkempfang.h"
#include "radio/funkumgebung.h"

class Haupt;

// The main window as the radio login sees it: modes, the manual weighing's buttons, the
// information and transmitter panels, the presets display and the traffic light.
class Hauptfunkumgebung final : public Funkumgebung {
public:
    explicit Hauptfunkumgebung(Haupt& haupt) : m_haupt(haupt) {}

    bool manuellerModus() const override;
    bool bearbeitungsmodus() const override;
    bool wiegungLaeuft() const override;
    bool eingangsknopfBereit() const override;
    bool ausgangsknopfBereit() const override;
    void cmdmlinks_Click() override;
    void cmdmrechts_Click() override;
    void infoSetzen(const QString& text) override;
    QString info() const override;
    void infoFaerben(const QColor& farbe) override;
    void senderpanelVerbergen() override;
    void voreinstellungenanzeigen() override;
    void ampelbeide() override;
    void ampelrot() override;
    void ampelgruen() override;

private:
    Haupt& m_haupt;
};
