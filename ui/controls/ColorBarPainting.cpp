/*
 * Turns a colour map into a bar of vertical lines and puts a label over it. Painting keeps a
 * running sum over the columns, cuts it to a grey from 0 to 255 and looks up that grey's colour,
 * mixed with the partner's when there is one. ColumnGrey repeats the same additions for a single
 * column. Nothing is kept between calls, and the painting functions put back the DC state they
 * change.
 */
#include "ui/controls/ColorBarPainting.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstdint>

namespace colorbar {

namespace {

constexpr int kGreys = 256;

// Cuts off the fraction, so 63.99 gives 63; the cap keeps the result a valid table index.
int CapGrey(double sum)
{
    return std::min(static_cast<int>(sum), kGreys - 1);
}

std::uint32_t Channel(std::uint32_t entry, int shift)
{
    return (entry >> shift) & 0xFFu;
}

}

int ColumnGrey(int column, int columns)
{
    // With 4 columns the step is 64, so columns 0 to 3 give 0, 64, 128 and 192.
    if (columns <= 0 || column <= 0)
        return 0;
    // Summed step by step rather than multiplied: the painter's running sum drifts below the
    // exact multiple at some columns (75 of 300 gives 63, not 64), and every bar shows the
    // painter's greys.
    const double step = static_cast<double>(kGreys) / columns;
    double sum = 0.0;
    for (int i = 0; i < column && i < columns; ++i)
        sum += step;
    return CapGrey(sum);
}

COLORREF ColumnColour(const ColorMaps::ColorMap& map, const ColorMaps::ColorMap& partner, int k)
{
    const ColorMaps::ColorMapForm* form = map.GetForm();
    if (form == nullptr)
        return RGB(0, 0, 0);
    // The clamp keeps both k and the partner's mirrored index 255 - k inside the tables.
    k = std::clamp(k, 0, kGreys - 1);
    const std::uint32_t entry = form->table[static_cast<std::size_t>(k)];
    const ColorMaps::ColorMapForm* partnerForm = partner.GetForm();
    if (partnerForm == nullptr) {
        // Table entries hold red in bits 16 to 23, whereas a COLORREF holds it in the lowest byte,
        // so the channels are taken apart and reordered.
        return RGB(static_cast<BYTE>(Channel(entry, 16)), static_cast<BYTE>(Channel(entry, 8)),
                   static_cast<BYTE>(Channel(entry, 0))) |
               (entry & 0xFF000000u);
    }
    const std::uint32_t other = partnerForm->table[static_cast<std::size_t>(kGreys - 1 - k)];
    // Added in 32 bits before the cap: 200 + 100 gives 255, where a byte would wrap to 44.
    const auto sum = [&](int shift) {
        return static_cast<BYTE>(std::min<std::uint32_t>(Channel(entry, shift) + Channel(other, shift), 255u));
    };
    return RGB(sum(16), sum(8), sum(0));
}

void PaintColorBar(HDC dc, int left, int top, int right, int bottom, const ColorMaps::ColorMap& map,
                   const ColorMaps::ColorMap& partner)
{
    const int columns = right - left;
    // No column means no step to take: an empty or inverted bar paints nothing.
    if (!map || columns <= 0 || dc == nullptr)
        return;
    POINT position{};
    MoveToEx(dc, left, top, &position);
    const HGDIOBJ previousPen = GetCurrentObject(dc, OBJ_PEN);
    const double step = static_cast<double>(kGreys) / columns;
    double sum = 0.0;
    // The sum grows after a column is drawn, so the leftmost one shows grey 0.
    for (int x = left; x < right; ++x, sum += step) {
        platform::GdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, ColumnColour(map, partner, CapGrey(sum))));
        SelectObject(dc, pen.Get());
        MoveToEx(dc, x, top, nullptr);
        LineTo(dc, x, bottom);
        // GDI cannot delete a pen that is still selected, so the old one returns before this
        // pass's handle goes out of scope.
        SelectObject(dc, previousPen);
    }
    MoveToEx(dc, position.x, position.y, nullptr);
}

void DrawColorBarLabel(HDC dc, const RECT& rect, const std::wstring& label, UINT format)
{
    if (dc == nullptr || label.empty())
        return;
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, RGB(0, 0, 0));
    format |= DT_NOPREFIX;
    // Drawn first, so that the white text covers it where the two overlap.
    RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &shadow, format);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT face = rect;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &face, format);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}
}

std::wstring GetColorMapLabel(const ColorMaps::ColorMap& map)
{
    const std::int32_t identifier = map.GetIdentifier();
    if (identifier == 0 || identifier == 3)
        return {};
    return platform::Utf8ToWide(map.GetDisplayName());
}
