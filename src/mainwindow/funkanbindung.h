#pragma once

#include "radio/funkempfang.h"
#include "radio/funkumgebung.h"

class Haupt;
class Voreinstellungsbereich;

// The main window as the radio login sees it: modes, the manual weighing's buttons, the
// information panel, the presets' transmitter panel, the presets display and the traffic light.
class Hauptfunkumgebung final : public Funkumgebung {
public:
    Hauptfunkumgebung(Haupt& haupt, Voreinstellungsbereich& voreinstellungen)
        : m_haupt(haupt), m_voreinstellungen(voreinstellungen) {}

    bool manuellerModus() const override;
    bool bearbeitungsmodus() const override;
    bool wiegungLaeuft() const override;
    bool einstellungenOffen() const override;
    bool eingangsknopfBereit() const override;
    bool ausgangsknopfBereit() const override;
    void cmdmlinks_Click() override;
    void cmdmrechts_Click() override;
    void infoSetzen(const QString& text) override;
    QString info() const override;
    void infoFaerben(const QColor& farbe) override;
    void senderpanelVerbergen() override;
    void voreinstellungenanzeigen() override;
    void angemeldetSetzen(bool angemeldet) override;
    void ampelbeide() override;
    void ampelrot() override;
    void ampelgruen() override;

private:
    Haupt& m_haupt;
    Voreinstellungsbereich& m_voreinstellungen;
};
