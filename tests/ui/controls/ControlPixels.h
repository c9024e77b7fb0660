#pragma once
// What a control shows on the headless screen: the pixels of its client area read from the back
// buffer of the frameless top-level window it lives in, as drawn so far (nothing needs to have
// been presented).
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"

#include <gtest/gtest.h>

#include <vector>

namespace uitest {

// Paints `window` whole at once, its frame and every child included, as a full repaint would.
inline void PaintWhole(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The pixel at a client point of `window`, which is `top` or a window inside it. `top` has no
// frame, so that its window coordinates are its client coordinates.
inline COLORREF ClientPixel(HWND top, HWND window, POINT client)
{
    POINT point = client;
    MapWindowPoints(window, top, &point, 1);
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(top, point, colour)) << point.x << "," << point.y;
    return colour;
}

// The pixel at a client point of `window`, which is `top` or a window inside it, where `top` may
// have a frame: the point is taken in `top`'s window coordinates.
inline COLORREF FramedClientPixel(HWND top, HWND window, POINT client)
{
    POINT point = client;
    ClientToScreen(window, &point);
    RECT frame{};
    GetWindowRect(top, &frame);
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(top, POINT{point.x - frame.left, point.y - frame.top}, colour))
        << point.x << "," << point.y;
    return colour;
}

// Every pixel of `window`'s client area, row by row.
inline std::vector<COLORREF> ClientPixels(HWND top, HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(ClientPixel(top, window, POINT{x, y}));
    return pixels;
}

}
