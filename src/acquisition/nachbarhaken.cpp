#include "acquisition/nachbarhaken.h"

namespace nachbarhaken {

void ladenwiegungen() {}

void funkempfangZuruecksetzen() {}

} // namespace nachbarhaken
