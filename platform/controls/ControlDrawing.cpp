#include "platform/controls/ControlDrawing.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/PaintFunctions.h"

namespace platform {

namespace {

// Runs `measure` on a DC of `window` with `font` selected.
template <typename Measure>
int MeasureIn(HWND window, HFONT font, Measure measure)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    const int result = measure(dc);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return result;
}

}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

int TextWidthIn(HWND window, HFONT font, const std::wstring& text)
{
    if (text.empty())
        return 0;
    return MeasureIn(window, font, [&text](HDC dc) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    });
}

int LineHeightIn(HWND window, HFONT font)
{
    return MeasureIn(window, font, [](HDC dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return static_cast<int>(metrics.tmHeight);
    });
}

}
