#include "acquisition/nachbarhaken.h"

namespace nachbarhaken {

void ladenwiegungen() {}

} // namespace nachbarhaken
