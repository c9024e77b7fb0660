#pragma once
// The brush and pen every rectangle tracker draws with, made once for the process.
#include "platform/base/Types.h"

// The hatching of borders and insides: an 8 x 8 monochrome pattern of diagonal lines (rows
// 0x1111, 0x2222, 0x4444, 0x8888, twice). Null when it cannot be made.
HBRUSH TrackerHatchBrush();
// A one-pixel dotted black pen.
HPEN TrackerDottedPen();
