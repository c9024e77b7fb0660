/*
 * Answers fixed colours, and solid brushes of them, from one table built at compile time. Both
 * public functions ask IsKnown first, so an index outside the table or without a colour never
 * reaches the array. The first request for a known brush makes the whole set, and later requests
 * are answered from that same set.
 */
#include "platform/gdi/SystemColors.h"

#include "platform/gdi/Brush.h"

#include <array>
#include <optional>

namespace {

constexpr int kColorCount = COLOR_LASTINDEX + 1;

// Indexes not assigned here stay empty: 0, 1, 7, 10 and 11. The optional keeps them apart from
// black, whose value is 0 as well.
constexpr std::array<std::optional<COLORREF>, kColorCount> MakeColors()
{
    std::array<std::optional<COLORREF>, kColorCount> colors{};
    colors[COLOR_MENU] = RGB(240, 240, 240);
    colors[COLOR_WINDOW] = RGB(255, 255, 255);
    colors[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    colors[COLOR_WINDOWFRAME] = RGB(100, 100, 100);
    colors[COLOR_APPWORKSPACE] = RGB(171, 171, 171);
    colors[COLOR_HIGHLIGHT] = RGB(0, 120, 215);
    colors[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    colors[COLOR_BTNFACE] = RGB(240, 240, 240);
    colors[COLOR_BTNSHADOW] = RGB(160, 160, 160);
    colors[COLOR_GRAYTEXT] = RGB(109, 109, 109);
    colors[COLOR_BTNTEXT] = RGB(0, 0, 0);
    colors[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    colors[COLOR_3DDKSHADOW] = RGB(105, 105, 105);
    colors[COLOR_3DLIGHT] = RGB(227, 227, 227);
    colors[COLOR_INFOTEXT] = RGB(0, 0, 0);
    colors[COLOR_INFOBK] = RGB(255, 255, 225);
    colors[COLOR_ACTIVECAPTION] = RGB(153, 180, 209);
    colors[COLOR_INACTIVECAPTION] = RGB(191, 205, 219);
    colors[COLOR_CAPTIONTEXT] = RGB(0, 0, 0);
    colors[COLOR_INACTIVECAPTIONTEXT] = RGB(67, 78, 84);
    return colors;
}

constexpr auto kColors = MakeColors();

bool IsKnown(int index)
{
    // The range tests must come first because they guard the indexing: 25 is already one past the
    // end.
    return index >= 0 && index < kColorCount && kColors[static_cast<std::size_t>(index)].has_value();
}

}

DWORD GetSysColor(int index)
{
    return IsKnown(index) ? *kColors[static_cast<std::size_t>(index)] : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    if (!IsKnown(index))
        return nullptr;
    struct Brushes {
        std::array<HBRUSH, kColorCount> brushes{};
        Brushes()
        {
            for (int i = 0; i < kColorCount; ++i) {
                if (!kColors[static_cast<std::size_t>(i)])
                    continue;
                const LOGBRUSH description{BS_SOLID, *kColors[static_cast<std::size_t>(i)], 0};
                const HGDIOBJ brush = platform::InsertGdiObject(std::make_unique<platform::Brush>(description));
                // The mark is what lets the brush survive DeleteObject, so the handle shared
                // through this array stays usable after a caller deletes it.
                platform::LookUpGdiObject(brush)->MarkStock();
                brushes[static_cast<std::size_t>(i)] = static_cast<HBRUSH>(brush);
            }
        }
    };
    // Made at first use and kept for the whole process.
    static const Brushes& made = *new Brushes;
    return made.brushes[static_cast<std::size_t>(index)];
}
