#pragma once
// The text of a popup-menu item that becomes a colour-map item: label, marker, "#", then the
// payload numbers of the item's map and of its partner (0 for none), each followed by its
// inverted flag, and the item's wanted width. The numbers name entries of the thread's menu
// payload table, so that a label read from DICOM data can name no object.
#include "imagedata/ColorMap.h"
#include "ui/menus/CColorMapMenuButton.h"

#include <string>
#include <string_view>

namespace menus {

inline constexpr std::wstring_view kColorMapMenuMarker = L"# COLOR MAP #";

// Registers the maps in the calling thread's payload table and writes their numbers.
std::wstring BuildColorMapMenuItemText(const std::wstring& label, const ColorMaps::ColorMap& map,
                                       const ColorMaps::ColorMap& partner, int width);

// What a colour-map item text says. The maps are empty when the text names none, or names a
// number never issued, of another kind or dropped with its menu; a payload that is not the
// builder's five fields names no map at all and keeps the default width.
struct ColorMapMenuItemPayload {
    std::wstring label;          // all before the first marker; the whole text without one
    ColorMaps::ColorMap map;     // holds a reference of its own
    ColorMaps::ColorMap partner; // holds a reference of its own
    int width = kDefaultColorMapItemWidth;
};

// Reads a text made by BuildColorMapMenuItemText. The payload is all after the first marker, so
// a label holding the marker leaves more than the builder's five fields there and the item
// names no map at all.
ColorMapMenuItemPayload ReadColorMapMenuItemText(std::wstring_view text);
}
