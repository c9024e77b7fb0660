#pragma once
// The parts of a style name that every skinned control chooses the same way, and the colours it
// hands to the style's program. A style name joins ELEMENT, scheme, colour and size with
// underscores ("BUTTON_METRO_BLUE", "COMBOBOX_ARROW_DOWN_THRESHOLD_BW_150").
#include "ui/controls/SkinnedParameterSet.h"

#include <initializer_list>
#include <string>
#include <string_view>

class CWnd;

// The scheme of the progress bars, scroll bars, sliders, spin buttons, statics and group boxes.
inline constexpr std::wstring_view kMetroScheme = L"METRO";

struct SkinnedStyleChoice {
    // "BW" in a dark-look window, else "ORANGE" where the surface asks for the alternative
    // accent, else "BLUE".
    std::wstring_view colour;
    // The size suffix of the interface scale: "100", "125", "150" or "200".
    std::wstring_view scaleSuffix;
    // Key 0 = the surface colour; empty when the window has no surface colour.
    SkinnedParameterSet parameters;
};

// The choice for a control's window, asked of its colour provider.
SkinnedStyleChoice ChooseSkinnedStyle(CWnd* window);

// The size suffix of a scale (1.0 at the standard size): 2.0 or more "200", 1.5 or more "150",
// 1.25 or more "125", else "100".
std::wstring_view ScaleSuffixOf(double scale);

// The glyph size of check boxes and radio buttons at a scale: 2.0 or more "20x20", 1.5 or more
// "16x16", else "13x13" (style names are looked up regardless of case).
std::wstring_view GlyphSizeOf(double scale);

// The parts that are not empty, joined with underscores.
std::wstring JoinStyleName(std::initializer_list<std::wstring_view> parts);
