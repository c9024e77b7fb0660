#pragma once
// The text of a popup-menu item that becomes a colour-map item: label, marker, "#", then the
// payload numbers of the item's map and of its partner (0 for none), each followed by its
// inverted flag, and the item's wanted width. The numbers name entries of the thread's menu
// payload table, so that a label read from DICOM data can name no object.
#include "imagedata/ColorMap.h"

#include <string>
#include <string_view>

namespace menus {

inline constexpr std::wstring_view kColorMapMenuMarker = L"# COLOR MAP #";

// The width a colour-map item asks for when its text names none.
inline constexpr int kDefaultColorMapItemWidth = 167;

// Registers the maps in the calling thread's payload table and writes their numbers.
std::wstring BuildColorMapMenuItemText(const std::wstring& label, const ColorMaps::ColorMap& map,
                                       const ColorMaps::ColorMap& partner, int width);

// What a colour-map item text says. The maps are empty when the text names none, or names a
// number never issued, of another kind or dropped with its menu; a payload that is not the
// builder's five fields names no map at all and keeps the default width.
struct ColorMapMenuItemPayload {
    std::wstring label;          // all before the last marker; the whole text without one
    ColorMaps::ColorMap map;     // holds a reference of its own
    ColorMaps::ColorMap partner; // holds a reference of its own
    int width = kDefaultColorMapItemWidth;
};

// Reads a text made by BuildColorMapMenuItemText. The payload is the one after the last marker:
// the builder writes it last, so a label holding the marker and numbers of its own names
// nothing.
ColorMapMenuItemPayload ReadColorMapMenuItemText(std::wstring_view text);

// Registers the colour-map item class for the marker (once per process is enough; repeating is
// harmless).
void RegisterColorMapMenuButton();

}
