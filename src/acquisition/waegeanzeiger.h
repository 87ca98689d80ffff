#pragma once

#include "acquisition/waagenart.h"

class Geraetefund;

// The weight indicator on its serial port: frames of its value text.
class Waegeanzeiger : public Waagenart {
    Q_OBJECT
public:
    static constexpr short artnummer = 2;
    explicit Waegeanzeiger(const Waagenports& ports) : m_port(ports.anzeiger), m_fund(ports.fund) {}

    short nummer() const override { return artnummer; }
    std::optional<bool> nullknopf() const override { return false; }
    SerielleSchnittstelle* port() const override { return &m_port; }
    Oeffnung oeffnen(const Geraeteschritt& anweisung) override;
    // A frame split across two ticks is lost: the next "=" starts a new one.
    void lesen(const std::function<bool()>& weiterlesen) override;
    void schliessen() override;
    void wiederOeffnen(const Geraeteschritt& anweisung) override;

private:
    SerielleSchnittstelle& m_port;
    const Geraetefund& m_fund; // its port
};
