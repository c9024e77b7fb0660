#include "frames/generic/LumaScaling.h"

#include <algorithm>

namespace {

BYTE TruncatedComponent(double value)
{
    // Truncation, not rounding: (240, 240, 240) scaled by 0.8 must land on 192 exactly as the
    // edge's dark shade, and values just below an integer must not round up.
    const double clamped = std::clamp(value, 0.0, 255.0);
    return static_cast<BYTE>(static_cast<int>(clamped));
}

}

COLORREF ScaleLuma(COLORREF color, double factor)
{
    const double r = GetRValue(color);
    const double g = GetGValue(color);
    const double b = GetBValue(color);
    // Evaluated left to right as written: a reordering changes the last bit and with it the
    // truncated result for some inputs.
    double y = 0.299 * r + 0.587 * g + 0.114 * b;
    const double cb = -0.168736 * r - 0.331264 * g + 0.5 * b;
    const double cr = 0.5 * r - 0.418688 * g - 0.081312 * b;
    y = y * factor;
    return RGB(TruncatedComponent(y + 1.402 * cr), TruncatedComponent(y - 0.344136 * cb - 0.714136 * cr),
               TruncatedComponent(y + 1.772 * cb));
}
