#pragma once
// The program's own cursors at a lower colour depth. The cursors are stored with 32 bits a
// pixel; when the "CursorBPP" setting asks for 1, 4, 8 or 24 bits, every cursor loaded by number
// from the program's own module is converted once to that depth and handed out from a cache.
// Every other cursor request is left as it is.
#include "platform/base/Types.h"
#include "platform/gdi/BitmapFunctions.h"

#include <array>
#include <span>

struct PaletteColour {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// The colour tables of depths 4 and 8.
std::span<const PaletteColour, 16> Palette16();
std::span<const PaletteColour, 256> Palette256();
// The first entry nearest to the colour (squared distance over blue, green and red).
int NearestPaletteIndex(std::span<const PaletteColour> palette, BYTE red, BYTE green, BYTE blue);

// The depth cursors are converted to: 32 (none) until the replacement is installed.
int CursorColorDepth();

// A top-down DIB section of the colour image's sides at `depth` (4 and 8 with their colour
// table, 24 without), its pixels cleared; `description` receives it with its stride and bits.
HBITMAP CreatePaletteDib(const BITMAP& colourImage, int depth, BITMAP& description);

// A new cursor converted from `loaded` (a 32-bit colour cursor) to `depth`, or null when it is
// monochrome, not of 32 bits, or cannot be converted.
HCURSOR ConvertCursor(HCURSOR loaded, int depth);

// The cursor `id` of `module` at `depth`, converted once and then taken from the cache; the
// cursor as loaded when it cannot be converted or the depth is not 1, 4, 8 or 24.
[[nodiscard]] HCURSOR LoadReducedCursor(HINSTANCE module, WORD id, int depth);

// Serves the cursors of `ownModule` (the program's module unless given) at `depth` from now on.
// Only the first call with a depth other than 32 has an effect.
void InstallCursorReplacement(int depth, HINSTANCE ownModule = nullptr);
// Installs the replacement when "CursorBPP" asks for fewer than 32 bits.
void InstallCursorReplacementFromSettings(HINSTANCE ownModule = nullptr);
