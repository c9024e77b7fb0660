#pragma once
// The pixels of a cell caption, ready to be blended over the cell: from the process-wide caption
// cache when it holds them, otherwise rendered and handed to the cache.
#include "platform/base/Types.h"

#include <functional>
#include <string>

namespace Thumbs {

class CachedBitmap;

// The rows of a caption's pixels that hold ink, top-down, as a half-open range; every other row
// is all zero words, which blend to nothing. Empty (first == last) when no pixel has ink.
struct CaptionInkRows {
    int first = 0;
    int last = 0;
};

// Makes `bitmap` a 32-bit DIB section of `rect`'s size on `dc` and fills it with the caption
// `text`: a cache hit is copied in, a miss is drawn by `render` into the section (its pixels
// start as they are) and a copy of them is kept in the cache. False when the section of that
// size cannot be had (a rectangle without area, a failed creation): then nothing is rendered,
// the cache is not asked and the caption is not to be drawn. False too when `render` answers
// false (it could not draw the caption): such pixels are not kept, so a later draw tries again.
// Given `ink`, on success it holds the rows with ink, and of a cache hit only those rows are
// copied into the section: its other rows keep whatever they held and are not to be drawn.
[[nodiscard]] bool PrepareCaptionPixels(CachedBitmap& bitmap, HDC dc, const std::wstring& text, const RECT& rect,
                                        const std::function<bool(const CachedBitmap&)>& render,
                                        CaptionInkRows* ink = nullptr);
}
