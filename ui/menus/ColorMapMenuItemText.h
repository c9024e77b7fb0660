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

// Registers the maps in the calling thread's payload table and writes their numbers.
std::wstring BuildColorMapMenuItemText(const std::wstring& label, const ColorMaps::ColorMap& map,
                                       const ColorMaps::ColorMap& partner, int width);
// Registers the colour-map item class for the marker (once per process is enough; repeating is
// harmless).
void RegisterColorMapMenuButton();

}
