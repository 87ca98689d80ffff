#pragma once

#include <QList>
#include <QSet>
#include <array>
#include <memory>

// The measuring amplifier: the driver operations that the program uses, on a channel number.
class Verstaerker {
public:
    virtual ~Verstaerker() = default;

    // Opens the channel with the driver's block of four numbers (16, 1024, 1, baud rate);
    // 0 = opened, any other value = not opened.
    virtual int oeffnen(int kanal, const std::array<int, 4>& block) = 0;
    // The channel's scaling factor.
    virtual double faktor(int kanal) = 0;
    // 1 = one reading and its status byte were delivered (bit 0 light barrier 2, bit 1 light
    // barrier 1); any other value = nothing more to read now.
    virtual int statusLesen(int kanal, double& messwert, unsigned char& status) = 0;
    // 1 = zeroed; any other value = failed.
    virtual int nullstellen(int kanal) = 0;
    virtual void schliessen(int kanal) = 0;
};

// The process-wide amplifier: the vendor's driver is not part of this system, so no channel
// opens, no reading comes and no zeroing succeeds (OhneTreiber), unless another is set.
Verstaerker& verstaerker();
void setVerstaerker(std::unique_ptr<Verstaerker> neu);

// The amplifier where no driver is installed: every operation fails as the driver's would for a
// channel without an amplifier.
class OhneTreiber : public Verstaerker {
public:
    int oeffnen(int, const std::array<int, 4>&) override { return -1; }
    double faktor(int) override { return 1.0; }
    int statusLesen(int, double&, unsigned char&) override { return 0; }
    int nullstellen(int) override { return 0; }
    void schliessen(int) override {}
};

// An amplifier in software, for tests and trials: the channels that open are set, the readings
// it delivers are queued and handed out in order, one per status read.
class SimulierterVerstaerker : public Verstaerker {
public:
    struct Messung {
        double messwert = 0;
        unsigned char status = 0;
    };

    int oeffnen(int kanal, const std::array<int, 4>& block) override;
    double faktor(int kanal) override;
    int statusLesen(int kanal, double& messwert, unsigned char& status) override;
    int nullstellen(int kanal) override;
    void schliessen(int kanal) override;

    void setVorhandeneKanaele(const QSet<int>& kanaele) { m_vorhanden = kanaele; }
    void setFaktor(double faktor) { m_faktor = faktor; }
    void setNullstellenErgebnis(int ergebnis) { m_nullstellenErgebnis = ergebnis; }
    void einreihen(double messwert, unsigned char status = 0, int anzahl = 1);

    bool istOffen(int kanal) const { return m_offen.contains(kanal); }
    std::array<int, 4> letzterBlock() const { return m_block; }
    int nullstellungen() const { return m_nullstellungen; }
    int wartend() const { return int(m_folge.size()); }

private:
    QSet<int> m_vorhanden{1};
    QSet<int> m_offen;
    std::array<int, 4> m_block{};
    double m_faktor = 1.0;
    int m_nullstellenErgebnis = 1;
    int m_nullstellungen = 0;
    QList<Messung> m_folge;
};
