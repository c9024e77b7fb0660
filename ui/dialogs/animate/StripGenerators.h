#pragma once
// The pictures of the indicators, drawn anti-aliased on 32-bit ARGB bitmaps and handed over as
// GDI bitmaps with premultiplied alpha, ready for AlphaBlend.
#include "platform/base/Types.h"

namespace Animate {

// `frames` frames of the waiting wheel of `width` x `height` each, stacked top to bottom; in
// frame i segment i is the brightest. Null when the bitmap cannot be made.
HBITMAP GenerateWaitingStrip(int width, int height, int frames);

// The failed sign, one frame of `width` x `height`. Null when the bitmap cannot be made.
HBITMAP GenerateFailedSign(int width, int height);
}
