#pragma once
// What the square marks among a view's corner texts share: their side, the panes that show none,
// and their way of painting a vector icon with a black halo.
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusPath.h"

#include <cstdint>
#include <optional>

namespace views {

// The tag of the panes of an embedded working area, whose views show neither star nor clock.
inline constexpr std::int32_t kEmbeddedPaneTag = 2;

// The side of the key-object star and of the latest-study clock: a tenth of the view's client
// height, at most 1.8 times the height of the corner-text font.
int MarkSide(int clientHeight, int fontHeight);

// The marks' way of painting a path with GDI+, anti-aliased: first a black halo pen of
// `haloWidth`, then the fill (none without one), then the outline pen; round caps and joins.
// False when GDI+ cannot draw on the DC.
bool PaintHaloedPath(HDC dc, const Gdiplus::GraphicsPath& path, Gdiplus::ARGB outline, float outlineWidth,
                     float haloWidth, std::optional<Gdiplus::ARGB> fill);

}
