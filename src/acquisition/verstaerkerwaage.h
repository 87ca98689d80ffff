#pragma once

#include "acquisition/waagenart.h"

class Geraetefund;

// The measuring amplifier, read through the amplifier driver on its channel.
class Verstaerkerwaage : public Waagenart {
    Q_OBJECT
public:
    static constexpr short artnummer = 1;
    explicit Verstaerkerwaage(const Waagenports& ports) : m_fund(ports.fund) {}

    short nummer() const override { return artnummer; }
    std::optional<bool> nullknopf() const override { return true; }
    // The channel in use, else the first of the channels 1 to 32 that opens, which is in use from
    // then on; without one the weighbridge electronics are looked for.
    Oeffnung oeffnen(const Geraeteschritt& anweisung) override;
    void lesen(const std::function<bool()>& weiterlesen) override;
    void schliessen() override;
    std::optional<bool> nullstellen() override;
    // The static and manual weighings only while the scale is nearly empty, none without the
    // zero threshold.
    void nachDerWiegungNullstellen(bool dynamisch, double messwert) override;

private:
    Geraetefund& m_fund;
};
