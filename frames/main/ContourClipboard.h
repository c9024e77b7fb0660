#pragma once
// Contour outlines on the clipboard under the program's polygon format: one movable block of a
// 32-bit signed point count n followed by n points of two 64-bit floats x and y, in the 2D
// coordinates of the view the outline was copied from; 4 + 16 n bytes in all.
#include "core/geometry/Polygon.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <optional>

namespace frames {

// The size of the block of an outline of `points` points.
[[nodiscard]] std::size_t ContourClipboardBlockSize(std::size_t points);

// Empties the clipboard, opened for `owner`, and places the outline under `format`. False,
// leaving the clipboard as it was, when it cannot be opened or emptied or the block cannot be
// made.
bool PutContourOnClipboard(HWND owner, UINT format, const zolib::Polygon& outline);

// The outline the clipboard holds under `format`. Anything could have put data there: only a
// block of at least 4 bytes whose count is not negative, whose points fit its size and whose
// coordinates are all finite is read; anything else, a clipboard that cannot be opened or one
// without the format gives none. A count of 0 gives an empty outline.
[[nodiscard]] std::optional<zolib::Polygon> ReadContourFromClipboard(HWND owner, UINT format);

}
