#pragma once
// The style text of a shipped look: every section the styled look reads, ASCII with CR LF line
// ends, its colours mixed from the look's palette and its image elements sized as the pictures
// are drawn.
#include "StylePalette.h"

#include <string>

namespace qvtools {

std::string StyleSchemeText(const StylePalette& palette);

}
