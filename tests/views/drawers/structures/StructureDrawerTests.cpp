// The structure drawer over a real axial image view: which pen an outline gets (stored contour,
// flagged contour, cut from the stack, carried from a registered series), its width, its hatch,
// what a hidden structure and the brush tool leave out, the dark colour, and the polygons it draws
// and leaves out. Pixel probes in a black DIB of the view's size; the squares' edges lie on whole
// pixels.
#include "tests/views/drawers/structures/StructureScene.h"

#include "objectmodel/CorrelationBase_C.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "views/drawers/CStructureDrawer.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <algorithm>
#include <memory>

namespace structuredrawertest {
namespace {

using drawertest::PixelOf;
using drawertest::PixelTarget;
using views::CStructureDrawer;

// The top edge of the square (100, 100) to (300, 300) between its corners.
constexpr POINT kTopLeft{110, 100};
// Probes along this stretch stay 10 pixels clear of both corners, so the vertical edges, even two
// wide, add no pixels to the run.
constexpr POINT kTopRight{290, 100};

// The rows around the top edge that hold some pixel of the colour in the middle of the edge.
int EdgeRows(const PixelTarget& target, std::uint32_t colour)
{
    // A row counts once however many of its pixels match, so a dashed edge and a solid one of the
    // same width give the same number. Columns 150 to 250 lie 50 pixels from the vertical edges,
    // which would otherwise light the rows below 100 as well.
    int rows = 0;
    for (int y = 95; y <= 105; ++y) {
        bool hit = false;
        for (int x = 150; x <= 250 && !hit; ++x)
            hit = target.At(x, y) == colour;
        rows += hit ? 1 : 0;
    }
    return rows;
}

// The pixels of the colour strictly inside the square, clear of its outline.
int InsidePixels(const PixelTarget& target, std::uint32_t colour)
{
    // The area is 191 x 191 = 36481 pixels. Its margin of 5 keeps even a two pixel wide outline
    // out of the count, so for an unfilled square the result is exactly 0.
    int count = 0;
    for (int y = 105; y <= 295; ++y)
        for (int x = 105; x <= 295; ++x)
            count += target.At(x, y) == colour ? 1 : 0;
    return count;
}

// A test lists its structures first and then paints. The centre and corner squares do not overlap,
// so one painting can hold both and each can be probed on its own.
class StructureDrawing : public StructureScene {
protected:
    // A fatal failure here keeps the test body from running, so the pixel positions in the tests
    // can rely on the image filling the view.
    void SetUp() override { ASSERT_TRUE(ShowScene()); }

    std::vector<zolib::Polygon> CentreSquare() const { return {PixelSquare(100, 100, 300, 300)}; }
    std::vector<zolib::Polygon> CornerSquare() const { return {PixelSquare(20, 20, 80, 80)}; }

    // Each call paints with a new drawer into a new black target, so no pixels carry over from an
    // earlier call. The questions recorded in structures.asked do add up over calls until
    // ClearStructures empties them.
    std::unique_ptr<PixelTarget> PaintStructures()
    {
        auto target = std::make_unique<PixelTarget>(kPaneSize, kPaneSize);
        CStructureDrawer drawer;
        Paint(drawer, *target);
        return target;
    }
};

// Two facts choose the pen's look: where the outline comes from (stored, flagged or cut) sets its
// colour and dashes, and being the current structure sets its width.
TEST_F(StructureDrawing, PenTellsStoredFlaggedAndCutOutlines)
{
    struct Case {
        const char* name;
        bool stored;
        bool flagged;
        bool current;
        Drawn red;
        Drawn dark;
        int rows;
    };
    const Case cases[] = {
        {"stored contour in the plane: solid", true, false, false, Drawn::Whole, Drawn::None, 1},
        {"flagged stored contour: dashed in its colour", true, true, false, Drawn::Broken, Drawn::None, 1},
        {"flagged and current: a dash two wide draws solid", true, true, true, Drawn::Whole, Drawn::None, 2},
        {"cut from the stack: dashed and dark", false, false, false, Drawn::None, Drawn::Broken, 1},
        {"cut and current: dashed, dark, two wide", false, false, true, Drawn::None, Drawn::Broken, 2},
        {"stored and current: solid, two wide", true, false, true, Drawn::Whole, Drawn::None, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case draws the same square, so a structure left from the case before would paint
        // over the pixels probed here.
        ClearStructures();
        const StructurePtr structure = AddStructure(a.series, {}, CentreSquare(), c.stored, c.flagged);
        rois.current = c.current ? structure : nullptr;
        const auto painted = PaintStructures();
        const PixelTarget& target = *painted;
        EXPECT_EQ(RunOf(target, kRed, kTopLeft, kTopRight), c.red);
        EXPECT_EQ(RunOf(target, kDarkRed, kTopLeft, kTopRight), c.dark);
        // Rows are counted in the colour the case expects: the dark one when no plain red is
        // expected. A cut outline counted in plain red would give 0 rows.
        EXPECT_EQ(EdgeRows(target, c.red == Drawn::None ? kDarkRed : kRed), c.rows);
        // The outline is closed: the left edge, drawn from the last vertex back to the first,
        // is there too.
        EXPECT_NE(RunOf(target, c.red == Drawn::None ? kDarkRed : kRed, {100, 110}, {100, 290}), Drawn::None);
        EXPECT_EQ(InsidePixels(target, kRed) + InsidePixels(target, kDarkRed), 0) << "not filled";
    }
}

TEST_F(StructureDrawing, EditedStructureIsHatchedInItsColour)
{
    const StructurePtr edited = AddStructure(a.series, {}, CentreSquare(), true);
    StructureLook blue;
    // Red sits in the third byte of a colour value and blue in the lowest, the reverse of a
    // COLORREF, where this same number would be red.
    blue.colorValue = 0x000000FF;
    AddStructure(a.series, blue, CornerSquare(), true);
    // The edited structure is kept by the view and not by the ROI answers, so ClearStructures does
    // not reset it.
    a.view->SetEditedStructure(edited);
    auto painted = PaintStructures();
    drawertest::SaveWhenAsked(*painted, "structure-edited-hatch.png");
    // The diagonal cross hatch covers part of the inside in red, never all of it, and the other
    // structure's inside stays black.
    const int hatched = InsidePixels(*painted, kRed);
    // The bounds are 2280 and 18240 of the 36481 pixels inside. An unfilled square gives 0 and a
    // solid fill all of them, so both fail, while the exact hatch pattern stays open.
    EXPECT_GT(hatched, 191 * 191 / 16);
    EXPECT_LT(hatched, 191 * 191 / 2);
    EXPECT_EQ(painted->At(50, 50), 0u);
    EXPECT_EQ(RunOf(*painted, 0x0000FF, {20, 20}, {80, 20}), Drawn::Whole);
    EXPECT_EQ(RunOf(*painted, kRed, kTopLeft, kTopRight), Drawn::Whole);

    // Both structures stay listed, so only the change of the edited structure can take the hatch
    // away.
    a.view->SetEditedStructure(nullptr);
    painted = PaintStructures();
    EXPECT_EQ(InsidePixels(*painted, kRed), 0);
}

TEST_F(StructureDrawing, RegisteredSeriesStructuresAreFineDarkAndUnfilledWhenAsked)
{
    // B's structure is current: that does not widen a carried outline.
    StructureLook look;
    // The structure gets a margin, and a cut for it, so that a question about the margin would be
    // answered and would show up as a second entry in structures.asked.
    look.margin = true;
    const StructurePtr carried = AddStructure(b.series, look, CentreSquare(), true);
    SetMarginCut(carried, {PixelSquare(80, 80, 320, 320)});
    rois.current = carried;
    // ShowScene registered B to A, and the lookup takes the series in that order. The pointer is
    // compared below with the one the structure handler receives.
    const auto registration = FindSegmentCorrelation(b.series.get(), a.series.get());
    ASSERT_TRUE(registration);

    // The setting is tried switched off first, while structures.asked is still empty. With it off
    // the structure must not even be cut, not merely stay unpainted.
    ShowVois(false);
    auto painted = PaintStructures();
    EXPECT_EQ(painted->CountOf(kRed) + painted->CountOf(kDarkRed), 0);
    EXPECT_TRUE(structures.asked.empty());

    ShowVois(true);
    painted = PaintStructures();
    drawertest::SaveWhenAsked(*painted, "structure-registered.png");
    ASSERT_EQ(structures.asked.size(), 1u);
    EXPECT_EQ(structures.asked[0].structure, carried.get());
    EXPECT_FALSE(structures.asked[0].margin);
    EXPECT_EQ(structures.asked[0].correlation, registration.get());
    // Dotted one on, one off: every other pixel of the edge.
    EXPECT_EQ(RunOf(*painted, kDarkRed, kTopLeft, kTopRight), Drawn::Broken);
    // Broken only says that some pixels are lit and some are not, so the dots are counted too. The
    // loop covers x = 110 to 289, 180 pixels, of which one on and one off lights 90; 88 to 92
    // pass.
    int dots = 0;
    for (int x = kTopLeft.x; x < kTopRight.x; ++x)
        dots += painted->At(x, 100) == kDarkRed ? 1 : 0;
    EXPECT_NEAR(dots, (kTopRight.x - kTopLeft.x) / 2.0, 2.0);
    EXPECT_EQ(EdgeRows(*painted, kDarkRed), 1);
    EXPECT_EQ(painted->CountOf(kRed), 0);
    EXPECT_EQ(InsidePixels(*painted, kDarkRed), 0);
}

TEST_F(StructureDrawing, HiddenStructuresAndStructuresWithoutGeometryDrawNothing)
{
    // The three structures drop out at different points: the first is not visible, the second has
    // no geometry, and the third is asked for its cut but gets none.
    StructureLook hidden;
    hidden.visible = false;
    AddStructure(a.series, hidden, CentreSquare(), true);
    const StructurePtr bare = AddStructure(a.series, {}, CentreSquare(), true);
    static_cast<TestStructure*>(bare.get())->geometry = false;
    // A failing cut draws nothing either: this one has no answer.
    const StructurePtr uncut = AddStructure(a.series, {}, {});
    // AddStructure stores an entry even for an empty list of polygons, and that would count as a
    // successful cut. Without the entry GetSectionContours returns false.
    structures.sections.erase({uncut.get(), false});
    const auto painted = PaintStructures();
    const PixelTarget& target = *painted;
    EXPECT_EQ(target.CountOf(kRed) + target.CountOf(kDarkRed), 0);
    ASSERT_EQ(structures.asked.size(), 1u) << "only the visible structure with a geometry is cut";
    EXPECT_EQ(structures.asked[0].structure, uncut.get());
}

TEST_F(StructureDrawing, ActiveBrushToolDrawsTheCurrentStructureItself)
{
    struct Case {
        const char* name;
        bool hasBrush;
        bool active;
        bool redCurrent;
        bool toolDraws;
    };
    // The current structure is once the first in the container and once the second, so leaving it
    // out cannot depend on its position. In the last case the active flag is set although there is
    // no tool to ask about.
    const Case cases[] = {
        {"active brush, red current", true, true, true, true},
        {"active brush, blue current", true, true, false, true},
        {"brush not active on the view", true, false, true, false},
        {"no brush tool", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStructures();
        // ClearStructures leaves the recorded brush drawings alone, so they are emptied here to
        // count each case by itself.
        structures.brushDraws.clear();
        structures.hasBrush = c.hasBrush;
        structures.brushActive = c.active;
        const StructurePtr red = AddStructure(a.series, {}, CentreSquare(), true);
        StructureLook look;
        look.colorValue = 0x000000FF;
        const StructurePtr blue = AddStructure(a.series, look, CornerSquare(), true);
        const StructurePtr current = c.redCurrent ? red : blue;
        rois.current = current;
        const auto painted = PaintStructures();
        const PixelTarget& target = *painted;
        // This has to stop the test on a mismatch, because the next check reads the first element.
        ASSERT_EQ(structures.brushDraws.size(), c.toolDraws ? 1u : 0u);
        if (c.toolDraws) {
            EXPECT_EQ(structures.brushDraws[0], a.view);
        }
        // The structure the tool draws is neither cut nor drawn here; the other one is.
        const bool redLeft = c.toolDraws && c.redCurrent;
        const bool blueLeft = c.toolDraws && !c.redCurrent;
        EXPECT_EQ(RunOf(target, kRed, kTopLeft, kTopRight), redLeft ? Drawn::None : Drawn::Whole);
        EXPECT_EQ(RunOf(target, 0x0000FF, {30, 20}, {70, 20}), blueLeft ? Drawn::None : Drawn::Whole);
        const auto askedFor = [&](const StructurePtr& structure) {
            return std::any_of(structures.asked.begin(), structures.asked.end(),
                               [&](const SectionQuestion& q) { return q.structure == structure.get(); });
        };
        EXPECT_EQ(askedFor(red), !redLeft);
        EXPECT_EQ(askedFor(blue), !blueLeft);
    }
}

TEST_F(StructureDrawing, ColourValuesDrawOpaqueAndDarkTruncates)
{
    struct Case {
        const char* name;
        std::uint32_t colorValue;
        std::uint32_t shown;
        std::uint32_t dark;
    };
    // Dark is each channel divided by 1.4 with the fraction dropped: 200 gives 142.86 and so 142
    // (0x8E), and 1, 2, 3 give 0, 1, 2. Rounding would give 143 and 1, 1, 2. The top byte, the
    // transparency, changes neither colour.
    const Case cases[] = {
        {"grey 200 without transparency", 0x00C8C8C8, 0xC8C8C8, 0x8E8E8E},
        {"grey 200 with the default transparency 191", 0xBFC8C8C8, 0xC8C8C8, 0x8E8E8E},
        {"channels 1, 2, 3 fully transparent", 0xFF010203, 0x010203, 0x000102},
        {"white", 0x80FFFFFF, 0xFFFFFF, 0xB6B6B6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelOf(CStructureDrawer::DarkColorOf(c.colorValue)), c.dark);
        EXPECT_EQ(PixelOf(CStructureDrawer::ColorOf(c.colorValue)), c.shown);
        ClearStructures();
        StructureLook look;
        look.colorValue = c.colorValue;
        // The stored square is drawn solid in the plain colour and the one cut from the stack
        // dashed in the dark colour, so one painting shows both.
        AddStructure(a.series, look, CentreSquare(), true);
        AddStructure(a.series, look, CornerSquare(), false);
        const auto painted = PaintStructures();
        const PixelTarget& target = *painted;
        EXPECT_EQ(RunOf(target, c.shown, kTopLeft, kTopRight), Drawn::Whole);
        EXPECT_EQ(RunOf(target, c.dark, {25, 20}, {75, 20}), Drawn::Broken);
    }
}

TEST_F(StructureDrawing, PolygonsOfFewerThanTwoVerticesAreLeftOutAndManyDrawAtOnce)
{
    // 100 x 100 squares of 2 x 2 pixels, 3 pixels apart, as one structure's cut, with an empty
    // polygon and one of a single vertex among them.
    std::vector<zolib::Polygon> polygons;
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 100; ++column) {
            // Column 0 covers pixels 1 and 2, column 1 pixels 4 and 5, and column 99 pixels 298
            // and 299. A 2 x 2 square is all outline, with no inside pixel.
            polygons.push_back(PixelSquare(1 + 3 * column, 1 + 3 * row, 2 + 3 * column, 2 + 3 * row));
            // The two short polygons follow the 5051st square, so 4949 squares come after them and
            // would be missing if drawing stopped there or counted vertices wrongly.
            if (row == 50 && column == 50) {
                polygons.emplace_back();
                zolib::Polygon single;
                single.AddPoint(AtPixel(350, 350));
                polygons.push_back(single);
            }
        }
    ASSERT_EQ(polygons.size(), 10002u);
    AddStructure(a.series, {}, polygons, true);
    const auto painted = PaintStructures();
    const PixelTarget& target = *painted;
    drawertest::SaveWhenAsked(target, "structure-many-polygons.png");
    int missing = 0;
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 100; ++column)
            missing += target.At(1 + 3 * column, 1 + 3 * row) == kRed && target.At(2 + 3 * column, 2 + 3 * row) == kRed
                           ? 0
                           : 1;
    EXPECT_EQ(missing, 0);
    // Nothing between the squares, and no dot where the single vertex lies.
    EXPECT_EQ(target.At(0, 0), 0u);
    EXPECT_EQ(target.At(3, 3), 0u);
    // Two opposite corners of each square were probed above. The exact total of 40000 accounts for
    // the other two and rules out red anywhere else.
    EXPECT_EQ(target.CountOf(kRed), 4 * 100 * 100);
    EXPECT_EQ(target.At(350, 350), 0u);
}

TEST_F(StructureDrawing, TwoVertexPolygonIsDrawnAsALine)
{
    zolib::Polygon line;
    line.AddPoint(AtPixel(40, 200));
    line.AddPoint(AtPixel(360, 200));
    AddStructure(a.series, {}, {line}, true);
    const auto painted = PaintStructures();
    const PixelTarget& target = *painted;
    // The run includes both end vertices, 321 pixels in all, so a line lacking its last pixel
    // would be Broken.
    EXPECT_EQ(RunOf(target, kRed, {40, 200}, {360, 200}), Drawn::Whole);
}

TEST_F(StructureDrawing, DeviceContextIsLeftAsItWas)
{
    // An edited structure that is cut from the stack needs both a dashed pen and a hatch brush, so
    // both selections have to be undone.
    const StructurePtr edited = AddStructure(a.series, {}, CentreSquare(), false);
    a.view->SetEditedStructure(edited);
    PixelTarget target(kPaneSize, kPaneSize);
    const HGDIOBJ pen = GetStockObject(WHITE_PEN);
    const HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    target.dc.SelectObject(pen);
    target.dc.SelectObject(brush);
    target.dc.SetBkMode(OPAQUE);
    target.dc.SetPolyFillMode(ALTERNATE);
    // A new device context starts with R2_COPYPEN, so restoring that default instead of the mode
    // found would fail below.
    target.dc.SetROP2(R2_XORPEN);
    CStructureDrawer drawer;
    Paint(drawer, target);
    EXPECT_GT(InsidePixels(target, kRed), 0) << "something was drawn";
    EXPECT_EQ(GetCurrentObject(target.dc.m_hDC, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(target.dc.m_hDC, OBJ_BRUSH), brush);
    EXPECT_EQ(target.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(target.dc.GetPolyFillMode(), ALTERNATE);
    EXPECT_EQ(target.dc.GetROP2(), R2_XORPEN);
}

TEST_F(StructureDrawing, PenKindsAndTheirDescriptions)
{
    struct Case {
        views::StructurePenKind kind;
        DWORD style;
        DWORD width;
        COLORREF colour;
        // Empty stands for a simple pen, and the loop below uses this to choose which description
        // to read.
        std::vector<DWORD> dashes;
    };
    // Colour 200, 100, 30 at width 3: dark 142, 71, 21.
    const COLORREF colour = RGB(200, 100, 30);
    const COLORREF dark = RGB(142, 71, 21);
    const Case cases[] = {
        {views::StructurePenKind::Registered, PS_COSMETIC | PS_USERSTYLE, 1, dark, {1, 1}},
        {views::StructurePenKind::StoredContour, PS_SOLID, 3, colour, {}},
        {views::StructurePenKind::FlaggedContour, PS_DASH, 3, colour, {}},
        {views::StructurePenKind::CutContour, PS_GEOMETRIC | PS_USERSTYLE, 3, dark, {5, 7}},
        {views::StructurePenKind::SpacedDots, PS_GEOMETRIC | PS_USERSTYLE, 3, colour, {3, 12}},
        {views::StructurePenKind::ColouredDashes, PS_GEOMETRIC | PS_USERSTYLE, 3, colour, {5, 7}},
    };
    CStructureDrawer drawer;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The value holds 200, 100 and 30 as C8, 64 and 1E. Width 3 is asked for every kind, yet
        // the registered pen has to come out 1 wide.
        const platform::GdiHandle<HPEN> pen = drawer.CreatePen(0xBFC8641E, c.kind, 3);
        ASSERT_TRUE(pen);
        if (c.dashes.empty()) {
            LOGPEN simple{};
            ASSERT_EQ(GetObjectW(pen.Get(), sizeof simple, &simple), static_cast<int>(sizeof simple));
            EXPECT_EQ(simple.lopnStyle, c.style);
            EXPECT_EQ(static_cast<DWORD>(simple.lopnWidth.x), c.width);
            EXPECT_EQ(simple.lopnColor, c.colour);
            continue;
        }
        // EXTLOGPEN ends in an array of one dash entry, and GetObject writes the further ones
        // straight behind it. The 15 extra values make room for 16, so the second dash length is
        // read from more[0].
        struct {
            EXTLOGPEN head;
            DWORD more[15];
        } extended{};
        ASSERT_GT(GetObjectW(pen.Get(), sizeof extended, &extended), 0);
        EXPECT_EQ(extended.head.elpPenStyle, c.style);
        EXPECT_EQ(extended.head.elpWidth, c.width);
        EXPECT_EQ(extended.head.elpColor, c.colour);
        ASSERT_EQ(extended.head.elpNumEntries, c.dashes.size());
        EXPECT_EQ(extended.head.elpStyleEntry[0], c.dashes[0]);
        EXPECT_EQ(extended.more[0], c.dashes[1]);
    }
}

}
}
