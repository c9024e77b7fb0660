// One picture of every pen style and every hatch, written as a PNG beside the test program (or
// into QV_SCREENSHOT_DIR) for a person to look at, with probes of what it must hold.
#include "platform/gdi/Png.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using gditest::kBlack;
using gditest::kRed;
using gditest::kWhite;
using gditest::MemorySurface;

constexpr COLORREF kStyleGrey = RGB(192, 192, 192);

TEST(StylePicture, EveryPenStyleAndHatchInOnePicture)
{
    MemorySurface surface(420, 300, kWhite);
    const HDC dc = surface.Dc();
    SetBkColor(dc, kStyleGrey);
    const LOGBRUSH black{BS_SOLID, kBlack, 0};
    const DWORD user[] = {6, 2, 1, 2};
    const HPEN pens[] = {
        CreatePen(PS_SOLID, 1, kBlack),
        CreatePen(PS_DASH, 1, kBlack),
        CreatePen(PS_DOT, 1, kBlack),
        CreatePen(PS_DASHDOT, 1, kBlack),
        CreatePen(PS_DASHDOTDOT, 1, kBlack),
        ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &black, 0, nullptr),
        ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &black, 4, user),
    };
    // Each style twice: with its gaps transparent (left), then opaque in grey (right), and once
    // on a slant.
    int y = 10;
    for (const HPEN pen : pens) {
        ASSERT_NE(pen, nullptr);
        SelectObject(dc, pen);
        SetBkMode(dc, TRANSPARENT);
        MoveToEx(dc, 10, y, nullptr);
        LineTo(dc, 200, y);
        SetBkMode(dc, OPAQUE);
        MoveToEx(dc, 210, y, nullptr);
        LineTo(dc, 400, y);
        MoveToEx(dc, 10, y + 4, nullptr);
        LineTo(dc, 200, y + 10);
        y += 16;
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    for (const HPEN pen : pens)
        DeleteObject(pen);

    // Nine-pixel geometric lines, with each cap, and a turn with each join.
    const DWORD caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
    const DWORD joins[] = {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND};
    for (int i = 0; i < 3; ++i) {
        const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | caps[i] | joins[i], 9, &black, 0, nullptr);
        SelectObject(dc, pen);
        const POINT turn[] = {{20 + 70 * i, 140}, {60 + 70 * i, 140}, {60 + 70 * i, 170}};
        Polyline(dc, turn, 3);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }

    // The six hatches in 48 x 48 boxes, gaps opaque in grey.
    SetBkMode(dc, OPAQUE);
    SelectObject(dc, GetStockObject(NULL_PEN));
    for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) {
        const HBRUSH brush = CreateHatchBrush(style, kBlack);
        SelectObject(dc, brush);
        const int left = 10 + style * 64;
        // A null pen leaves the right and bottom edges out: the box is 48 x 48.
        Rectangle(dc, left, 200, left + 49, 249);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }

    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    const std::filesystem::path file =
        std::filesystem::path(folder != nullptr ? folder : ".") / "gdi-pen-and-hatch-styles.png";
    std::string error;
    EXPECT_TRUE(platform::WritePng(surface.Bitmap(), file, platform::PngAlpha::Opaque, error)) << error;

    // The solid line is whole; the dash line's first gap is white on the left, grey on the right.
    EXPECT_EQ(surface.Count(kBlack, RECT{10, 10, 200, 11}), 190);
    EXPECT_EQ(surface.At(10 + 20, 26), kWhite);
    EXPECT_EQ(surface.At(210 + 20, 26), kStyleGrey);
    EXPECT_EQ(surface.At(10 + 5, 26), kBlack);
    // Each hatch box holds 36 cells; a cell's line pixels counted by hand: 8 for a single line,
    // 15 for the cross (the row and column share their corner), 16 for the diagonal cross (its
    // two diagonals of an even-sided cell never meet on a pixel).
    const int cellInk[] = {8, 8, 8, 8, 15, 16};
    for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) {
        SCOPED_TRACE(style);
        const int left = 10 + style * 64;
        const RECT box{left, 200, left + 48, 248};
        EXPECT_EQ(surface.Count(kBlack, box), 36 * cellInk[style]);
        EXPECT_EQ(surface.Count(kStyleGrey, box), 36 * (64 - cellInk[style]));
    }
    EXPECT_EQ(surface.At(5, 5), kWhite);
}

}
