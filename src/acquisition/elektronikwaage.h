#pragma once

#include "acquisition/waagenart.h"

// The weighbridge electronics on their serial port: records of the four corners' raw readings,
// the barriers and the device's own time counter. The port search finds them.
class Elektronikwaage : public Waagenart {
    Q_OBJECT
public:
    static constexpr short artnummer = 3;
    explicit Elektronikwaage(const Waagenports& ports) : m_port(ports.elektronik) {}

    short nummer() const override { return artnummer; }
    std::optional<bool> nullknopf() const override { return true; }
    bool eckenUndSeiten() const override { return true; }
    bool diagnosetelegramme() const override { return true; }
    SerielleSchnittstelle* port() const override { return &m_port; }
    bool gesucht() const override { return true; }
    bool geraetezeit() const override { return true; }
    Oeffnung oeffnen(const Geraeteschritt&) override { return Oeffnung::suchen; }
    void lesen(const std::function<bool()>& weiterlesen) override;
    void schliessen() override;
    // The corners' last raw readings become their zero; the electronics give no answer.
    std::optional<bool> nullstellen() override;

private:
    SerielleSchnittstelle& m_port;
};
