#pragma once
// Colours and a CDC over a memory surface, for the drawing tests of the class library.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/WindowPaint.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace mfctest {

using gditest::kBlack;
using gditest::kWhite;
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kMagenta = RGB(255, 0, 255);

struct Probe {
    int x;
    int y;
    COLORREF expected;
};

// A CDC over a white memory surface, given back before the surface goes.
class SurfaceDC {
public:
    SurfaceDC(int width, int height, COLORREF fill = kWhite) : surface(width, height, fill) { dc.Attach(surface.Dc()); }
    ~SurfaceDC() { dc.Detach(); }
    void ExpectProbes(const std::vector<Probe>& probes) const
    {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << "at (" << probe.x << ", " << probe.y << ")");
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected) << std::hex;
        }
    }
    gditest::MemorySurface surface;
    CDC dc;
};

// Writes what `target` holds as the PNG `name` where QV_SCREENSHOT_DIR points, for a look at
// what was drawn; nothing without it.
inline void SaveWhenAsked(const SurfaceDC& target, const char* name)
{
    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    std::string error;
    EXPECT_TRUE(platform::WritePng(target.surface.Bitmap(), std::filesystem::path(folder) / name, platform::PngAlpha::Opaque, error))
        << error;
}

// Fills `rect` of `dc` with `colour`, through a brush of its own.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The pixel at `point` of the top-level `window`'s back buffer (its window coordinates).
inline COLORREF BackBufferPixel(HWND window, POINT point)
{
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(window, point, colour)) << point.x << "," << point.y;
    return colour;
}

// A 16 x 16 icon of ours, with its colour bitmap (a handle of the wrong kind for icon setters).
class TestIcon {
public:
    TestIcon() : colour(CreateBitmap(16, 16, 1, 32, nullptr)), m_mask(CreateBitmap(16, 16, 1, 1, nullptr))
    {
        ICONINFO info{TRUE, 0, 0, m_mask, colour};
        icon = CreateIconIndirect(&info);
    }
    ~TestIcon()
    {
        DestroyIcon(icon);
        DeleteObject(colour);
        DeleteObject(m_mask);
    }
    TestIcon(const TestIcon&) = delete;
    TestIcon& operator=(const TestIcon&) = delete;

    HBITMAP colour;
    HICON icon = nullptr;

private:
    HBITMAP m_mask;
};

}
