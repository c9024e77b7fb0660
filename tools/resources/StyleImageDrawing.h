#pragma once
// Draws the picture of one style image element in a look's colours: the strip of its state
// images (a grid's states downwards, a list's images side by side), as a 32-bit DIB section
// with premultiplied alpha that the caller deletes.
#include "StylePalette.h"

#include "platform/base/Types.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "ui/themes/FlatBlueImageTable.h"

namespace qvtools {

HBITMAP DrawStyleImage(const StyleImageElement& row, const StylePalette& palette);
// The strip of one of the blue theme's flat tiles, likewise.
HBITMAP DrawFlatBlueTile(const FlatBlueImage& image);
}
