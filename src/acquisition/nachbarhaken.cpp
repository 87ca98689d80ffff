#include "acquisition/nachbarhaken.h"

namespace nachbarhaken {

void ladenwiegungen() {}

void funkempfangZuruecksetzen() {}

Currency BerechnenFM(Currency, Currency, Currency) {
    return {};
}

} // namespace nachbarhaken
