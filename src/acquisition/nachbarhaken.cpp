/*
 * Its one function has an empty body, so calling it changes nothing.
 */
#include "acquisition/nachbarhaken.h"

namespace nachbarhaken {

void funkempfangZuruecksetzen() {}

} // namespace nachbarhaken
