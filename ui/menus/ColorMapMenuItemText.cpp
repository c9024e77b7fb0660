/*
 * Turns two colour maps and a width into one line of menu text and back. Building registers each
 * non-empty map in the payload table and writes the entry numbers after the marker; reading finds
 * the last marker, splits and parses the payload, then looks the numbers up. Reading has to run on
 * the building thread while the entries still live, or the maps come back empty. All fields are
 * parsed before any lookup, so a malformed payload leaves the maps and width at their defaults.
 */
#include "ui/menus/ColorMapMenuItemText.h"

#include "ui/menus/CColorMapMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace menus {

namespace {

using ColorMaps::detail::InvertibleColorMap;

// Map number, map flag, partner number, partner flag, width: the builder's order, SplitFields and
// the reader's indexes must change together.
constexpr std::size_t kPayloadFields = 5;

std::wstring MapField(const ColorMaps::ColorMap& map)
{
    // An empty map is written as 0, which the table does not issue because its numbers start at 1.
    // An inverted map with entry 12 gives "12:1".
    const MenuPayloadNumber number =
        map ? MenuPayloadTable::AddCounted(MenuPayloadKind::ColorMap, map.map) : MenuPayloadNumber{0};
    std::wstring field = std::to_wstring(number);
    field += map.inverted ? L":1" : L":0";
    return field;
}

// A whole field of optional "-" and decimal digits that fits 32 bits.
std::optional<int> ReadInteger(std::wstring_view field)
{
    const bool negative = !field.empty() && field.front() == L'-';
    if (negative)
        field.remove_prefix(1);
    if (field.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const wchar_t digit : field) {
        if (digit < L'0' || digit > L'9')
            return std::nullopt;
        value = value * 10 + (digit - L'0');
        // Tested after each digit, so a long run cannot overflow 64 bits. The limit is one above
        // the largest int because the sign comes later: "-2147483648" passes, while "2147483648"
        // is refused after the loop.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Splits at ":" into exactly the builder's number of fields.
std::optional<std::array<std::wstring_view, kPayloadFields>> SplitFields(std::wstring_view payload)
{
    std::array<std::wstring_view, kPayloadFields> fields;
    for (std::size_t i = 0; i < kPayloadFields; ++i) {
        const std::size_t colon = payload.find(L':');
        const bool last = i + 1 == kPayloadFields;
        // A colon must follow each field but the last: "3:0:0:0" fails at the fourth field,
        // "3:0:0:0:167:9" at the fifth.
        if (last != (colon == std::wstring_view::npos))
            return std::nullopt;
        fields[i] = payload.substr(0, colon);
        payload = last ? std::wstring_view{} : payload.substr(colon + 1);
    }
    return fields;
}

ColorMaps::ColorMap FindMap(MenuPayloadNumber number, int flag)
{
    ColorMaps::ColorMap map;
    if (number != 0)
        map.map = MenuPayloadTable::FindCounted<InvertibleColorMap>(MenuPayloadKind::ColorMap, number);
    map.inverted = flag != 0;
    return map;
}

}

std::wstring BuildColorMapMenuItemText(const std::wstring& label, const ColorMaps::ColorMap& map,
                                       const ColorMaps::ColorMap& partner, int width)
{
    std::wstring text = label;
    // Label "Hot", entry 7 not inverted, no partner and width 167 give "Hot# COLOR MAP
    // ##7:0:0:0:167".
    text += kColorMapMenuMarker;
    text += L'#';
    text += MapField(map);
    text += L':';
    text += MapField(partner);
    text += L':';
    text += std::to_wstring(width);
    return text;
}

ColorMapMenuItemPayload ReadColorMapMenuItemText(std::wstring_view text)
{
    ColorMapMenuItemPayload item;
    const std::size_t at = text.rfind(kColorMapMenuMarker);
    if (at == std::wstring_view::npos) {
        item.label = std::wstring{text};
        return item;
    }
    item.label = std::wstring{text.substr(0, at)};
    // One separating character follows the marker.
    std::wstring_view payload = text.substr(at + kColorMapMenuMarker.size());
    if (payload.empty())
        return item;
    payload.remove_prefix(1);
    const auto fields = SplitFields(payload);
    if (!fields)
        return item;
    // ParseNumber also stops at a colon, but a split field holds none, so the digits must fill the
    // field.
    const std::optional<MenuPayloadNumber> mapNumber = MenuPayloadTable::ParseNumber((*fields)[0]);
    const std::optional<int> mapFlag = ReadInteger((*fields)[1]);
    const std::optional<MenuPayloadNumber> partnerNumber = MenuPayloadTable::ParseNumber((*fields)[2]);
    const std::optional<int> partnerFlag = ReadInteger((*fields)[3]);
    const std::optional<int> width = ReadInteger((*fields)[4]);
    if (!mapNumber || !mapFlag || !partnerNumber || !partnerFlag || !width)
        return item;
    item.map = FindMap(*mapNumber, *mapFlag);
    item.partner = FindMap(*partnerNumber, *partnerFlag);
    item.width = *width;
    return item;
}

void RegisterColorMapMenuButton()
{
    RegisterMenuButtonClass(kColorMapMenuMarker, &CColorMapMenuButton::kRuntimeClass);
}
}
