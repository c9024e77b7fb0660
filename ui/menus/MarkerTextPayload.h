#pragma once
// The payload of a numbered marker-item text: "<marker><n>:<text>".
#include "ui/menus/MenuPayloadTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace menus {

struct MarkerTextPayload {
    std::optional<MenuPayloadNumber> number; // none: missing or malformed
    std::wstring text;                       // the item's text
};

// Reads the payload after the first `marker` of `text`: the number right after it, and the text
// after the first ":" that follows the marker (all of what follows the marker without one). A
// text without the marker keeps its text and has no number.
MarkerTextPayload ReadMarkerTextPayload(std::wstring_view text, std::wstring_view marker);
}
