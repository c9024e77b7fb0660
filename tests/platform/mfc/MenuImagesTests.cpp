/*
 * Checks the menu glyph drawing by rendering glyphs into in-memory surfaces and reading the pixels
 * back. CMenuImages::Size gives the cell a glyph should fill, CMenuImages::Draw puts it on a
 * surface that starts white, and the tests then inspect the ink's bounding box, its balance
 * between halves, its colour count or single pixels. The geometry tests rest on Size, which has
 * its own table of expected sides. The state colours are shared by the whole class, so the test
 * that changes one resets them before it ends.
 */
#include "platform/mfc/bars/CMenuImages.h"

#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace mfctest;

// The two tests that sweep the glyphs run over this table. Its 17 entries also fix the width of
// the grid surface in the last test, so a new glyph needs a wider surface there.
constexpr CMenuImages::IMAGES_IDS kGlyphs[] = {
    CMenuImages::IdArrowDown,      CMenuImages::IdArrowRight,         CMenuImages::IdCheck,
    CMenuImages::IdRadio,          CMenuImages::IdClose,              CMenuImages::IdPinHorz,
    CMenuImages::IdPinVert,        CMenuImages::IdArrowUp,            CMenuImages::IdArrowDownLarge,
    CMenuImages::IdArrowLeft,      CMenuImages::IdArrowUpLarge,       CMenuImages::IdArrowLeftLarge,
    CMenuImages::IdArrowRightLarge, CMenuImages::IdCustomizeArrowDown, CMenuImages::IdCustomizeArrowLeft,
    CMenuImages::IdCustomizeMoreButtonsHorz, CMenuImages::IdCustomizeMoreButtonsVert,
};

TEST(MenuImages, SizesAreTheBaseCellAtTheScaleTruncated)
{
    struct Case {
        CMenuImages::IMAGES_IDS id;
        double scale;
        int side;
    };
    // The small glyphs have a base side of 9 and the large ones 16. The case at 1.5 tells
    // truncation from rounding: 9 * 1.5 = 13.5 must give 13, not 14.
    const Case cases[] = {
        {CMenuImages::IdCheck, 1.0, 9},          {CMenuImages::IdCheck, 1.5, 13},
        {CMenuImages::IdArrowRight, 2.0, 18},    {CMenuImages::IdArrowRightLarge, 1.0, 16},
        {CMenuImages::IdArrowLeftLarge, 1.25, 20}, {CMenuImages::IdArrowLeftLarge, 1.5, 24},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.id << " at " << item.scale);
        EXPECT_EQ(CMenuImages::Size(item.id, item.scale), CSize(item.side, item.side));
    }
}

// Ink counts of a glyph drawn black on white with its cell at (cellLeft, cellTop).
struct Ink {
    // Each pair splits the same ink, left and right by column, top and bottom by row. A pair can
    // add up to less than the whole ink when the cell has an odd side.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

Ink HalvesOf(const gditest::MemorySurface& surface, const CRect& cell)
{
    Ink ink;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            // Anything not white counts as ink, so the surface must be white before the glyph is
            // drawn.
            if (surface.At(x, y) == kWhite)
                continue;
            // Pixels on a middle line count for neither half.
            const int twiceX = 2 * (x - cell.left) + 1;
            // Doubled coordinates keep the pixel centre an integer. In a cell of 9, row 4 gives 9,
            // which equals the height and is skipped; in a cell of 16, row 7 gives 15 and row 8
            // gives 17, so no row is skipped.
            const int twiceY = 2 * (y - cell.top) + 1;
            ink.left += twiceX < cell.Width() ? 1 : 0;
            ink.right += twiceX > cell.Width() ? 1 : 0;
            ink.top += twiceY < cell.Height() ? 1 : 0;
            ink.bottom += twiceY > cell.Height() ? 1 : 0;
        }
    }
    return ink;
}

TEST(MenuImages, EveryGlyphInksOnlyInsideItsCellAtEveryScale)
{
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (const CMenuImages::IMAGES_IDS id : kGlyphs) {
            SCOPED_TRACE(testing::Message() << "glyph " << id << " at " << scale);
            // A new surface for each glyph keeps earlier ink out of the box. The largest cell, 16
            // * 3 = 48, ends at (68, 65), which leaves a margin on each side where stray ink would
            // show.
            SurfaceDC target(80, 80);
            const CPoint at(20, 17);
            CMenuImages::Draw(&target.dc, id, at, kBlack, scale);
            const CRect cell(at, CMenuImages::Size(id, scale));
            const CRect inked = target.surface.InkedBox(kWhite);
            // Needed before the union: UnionRect ignores an empty rectangle, so a glyph that drew
            // nothing would pass the next check.
            ASSERT_FALSE(inked.IsRectEmpty());
            CRect outside;
            // The union equals the cell only when the inked box does not reach past it.
            EXPECT_TRUE(outside.UnionRect(&inked, &cell) && outside == cell)
                << inked.left << "," << inked.top << "," << inked.right << "," << inked.bottom;
            EXPECT_EQ(target.surface.Count(kBlack) + target.surface.Count(kWhite), 80 * 80);   // one colour only
        }
    }
}

TEST(MenuImages, ArrowsInkMoreOnTheSideTheyComeFrom)
{
    struct Case {
        CMenuImages::IMAGES_IDS id;
        bool horizontal;   // compares left with right, else top with bottom
        bool firstHeavier;   // left or top half inks more
    };
    // A right arrow has its broad base at the left and its tip at the right, so its left half must
    // hold more ink; the other directions follow the same way.
    const Case cases[] = {
        {CMenuImages::IdArrowRight, true, true},       {CMenuImages::IdArrowRightLarge, true, true},
        {CMenuImages::IdArrowLeft, true, false},       {CMenuImages::IdArrowLeftLarge, true, false},
        {CMenuImages::IdArrowDown, false, true},       {CMenuImages::IdArrowDownLarge, false, true},
        {CMenuImages::IdArrowUp, false, false},        {CMenuImages::IdArrowUpLarge, false, false},
    };
    for (const double scale : {1.0, 1.5, 2.0}) {
        for (const Case& item : cases) {
            SCOPED_TRACE(testing::Message() << "glyph " << item.id << " at " << scale);
            SurfaceDC target(60, 60);
            const CRect cell(CPoint(5, 5), CMenuImages::Size(item.id, scale));
            CMenuImages::Draw(&target.dc, item.id, cell.TopLeft(), kBlack, scale);
            const Ink ink = HalvesOf(target.surface, cell);
            const int first = item.horizontal ? ink.left : ink.top;
            const int second = item.horizontal ? ink.right : ink.bottom;
            // The operands swap so that the half expected to be heavier comes first. For a left
            // arrow this requires right > left, and equal halves fail.
            EXPECT_GT(item.firstHeavier ? first : second, item.firstHeavier ? second : first);
            // Symmetric across the other axis.
            EXPECT_EQ(item.horizontal ? ink.top : ink.left, item.horizontal ? ink.bottom : ink.right);
        }
    }
}

TEST(MenuImages, DrawingCentresTheCellAndUsesTheStateColours)
{
    SurfaceDC target(40, 40);
    // A 9 x 9 cell centred in 20 x 30 at (10, 5): its top left at (15, 15).
    CMenuImages::Draw(&target.dc, CMenuImages::IdRadio, CRect(10, 5, 30, 35), CMenuImages::ImageGray, 1.0);
    const CRect inked = target.surface.InkedBox(kWhite);
    // Right and bottom edges are exclusive, so ink filling the cell would end at 15 + 9 = 24.
    EXPECT_GE(inked.left, 15);
    EXPECT_LE(inked.right, 24);
    EXPECT_GE(inked.top, 15);
    EXPECT_LE(inked.bottom, 24);
    // The middle pixel of the 9 x 9 cell, 15 + 4 = 19 on both axes, lies inside the dot.
    EXPECT_EQ(target.surface.At(19, 19), RGB(128, 128, 128));

    // Red makes the white state visible on a white surface, and it must replace the grey dot
    // already drawn at the same place.
    CMenuImages::SetColor(CMenuImages::ImageWhite, kRed);
    EXPECT_EQ(CMenuImages::GetColor(CMenuImages::ImageWhite), kRed);
    CMenuImages::Draw(&target.dc, CMenuImages::IdRadio, CPoint(15, 15), CMenuImages::ImageWhite, 1.0);
    EXPECT_EQ(target.surface.At(19, 19), kRed);
    // The colours outlive this test, so the red would otherwise reach later users of the white
    // state.
    CMenuImages::ResetColors();
    EXPECT_EQ(CMenuImages::GetColor(CMenuImages::ImageWhite), kWhite);
    EXPECT_EQ(CMenuImages::GetColor(static_cast<CMenuImages::IMAGE_STATE>(17)), kBlack);

    // Unknown glyphs and missing DCs draw nothing.
    SurfaceDC untouched(20, 20);
    CMenuImages::Draw(&untouched.dc, static_cast<CMenuImages::IMAGES_IDS>(20), CPoint(0, 0), kBlack, 1.0);
    CMenuImages::Draw(nullptr, CMenuImages::IdCheck, CPoint(0, 0), kBlack, 1.0);
    // The count covers the unknown glyph only; the call without a DC passes by returning.
    EXPECT_EQ(untouched.surface.Count(kWhite), 20 * 20);
}

// Every glyph at scales 1, 1.5 and 2, one row each, on a grey cell: a glyph inks in the colour
// asked for and leaves the ground under it as it was everywhere else, its corners included.
TEST(MenuImages, GlyphsLeaveTheGroundOfTheirCellAsItWas)
{
    // A ground that is neither the ink nor the surface's white reveals a glyph that paints a box
    // behind itself.
    constexpr COLORREF kGround = RGB(230, 230, 230);
    // One column per glyph and one row per scale at a pitch of 40, with 5 pixels of margin at each
    // edge. The largest cell here is 16 * 2 = 32, so at least 8 white pixels separate neighbours.
    SurfaceDC target(17 * 40 + 10, 3 * 40 + 10);
    int row = 0;
    for (const double scale : {1.0, 1.5, 2.0}) {
        int column = 0;
        for (const CMenuImages::IMAGES_IDS id : kGlyphs) {
            const CRect cell(CPoint(5 + 40 * column, 5 + 40 * row), CMenuImages::Size(id, scale));
            target.dc.FillSolidRect(&cell, kGround);
            CMenuImages::Draw(&target.dc, id, cell.TopLeft(), kBlack, scale);
            ++column;
        }
        ++row;
    }
    // Saved between the two passes, so the picture holds the complete grid.
    SaveWhenAsked(target, "menu-images.png");
    row = 0;
    for (const double scale : {1.0, 1.5, 2.0}) {
        int column = 0;
        for (const CMenuImages::IMAGES_IDS id : kGlyphs) {
            SCOPED_TRACE(testing::Message() << "glyph " << id << " at " << scale);
            // Must repeat the placement of the drawing pass exactly, or the pixels read would
            // belong to another place.
            const CRect cell(CPoint(5 + 40 * column, 5 + 40 * row), CMenuImages::Size(id, scale));
            int inked = 0;
            int other = 0;
            for (int y = cell.top; y < cell.bottom; ++y) {
                for (int x = cell.left; x < cell.right; ++x) {
                    const COLORREF pixel = target.surface.At(x, y);
                    inked += pixel == kBlack ? 1 : 0;
                    // Catches blended edge pixels as well as wrong colours.
                    other += pixel != kBlack && pixel != kGround ? 1 : 0;
                }
            }
            EXPECT_GT(inked, 0);
            EXPECT_EQ(other, 0);
            // The first four probes are the cell's own corners, hence the - 1 at the exclusive
            // edges. The last two lie one pixel outside, where the surface must still be white.
            target.ExpectProbes({{cell.left, cell.top, kGround},
                                 {cell.right - 1, cell.top, kGround},
                                 {cell.left, cell.bottom - 1, kGround},
                                 {cell.right - 1, cell.bottom - 1, kGround},
                                 {cell.left - 1, cell.top, kWhite},
                                 {cell.right, cell.bottom - 1, kWhite}});
            // The dot and the cross meet at the middle of the cell.
            if (id == CMenuImages::IdRadio || id == CMenuImages::IdClose)
                target.ExpectProbes({{cell.left + cell.Width() / 2, cell.top + cell.Height() / 2, kBlack}});
            ++column;
        }
        ++row;
    }
}

}
