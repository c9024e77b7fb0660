/*
 * Measures a window's border and paints it. The window rectangle is mapped into client
 * coordinates, where the distance to the client origin gives the thickness; a thickness in turn
 * shrinks the screen rectangle to the region inside the border. The drawing functions know nothing
 * of the window: they take a device context and a rectangle in that context's coordinates.
 */
#include "ui/controls/NonClientBorder.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"

#include <algorithm>
#include <utility>

CRect WindowRectInClient(HWND window)
{
    CRect rect;
    GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    MapWindowPoints(nullptr, window, corners, 2);
    rect.SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    if ((platform::ExStyleOf(window) & WS_EX_LAYOUTRTL) != 0)
        std::swap(rect.left, rect.right);
    return rect;
}

int BorderThickness(HWND window)
{
    const CRect windowInClient = WindowRectInClient(window);
    // The client area starts at 0, 0, so the window's left and top are negative or zero. A left of
    // -2 and a top of -25 give 2: the smaller one keeps a caption from counting as border.
    return std::min(-windowInClient.left, -windowInClient.top);
}

platform::GdiHandle<HRGN> InsideBorderRegion(HWND window, int thickness, HRGN update)
{
    CRect inner;
    GetWindowRect(window, &inner);
    inner.DeflateRect(thickness, thickness);
    platform::GdiHandle<HRGN> region(CreateRectRgnIndirect(&inner));
    // The whole-window value is a marker and not a region handle, so it must not reach CombineRgn.
    if (region && update != nullptr && update != kWholeWindowUpdate)
        CombineRgn(region.Get(), region.Get(), update, RGN_AND);
    return region;
}

void DrawPlainFrame(HDC dc, CRect rect, COLORREF outline, COLORREF inner, int innerRings)
{
    platform::GdiHandle<HBRUSH> outlineBrush(CreateSolidBrush(outline));
    platform::GdiHandle<HBRUSH> innerBrush(CreateSolidBrush(inner));
    // Ring 0 is the outline, so innerRings = 1 draws two rings. A small rectangle ends the loop
    // early, once deflating has emptied it.
    for (int ring = 0; ring <= innerRings && !rect.IsRectEmpty(); ++ring) {
        FrameRect(dc, &rect, ring == 0 ? outlineBrush.Get() : innerBrush.Get());
        rect.DeflateRect(1, 1);
    }
}

void FillCornerPixels(HDC dc, const CRect& rect, HBRUSH brush)
{
    if (brush == nullptr)
        return;
    // FillRect leaves out the right and bottom edges, so the last column is right - 1 and the last
    // row bottom - 1.
    const RECT pixels[] = {{rect.left, rect.top, rect.left + 1, rect.top + 1},
                           {rect.right - 1, rect.top, rect.right, rect.top + 1},
                           {rect.left, rect.bottom - 1, rect.left + 1, rect.bottom},
                           {rect.right - 1, rect.bottom - 1, rect.right, rect.bottom}};
    for (const RECT& pixel : pixels)
        FillRect(dc, &pixel, brush);
}
