// Hatch brushes and the brush origin: each hatch's cell, its gaps by the background mode, and
// fills that meet without a seam.
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gditest::kBlack;
using gditest::kRed;
using gditest::kWhite;
using gditest::MemorySurface;


// Checks hatch brushes pixel by pixel against simple formulas for an 8 x 8 cell, then their
// alignment across separate fills, their use by shapes, their description and the refusal of bad
// arguments. The formulas take coordinates within the cell, so a surface position is first reduced
// by the brush origin. Where the formula gives no line, the background mode decides between the
// background colour and the untouched white surface. Brushes that were selected are swapped out of
// the DC before they are deleted.
struct HatchCase {
    int style;
    const char* name;
    std::function<bool(int x, int y)> line;   // within the 8 x 8 cell
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<HatchCase>& HatchCases()
{
    static const std::vector<HatchCase> cases = {
        {HS_HORIZONTAL, "horizontal", [](int, int y) { return y == 0; }},
        {HS_VERTICAL, "vertical", [](int x, int) { return x == 0; }},
        {HS_FDIAGONAL, "forward diagonal", [](int x, int y) { return x == y; }},
        {HS_BDIAGONAL, "backward diagonal", [](int x, int y) { return x + y == 7; }},
        {HS_CROSS, "cross", [](int x, int y) { return x == 0 || y == 0; }},
        {HS_DIAGCROSS, "diagonal cross", [](int x, int y) { return x == y || x + y == 7; }},
    };
    return cases;
}

// Position within the cell, 0 to 7, also left of or above the origin. The remainder of a negative
// number is negative in C++, hence the added 8: value 0 with origin 3 gives -3, then 5.
int Cell(int value, int origin)
{
    return (((value - origin) % 8) + 8) % 8;
}

TEST(HatchBrushes, EachCellAtTwoBrushOriginsWithGapsByTheBackgroundMode)
{
    // The second origin differs in x and y, so swapped axes would show: vertical lines move to
    // columns 3, 11 and 19, horizontal ones to rows 5, 13 and 21.
    const POINT origins[] = {{0, 0}, {3, 5}};
    for (const HatchCase& c : HatchCases()) {
        for (const POINT origin : origins) {
            for (const int mode : {OPAQUE, TRANSPARENT}) {
                SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(origin.x) + "," +
                             std::to_string(origin.y) + (mode == OPAQUE ? " opaque" : " transparent"));
                // A new surface for each combination brings back the white pixels and the brush
                // origin of 0 that the checks below rely on.
                MemorySurface surface(24, 24);
                const HDC dc = surface.Dc();
                SetBkColor(dc, kRed);
                SetBkMode(dc, mode);
                // Starts at -1 so that reading 0 proves the call stored the old origin.
                POINT previous{-1, -1};
                EXPECT_TRUE(SetBrushOrgEx(dc, origin.x, origin.y, &previous));
                EXPECT_EQ(previous.x, 0);
                const HBRUSH brush = CreateHatchBrush(c.style, kBlack);
                ASSERT_NE(brush, nullptr);
                const RECT area{0, 0, 24, 24};
                FillRect(dc, &area, brush);
                for (int y = 0; y < 24; ++y) {
                    for (int x = 0; x < 24; ++x) {
                        const bool line = c.line(Cell(x, origin.x), Cell(y, origin.y));
                        const COLORREF expected = line ? kBlack : (mode == OPAQUE ? kRed : kWhite);
                        // Stops the test at the first wrong pixel instead of reporting up to 576
                        // of them.
                        ASSERT_EQ(surface.At(x, y), expected) << x << "," << y;
                    }
                }
                DeleteObject(brush);
            }
        }
    }
}

TEST(HatchBrushes, AdjacentFillsMeetWithoutASeamWhateverTheDcsOrigin)
{
    MemorySurface whole(40, 40);
    MemorySurface parts(40, 40);
    const HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, kBlack);
    const RECT all{0, 0, 40, 40};
    FillRect(whole.Dc(), &all, brush);
    // Two fills of the halves, the second through a moved window origin: the cells keep to
    // device space.
    const RECT left{0, 0, 17, 40};
    // Done before the window origin moves, because the rectangle is in logical coordinates. The
    // edge at 17 falls one pixel into a cell, so a pattern restarted there would not match.
    FillRect(parts.Dc(), &left, brush);
    // Logical x 0 now lands on device column 17, so a width of 23 covers columns 17 to 39.
    SetWindowOrgEx(parts.Dc(), -17, 0, nullptr);
    const RECT right{0, 0, 23, 40};
    SelectObject(parts.Dc(), brush);
    // PatBlt takes a width and height, not edges; right and bottom serve as such because left and
    // top are 0. It paints with the selected brush, which is why the brush is selected first.
    PatBlt(parts.Dc(), right.left, right.top, right.right, right.bottom, PATCOPY);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(parts.At(x, y), whole.At(x, y)) << x << "," << y;
    // Takes the hatch out of the DC, since a selected brush cannot be deleted.
    SelectObject(parts.Dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(HatchBrushes, ShapesFillWithTheHatchAndDescriptionsRoundTrip)
{
    MemorySurface surface(16, 16);
    const HBRUSH brush = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 255));
    const HGDIOBJ old = SelectObject(surface.Dc(), brush);
    // Without an outline, the pixels read below come from the brush alone.
    SelectObject(surface.Dc(), GetStockObject(NULL_PEN));
    SetBkMode(surface.Dc(), TRANSPARENT);
    Rectangle(surface.Dc(), 0, 0, 17, 17);
    // Column 8 starts the second cell and so carries a line; column 9 is a gap, left white by the
    // transparent mode.
    EXPECT_EQ(surface.At(8, 3), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(9, 3), kWhite);
    LOGBRUSH description{};
    EXPECT_EQ(GetObjectW(brush, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lbStyle, BS_HATCHED);
    EXPECT_EQ(description.lbHatch, static_cast<ULONG_PTR>(HS_VERTICAL));
    EXPECT_EQ(description.lbColor, RGB(0, 0, 255));
    // Feeds the description just read back in, to show it is complete enough to make a brush.
    const HBRUSH copy = CreateBrushIndirect(&description);
    EXPECT_NE(copy, nullptr);
    EXPECT_TRUE(UnrealizeObject(copy));
    DeleteObject(copy);
    SelectObject(surface.Dc(), old);
    DeleteObject(brush);
}

TEST(HatchBrushes, BadStylesAndHandlesAreRefused)
{
    // Hatch styles run from 0 to 5, so -1 and 6 are the nearest values outside the range.
    for (const int style : {-1, 6, 100}) {
        SetLastError(0);
        EXPECT_EQ(CreateHatchBrush(style, kBlack), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    const LOGBRUSH badHatch{BS_HATCHED, kBlack, 9};
    EXPECT_EQ(CreateBrushIndirect(&badHatch), nullptr);
    const LOGBRUSH badStyle{77, kBlack, 0};
    EXPECT_EQ(CreateBrushIndirect(&badStyle), nullptr);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    SetLastError(0);
    EXPECT_FALSE(UnrealizeObject(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(SetBrushOrgEx(nullptr, 1, 1, nullptr));
    // The DC is valid here, so the null output pointer is the only reason left to fail.
    MemorySurface surface(2, 2);
    EXPECT_FALSE(GetBrushOrgEx(surface.Dc(), nullptr));
}

}
