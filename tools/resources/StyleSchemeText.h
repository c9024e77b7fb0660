#pragma once
// The style text of a shipped look: every section the styled look reads, ASCII with CR LF line
// ends, its colours mixed from the look's palette and its image elements sized as the pictures
// are drawn.
#include "StylePalette.h"

#include <string>

namespace qvtools {

std::string StyleSchemeText(const StylePalette& palette);
// The program's own dark look with the four extra sections of its light variant.
std::string DarkSchemeText();
// The flat tiles of the blue theme: only the elements they replace.
std::string FlatBlueSchemeText();
}
