#pragma once
// Contour outlines on the clipboard under the program's polygon format: one movable block of a
// 32-bit unsigned point count n followed by n points of two 64-bit floats x and y (the first at
// offset 4, unaligned), in the 2D image coordinates of the view the outline was copied from;
// 4 + 16 n bytes in all. The frame's contour commands and the views' polygon clipboard both go
// through these functions, so that the block is written and read in one place.
#include "core/geometry/Polygon.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <optional>

namespace frames {

// The clipboard calls the functions below make, so that a test can stand in for a clipboard
// that refuses a step. The default forwards to the platform's clipboard.
class ContourClipboardCalls {
public:
    virtual ~ContourClipboardCalls() = default;
    virtual BOOL Open(HWND owner);
    virtual BOOL Empty();
    virtual HANDLE SetData(UINT format, HANDLE block);
    virtual HANDLE GetData(UINT format);
    virtual BOOL Close();
};

// Installs the calls (null: the platform's again); returns the ones used before.
ContourClipboardCalls* UseContourClipboardCalls(ContourClipboardCalls* calls);

// The size of the block of an outline of `points` points.
std::size_t ContourClipboardBlockSize(std::size_t points);

// Empties the clipboard, opened for `owner`, and places the outline under `format`. False when
// the clipboard cannot be opened or emptied, the block cannot be made or the clipboard refuses
// it; the block is freed then.
bool PutContourOnClipboard(HWND owner, UINT format, const zolib::Polygon& outline);

// Whether the clipboard, opened for `owner`, holds a block under `format`; false when it cannot
// be opened.
bool IsContourOnClipboard(HWND owner, UINT format);

// The outline the clipboard holds under `format`. Anything could have put data there: only a
// block of at least 4 bytes whose points fit its size (reckoned in 64 bits) and whose
// coordinates are all finite is read; anything else, a clipboard that cannot be opened or one
// without the format gives none. A count of 0 gives an empty outline.
[[nodiscard]] std::optional<zolib::Polygon> ReadContourFromClipboard(HWND owner, UINT format);

}
