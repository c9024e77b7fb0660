#pragma once
// What the drawing module paints pixels with, and painting under a binary raster operation.
// Internal to the drawing module.
#include "platform/base/Types.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Brush;
class DeviceContext;
class DeviceDrawing;

// One colour, or a tile of colours repeated from an origin. A tile's pixel may be clear (its
// top byte 0): there the destination stays as it is, as in the gaps of a hatch drawn in
// TRANSPARENT mode.
class Paint {
public:
    static Paint Solid(COLORREF color);
    // The brush as it paints in the DC now: a monochrome pattern in the DC's text and background
    // colours, a hatch's gaps in the background colour or clear by the background mode, tiles
    // aligned to the DC's brush origin. False for a null brush: nothing is painted.
    static bool OfBrush(const Brush& brush, const DeviceContext& dc, Paint& paint);

    bool IsSolid() const { return m_tile.empty(); }
    // 0x00RRGGBB of a solid paint.
    std::uint32_t Pixel() const { return m_pixel; }
    int TileWidth() const { return m_tileWidth; }
    // Row `y` of the tile (0xAARRGGBB, top byte 0 or 0xFF), wrapped.
    const std::uint32_t* TileRow(int y) const;
    // The surface pixel where the tile's first pixel lies.
    POINT TileOrigin() const { return m_tileOrigin; }

    // Makes the paint the context's source, where user space maps to the surface by adding
    // `userToSurface`.
    void SetSource(cairo_t* context, POINT userToSurface) const;

private:
    std::uint32_t m_pixel = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    std::vector<std::uint32_t> m_tile;
    POINT m_tileOrigin{0, 0};
};

// What a cover adds to a context: a path it fills or strokes itself, with the context's
// source left as it finds it. The context's user space is the DC's logical coordinates.
using Cover = std::function<void(cairo_t*)>;

// Paints the pixels that `cover` covers with `paint` under the binary raster operation `mix`
// (R2_BLACK ... R2_WHITE): the new pixel from the paint's P and the old one's D.
void PaintCovered(DeviceDrawing& drawing, const Paint& paint, int mix, const Cover& cover);
// The same for a rectangle in logical coordinates, without a path.
void PaintRectangle(DeviceDrawing& drawing, const Paint& paint, int mix, const RECT& logical);

}
