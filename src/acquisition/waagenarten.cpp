/*
 * Maps the number stored in the settings to a kind of scale and makes that kind. One table holds
 * number, name and maker; the lookup searches it, and the factory calls the maker of the entry
 * found. An unknown number ends at the first entry, so that a scale object is made in every case.
 */
#include "acquisition/waagenarten.h"

#include "acquisition/elektronikwaage.h"
#include "acquisition/verstaerkerwaage.h"
#include "acquisition/waegeanzeiger.h"

#include <algorithm>

namespace {

// No scale: the tick reads nothing and every question has the answer of a scale that is not
// there.
class KeineWaage : public Waagenart {
public:
    static constexpr short artnummer = 0;
    short nummer() const override { return artnummer; }
    bool liest() const override { return false; }
};

// Gives the kinds that take the ports one maker signature for the table; KeineWaage takes none and
// has its own lambda there.
template <class Art> std::unique_ptr<Waagenart> machen(const Waagenports& ports) {
    return std::make_unique<Art>(ports);
}

} // namespace

const std::vector<Waagenarteintrag>& waagenarten() {
    // Built at the first call and kept until the program ends, so that references to its entries
    // stay valid.
    static const std::vector<Waagenarteintrag> arten{
        {KeineWaage::artnummer, QStringLiteral("-"),
         [](const Waagenports&) { return std::make_unique<KeineWaage>(); }},
        {Verstaerkerwaage::artnummer, QStringLiteral("QUOLVA Dazuzorevazor bis BJ 2014"),
         machen<Verstaerkerwaage>},
        {Waegeanzeiger::artnummer, QStringLiteral("QUOLVA KV7 / XK3"), machen<Waegeanzeiger>},
        {Elektronikwaage::artnummer, QStringLiteral("QUOLVA Dazuzorevazor ab BJ 2015"),
         machen<Elektronikwaage>},
    };
    return arten;
}

const Waagenarteintrag& waagenarteintrag(short nummer) {
    const auto& arten = waagenarten();
    const auto art = std::find_if(arten.begin(), arten.end(),
                                  [&](const Waagenarteintrag& e) { return e.nummer == nummer; });
    // The fallback relies on KeineWaage standing first in the table; another entry in front would
    // be chosen for unknown numbers.
    return art != arten.end() ? *art : arten.front();
}

std::unique_ptr<Waagenart> waagenartErzeugen(short nummer, const Waagenports& ports) {
    return waagenarteintrag(nummer).erzeugen(ports);
}
