// Binary raster operations over lines and fills, and PatBlt's operations without a source.
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using gditest::MemorySurface;

using Rule = std::function<std::uint32_t(std::uint32_t p, std::uint32_t d)>;

// One operation under test: the mode handed to SetROP2, the label shown when a check fails, and a
// reference rule that works out the result on whole pixels, each bit independent of its
// neighbours.
struct MixCase {
    int mode;
    const char* name;
    Rule rule;   // the definition of the operation, bit by bit
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its sixteen modes, R2_BLACK to R2_WHITE, are the sixteen possible truth tables of
// one pen bit and one destination bit.
const std::vector<MixCase>& MixCases()
{
    static const std::vector<MixCase> cases = {
        {R2_BLACK, "black", [](std::uint32_t, std::uint32_t) { return 0u; }},
        {R2_NOTMERGEPEN, "not merge pen", [](std::uint32_t p, std::uint32_t d) { return ~(p | d); }},
        {R2_MASKNOTPEN, "mask not pen", [](std::uint32_t p, std::uint32_t d) { return ~p & d; }},
        {R2_NOTCOPYPEN, "not copy pen", [](std::uint32_t p, std::uint32_t) { return ~p; }},
        {R2_MASKPENNOT, "mask pen not", [](std::uint32_t p, std::uint32_t d) { return p & ~d; }},
        {R2_NOT, "not", [](std::uint32_t, std::uint32_t d) { return ~d; }},
        {R2_XORPEN, "xor pen", [](std::uint32_t p, std::uint32_t d) { return p ^ d; }},
        {R2_NOTMASKPEN, "not mask pen", [](std::uint32_t p, std::uint32_t d) { return ~(p & d); }},
        {R2_MASKPEN, "mask pen", [](std::uint32_t p, std::uint32_t d) { return p & d; }},
        {R2_NOTXORPEN, "not xor pen", [](std::uint32_t p, std::uint32_t d) { return ~(p ^ d); }},
        {R2_NOP, "nop", [](std::uint32_t, std::uint32_t d) { return d; }},
        {R2_MERGENOTPEN, "merge not pen", [](std::uint32_t p, std::uint32_t d) { return ~p | d; }},
        {R2_COPYPEN, "copy pen", [](std::uint32_t p, std::uint32_t) { return p; }},
        {R2_MERGEPENNOT, "merge pen not", [](std::uint32_t p, std::uint32_t d) { return p | ~d; }},
        {R2_MERGEPEN, "merge pen", [](std::uint32_t p, std::uint32_t d) { return p | d; }},
        {R2_WHITE, "white", [](std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
    };
    return cases;
}

// Runs the rule on 0xRRGGBB pixels and turns the result back into a COLORREF, whose red sits in
// the low byte. The mask drops the top byte that ~ fills with ones: "not copy pen" with RGB(0x65,
// 0x43, 0x21) gives 0xFF9ABCDE, then 0x9ABCDE, so RGB(0x9A, 0xBC, 0xDE).
COLORREF Expected(const Rule& rule, COLORREF pen, COLORREF destination)
{
    const std::uint32_t bits = rule(MemorySurface::ToPixel(pen), MemorySurface::ToPixel(destination)) & 0xFFFFFFu;
    return RGB(static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits));
}

TEST(MixModes, EveryOperationOverLinesShapesAndRegionsFollowsItsDefinition)
{
    // Black and white on both sides put the four possible pairs of pen and destination bits before
    // each mode. The mixed colours differ per channel, so swapped channels show up. The last pen
    // is the complement of the last destination: xor there gives white and mask pen gives black.
    const COLORREF destinations[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA)};
    const COLORREF pens[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0x65, 0x43, 0x21), RGB(0x0F, 0xF0, 0x55)};
    for (const MixCase& c : MixCases()) {
        for (const COLORREF d : destinations) {
            for (const COLORREF p : pens) {
                SCOPED_TRACE(std::string(c.name) + " pen " + std::to_string(p) + " over " + std::to_string(d));
                // A fresh surface per combination gives a DC still in its default mode and a plain
                // background of d. The shapes below keep to separate areas, so each probe sees one
                // operation applied to an untouched d.
                MemorySurface surface(40, 40, d);
                const HDC dc = surface.Dc();
                EXPECT_EQ(SetROP2(dc, c.mode), R2_COPYPEN);
                EXPECT_EQ(GetROP2(dc), c.mode);
                const HPEN pen = CreatePen(PS_SOLID, 1, p);
                const HBRUSH brush = CreateSolidBrush(p);
                const HGDIOBJ oldPen = SelectObject(dc, pen);
                const HGDIOBJ oldBrush = SelectObject(dc, brush);
                const COLORREF expected = Expected(c.rule, p, d);

                MoveToEx(dc, 0, 1, nullptr);
                // LineTo leaves out its end point: pixels 0 to 9 are drawn and pixel 10 keeps d.
                LineTo(dc, 10, 1);
                EXPECT_EQ(surface.At(5, 1), expected) << "line";
                EXPECT_EQ(surface.At(10, 1), d) << "past the line's end";

                // The outline and the fill each meet their pixels once.
                Rectangle(dc, 0, 5, 10, 15);
                // This corner belongs to two sides of the outline. Were it mixed twice, xor pen
                // would bring d back here.
                EXPECT_EQ(surface.At(0, 5), expected) << "outline";
                EXPECT_EQ(surface.At(5, 10), expected) << "fill";

                const POINT triangle[] = {{20, 20}, {39, 20}, {20, 39}};
                // The null pen reduces the polygon to its fill. The returned pen can be ignored,
                // since oldPen already holds the DC's first one.
                SelectObject(dc, GetStockObject(NULL_PEN));
                Polygon(dc, triangle, 3);
                EXPECT_EQ(surface.At(24, 24), expected) << "polygon";

                const HRGN region = CreateRectRgn(0, 30, 10, 40);
                FillRgn(dc, region, brush);
                EXPECT_EQ(surface.At(5, 35), expected) << "region";
                DeleteObject(region);

                // FillRect copies whatever the mode.
                const RECT box{30, 0, 40, 10};
                FillRect(dc, &box, brush);
                EXPECT_EQ(surface.At(35, 5), p) << "FillRect";

                // A GDI object should be out of the DC before it is deleted, so the old pen and
                // brush go back first.
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(pen);
                DeleteObject(brush);
            }
        }
    }
}

TEST(MixModes, XorTwiceRestoresThePicture)
{
    MemorySurface surface(30, 30, RGB(10, 200, 30));
    // A pixel of another colour, which must survive too. It is the one left out of the 899 counted
    // below.
    surface.Bits()[3 * 30 + 4] = 0x123456;
    const HDC dc = surface.Dc();
    SetROP2(dc, R2_XORPEN);
    const HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    const HGDIOBJ old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 2, 20, 20);
    // Without this check, a Rectangle that drew nothing would pass the two checks after the second
    // pass.
    EXPECT_NE(surface.At(2, 2), RGB(10, 200, 30));
    Rectangle(dc, 2, 2, 20, 20);
    EXPECT_EQ(surface.Count(RGB(10, 200, 30)), 30 * 30 - 1);
    EXPECT_EQ(surface.Bits()[3 * 30 + 4] & 0xFFFFFFu, 0x123456u);
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST(MixModes, ModesOutOfRangeAreRefused)
{
    MemorySurface surface(4, 4);
    // Valid modes run from 1 to 16, so 0 and 17 sit just outside. The last error is cleared each
    // round, or the code left by the round before could satisfy the check.
    for (const int mode : {0, 17, -1}) {
        SetLastError(0);
        EXPECT_EQ(SetROP2(surface.Dc(), mode), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // A refused call leaves the mode in force as it was.
    EXPECT_EQ(GetROP2(surface.Dc()), R2_COPYPEN);
    EXPECT_EQ(SetROP2(nullptr, R2_XORPEN), 0);
}

TEST(PatBltOperations, OperationsOfPatternAndDestinationAlone)
{
    const COLORREF d = RGB(0x12, 0x34, 0x56);
    const COLORREF p = RGB(0xF0, 0x0F, 0x55);
    struct Case {
        const char* name;
        DWORD rop;
        Rule rule;
    };
    // Bits 16 to 23 of a raster code are a truth table indexed by 4 * pattern + 2 * source +
    // destination. 0x50 sets entries 4 and 6, pattern 1 and destination 0 with either source, so
    // no source is needed.
    const Case cases[] = {
        {"PATCOPY", PATCOPY, [](std::uint32_t pen, std::uint32_t) { return pen; }},
        {"PATINVERT", PATINVERT, [](std::uint32_t pen, std::uint32_t dest) { return pen ^ dest; }},
        {"DSTINVERT", DSTINVERT, [](std::uint32_t, std::uint32_t dest) { return ~dest; }},
        {"BLACKNESS", BLACKNESS, [](std::uint32_t, std::uint32_t) { return 0u; }},
        {"WHITENESS", WHITENESS, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
        {"not pattern", 0x000F0001, [](std::uint32_t pen, std::uint32_t) { return ~pen; }},
        {"pattern and not destination", 0x00500325, [](std::uint32_t pen, std::uint32_t dest) { return pen & ~dest; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface surface(20, 20, d);
        const HBRUSH brush = CreateSolidBrush(p);
        const HGDIOBJ old = SelectObject(surface.Dc(), brush);
        // The DC's mix mode has no say.
        SetROP2(surface.Dc(), R2_BLACK);
        EXPECT_TRUE(PatBlt(surface.Dc(), 2, 3, 10, 5, c.rop));
        const COLORREF expected = Expected(c.rule, p, d);
        // The box covers x 2 to 11 and y 3 to 7, so 50 matches mean it is full. The next two
        // probes are the first pixels to its right and below it.
        EXPECT_EQ(surface.Count(expected, RECT{2, 3, 12, 8}), 50);
        EXPECT_EQ(surface.At(12, 3), d);
        EXPECT_EQ(surface.At(2, 8), d);
        SelectObject(surface.Dc(), old);
        DeleteObject(brush);
    }

    MemorySurface surface(8, 8, d);
    SetLastError(0);
    // SRCCOPY depends on a source, which PatBlt does not have, so it is refused.
    EXPECT_FALSE(PatBlt(surface.Dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A null brush leaves the pattern operations nothing to paint, the others work on.
    SelectObject(surface.Dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(surface.Dc(), 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(surface.At(1, 1), d);
    EXPECT_TRUE(PatBlt(surface.Dc(), 0, 0, 4, 4, DSTINVERT));
    // DSTINVERT ignores the brush: ~0x123456 is 0xEDCBA9 in its low 24 bits.
    EXPECT_EQ(surface.At(1, 1), RGB(0xED, 0xCB, 0xA9));
}

}
