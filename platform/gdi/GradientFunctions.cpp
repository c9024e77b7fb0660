#include "platform/gdi/GradientFunctions.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The unit direction of `turned` degrees (0 to 359) in device coordinates, exact at the quarter
// turns so that axis-aligned gradients come out the same on every row or column.
void GradientDirection(int turned, double& dx, double& dy)
{
    switch (turned) {
    case 0: dx = 1; dy = 0; return;
    case 90: dx = 0; dy = 1; return;
    case 180: dx = -1; dy = 0; return;
    case 270: dx = 0; dy = -1; return;
    default: {
        const double radians = turned * std::numbers::pi / 180.0;
        dx = std::cos(radians);
        dy = std::sin(radians);
    }
    }
}

COLORREF GradientColour(COLORREF from, COLORREF to, double share)
{
    const auto channel = [share](int a, int b) {
        return static_cast<BYTE>(std::lround(a + (b - a) * share));
    };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

}

BOOL FillLinearGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, int angle)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return FALSE;
    const int turned = ((angle % 360) + 360) % 360;
    double dx = 0;
    double dy = 0;
    GradientDirection(turned, dx, dy);
    // The place of a pixel along the direction, and the range its corners span.
    const auto place = [dx, dy](int x, int y) { return x * dx + y * dy; };
    const double corners[] = {place(0, 0), place(width - 1, 0), place(0, height - 1), place(width - 1, height - 1)};
    const double first = *std::min_element(std::begin(corners), std::end(corners));
    const double span = *std::max_element(std::begin(corners), std::end(corners)) - first;
    const auto share = [&](int x, int y) { return span > 0 ? (place(x, y) - first) / span : 0.0; };

    // Along an axis every column or row is one colour: a line of fill each.
    const auto fillLine = [&](const RECT& line, COLORREF colour) {
        const HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &line, brush);
        DeleteObject(brush);
    };
    if (turned % 180 == 0) {
        for (int x = 0; x < width; ++x)
            fillLine(RECT{rect.left + x, rect.top, rect.left + x + 1, rect.bottom}, GradientColour(from, to, share(x, 0)));
        return TRUE;
    }
    if (turned % 180 == 90) {
        for (int y = 0; y < height; ++y)
            fillLine(RECT{rect.left, rect.top + y, rect.right, rect.top + y + 1}, GradientColour(from, to, share(0, y)));
        return TRUE;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(dc, rect.left + x, rect.top + y, GradientColour(from, to, share(x, y)));
    return TRUE;
}
