#pragma once
// The face name of a font description, between its stored UTF-16 form and the UTF-8 that the
// font libraries take.
#include "platform/gdi/LogFont.h"

#include <string>
#include <string_view>

namespace platform {

// The name up to its terminator or the end of the field. Unpaired surrogates become U+FFFD.
std::string FaceNameToUtf8(const LOGFONTW& font);
// Stores the name, cut at a whole character so that it and its terminator fit the field.
void SetFaceName(LOGFONTW& font, std::string_view utf8);

}
