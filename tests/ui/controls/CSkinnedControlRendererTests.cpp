// Loading styles into strips, and drawing states with chosen edges, shrunk, flipped and mirrored.
#include "ui/controls/CSkinnedControlRenderer.h"

#include "platform/base/Utf8.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ButtonStyle.h"
#include "tests/ui/controls/StyleBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using styletest::Grey;
using styletest::High;
using styletest::Program;
using styletest::StripPixel;
using styletest::Style;
using styletest::StyleResource;
using styletest::Wide;

// A 9 x 9 state of nine solid regions; columns split 2 | 4 | 3 and rows 1 | 4 | 4, which are the
// margins (left 2, top 1, right 3, bottom 4).
constexpr int kGridColumns[] = {0, 2, 6, 9};
constexpr int kGridRows[] = {0, 1, 5, 9};
// Regions are numbered row by row, so `region % 3` is the column and `region / 3` the row. The
// same number indexes kRegionColors, and GridStyle relies on both; a change of order here has to
// be made there too.
enum Region { TopLeft, Top, TopRight, Left, Middle, Right, BottomLeft, Bottom, BottomRight };
// The nine colours are all different and none is white, the colour of an undrawn target. A pixel
// can therefore be traced to exactly one region, and a count of zero proves that its piece was not
// drawn.
constexpr COLORREF kRegionColors[9] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                       RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),
                                       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 128)};

// Registers one opaque colour per region under its own key and shades the region from that key to
// the same key, which gives a solid fill. Region 5 (Right) has key 105, column 2 and row 1, so it
// covers x 6 to 9 and y 1 to 5.
styletest::Bytes GridStyle()
{
    Program program;
    for (int region = 0; region < 9; ++region) {
        const COLORREF c = kRegionColors[region];
        const auto key = static_cast<WORD>(100 + region);
        const int column = region % 3;
        const int row = region / 3;
        program.SetColor(true, key, GetRValue(c), GetGValue(c), GetBValue(c), 255);
        // The right and bottom values are exclusive: each region ends at the coordinate where its
        // neighbour starts, so the nine fills cover the 9 x 9 frame without gap or overlap.
        program.Shade(0xFFFF, 0, key, key, static_cast<WORD>(kGridColumns[column]), static_cast<WORD>(kGridRows[row]),
                      static_cast<WORD>(kGridColumns[column + 1]), static_cast<WORD>(kGridRows[row + 1]));
    }
    // The header lists states, width, height and then the left, top, right and bottom margins. The
    // final ToStrip copies the finished frame into state 0; without it the strip would stay clear,
    // as the EMPTY style shows.
    return Style({1, 9, 9, 2, 1, 3, 4}, program.ToStrip(0, 0xFFFF).End());
}

// Starts from the button's resources so that kButtonStyle and the small styles below can be loaded
// from the same module. Most entries differ from a loadable style in one respect, so a refused
// load points to that respect.
std::vector<platform::PackResource> LoadingResources()
{
    std::vector<platform::PackResource> resources = styletest::ButtonResources();
    // Header and no command make 22 bytes; the extra zero makes 23, one byte short of the smallest
    // program, a lone END.
    auto stray = Style({3, 4, 2}, Program());
    stray.push_back(0);
    auto badSignature = Style({3, 4, 2}, Program().End());
    // Apart from this byte the style equals EMPTY, which loads, so only the changed byte can be
    // the reason for a refusal.
    badSignature[7] = 'X';
    resources.push_back(StyleResource(L"EMPTY", Style({3, 4, 2}, Program().End())));
    resources.push_back(StyleResource(L"STRAY_BYTE", stray));
    // A header with nothing behind it is refused, yet an END is not required as such:
    // TO_STRIP_AGAIN and FRAME have none and load.
    resources.push_back(StyleResource(L"HEADER_ONLY", Style({3, 4, 2}, Program())));
    resources.push_back(StyleResource(L"BAD_SIGNATURE", badSignature));
    // One more than the 1024 that WIDEST is allowed; the two entries together pin the limit from
    // both sides.
    resources.push_back(StyleResource(L"TOO_WIDE", Style({1, 1025, 1}, Program().End())));
    resources.push_back(StyleResource(L"TOO_HIGH", Style({1, 1, 1025}, Program().End())));
    resources.push_back(StyleResource(L"WIDEST", Style({1, 1024, 1}, Program().End())));
    // 65535 states of 1024 x 1024 would be a strip of 256 GiB.
    resources.push_back(StyleResource(L"HUGE_STRIP", Style({0xFFFF, 1024, 1024}, Program().End())));
    resources.push_back(StyleResource(L"NO_STATES", Style({0, 4, 2}, Program().End())));
    // State 0 is never written and must stay clear, while state 1 gets the grey frame. The copy to
    // index 2 names no state of this two-state strip, but the load still succeeds; TO_STRIP_PAST
    // shows that index 3 fails.
    resources.push_back(StyleResource(
        L"TO_STRIP", Style({2, 2, 1}, Program()
                                          .Shade(0xFFFF, 0, Grey(10), Grey(10), 0, 0, Wide(0), High(0))
                                          .ToStrip(1, 0xFFFF)
                                          .ToStrip(2, 0xFFFF)
                                          .End())));
    // A larger bitmap gives its top left; a later copy replaces the frame rather than blending.
    resources.push_back(StyleResource(
        L"TO_STRIP_AGAIN", Style({2, 2, 1}, Program()
                                                .NewBitmaps(5, 3, 2, 1)
                                                .Shade(5, 0, Grey(10), Grey(10), 0, 0, Wide(0), High(0))
                                                .Shade(5, 0, Grey(20), Grey(20), 1, 0, 2, 1)
                                                .ToStrip(0, 5)
                                                .ToStrip(1, 5)
                                                .NewBitmaps(6, 1, 1, 1)
                                                .Shade(6, 0, styletest::White(128), styletest::White(128), 0, 0, 1, 1)
                                                .ToStrip(1, 6))));
    resources.push_back(StyleResource(L"TO_STRIP_PAST", Style({2, 2, 1}, Program().ToStrip(3, 0xFFFF))));
    // No bitmap was ever made under key 5, so the copy has no source and the load fails.
    resources.push_back(StyleResource(L"TO_STRIP_MISSING", Style({2, 2, 1}, Program().ToStrip(0, 5))));
    // The frame variables and the three work bitmaps exist while the program runs; NEWBITMAPS
    // defaults to the frame's size.
    resources.push_back(StyleResource(
        L"FRAME", Style({1, 10, 7, 1, 2, 3, 4}, Program()
                                                  .Name(0xFFFF, "A")
                                                  .Name(0xFFFE, "B")
                                                  .Name(0xFFFD, "C")
                                                  .NewBitmaps(5, 0xFFFF, 0xFFFF, 1)
                                                  .Shade(5, 0, Grey(1), Grey(1), 9, 6, 10, 7)
                                                  .SetVar(2, 0x1500 + 3))));
    // Header fields read a user variable the caller set.
    resources.push_back(StyleResource(L"USER_SIZED", Style({2, 0x1D00, 0x1D00 + 1, Wide(-10)}, Program().End())));
    // The word that makes the load fail comes last, so the colour, the stop and the palette have
    // already been processed by then. That lets the test tell what a failed load keeps from what
    // it drops.
    resources.push_back(StyleResource(
        L"FAILS_LATE", Style({1, 2, 2}, Program().SetColor(true, 3, 1, 2, 3, 4).Stop(0, 3).MakePalette(1).Word(1))));
    resources.push_back(StyleResource(L"GRID", GridStyle()));
    return resources;
}

// Puts the test styles in place as the current module for the whole suite. Load is given only a
// name, so the module has to exist before any test loads a style.
class SkinnedRenderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_module = std::make_unique<styletest::CurrentModule>(LoadingResources()); }
    // Resetting here ends the replacement with the suite. Left to the static's own destruction, it
    // would last until the program exits and other suites would still see these resources.
    static void TearDownTestSuite() { s_module.reset(); }

    // Expects no pixel of the surface to have a region's colour.
    static void ExpectAbsent(const mfctest::SurfaceDC& target, const std::vector<Region>& regions)
    {
        // EXPECT rather than ASSERT, so one run reports all the regions that were drawn by
        // mistake.
        for (const Region region : regions)
            EXPECT_EQ(target.surface.Count(kRegionColors[region]), 0) << "region " << region;
    }

    inline static std::unique_ptr<styletest::CurrentModule> s_module;
};

}

TEST_F(SkinnedRenderer, LoadChecksTheStyleAndItsHeader)
{
    struct Case {
        const wchar_t* name;
        bool loads;
        UINT states;
        CSize image;
    };
    // HUGE_STRIP keeps each side within the 1024 limit and has to be refused for its total size,
    // while NO_STATES has a valid frame but nothing to hold it.
    const Case cases[] = {
        {L"EMPTY", true, 3, {4, 2}},       // 24 bytes: the header and END
        {L"STRAY_BYTE", false, 0, {}},     // 23 bytes
        {L"HEADER_ONLY", false, 0, {}},    // 22 bytes
        {L"BAD_SIGNATURE", false, 0, {}},
        {L"NOT_THERE", false, 0, {}},
        {L"TOO_WIDE", false, 0, {}},
        {L"TOO_HIGH", false, 0, {}},
        {L"WIDEST", true, 1, {1024, 1}},
        {L"HUGE_STRIP", false, 0, {}},
        {L"NO_STATES", false, 0, {}},
        {L"TO_STRIP", true, 2, {2, 1}},
        {L"TO_STRIP_PAST", false, 0, {}},
        {L"TO_STRIP_MISSING", false, 0, {}},
        {L"empty", true, 3, {4, 2}},       // names compare without case
        {styletest::kButtonStyle, true, 6, {5, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::WideToUtf8(c.name));
        // A new renderer for each case keeps the result of one load from showing up in the next.
        CSkinnedControlRenderer renderer;
        // ASSERT, because the count and size checked below mean nothing when the load went the
        // other way.
        ASSERT_EQ(renderer.Load(c.name, false), c.loads);
        EXPECT_EQ(renderer.IsValid() != FALSE, c.loads);
        if (!c.loads)
            continue;
        EXPECT_EQ(renderer.GetImageCount(), c.states);
        EXPECT_EQ(renderer.GetImageSize(), c.image);
    }
}

TEST_F(SkinnedRenderer, StatesAreFilledByToStripOnly)
{
    CSkinnedControlRenderer empty;
    ASSERT_TRUE(empty.Load(L"EMPTY", false));
    // Three states of 4 x 2 lie side by side, so x runs from 0 to 11. A value of 0 is a fully
    // transparent pixel.
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(StripPixel(&empty, x, y), 0u) << x << "," << y;

    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"TO_STRIP", false));
    // States are 2 pixels wide, so x 0 and 1 belong to state 0, which the program never copied to,
    // and x 2 and 3 to state 1.
    EXPECT_EQ(StripPixel(&renderer, 0, 0), 0u);
    EXPECT_EQ(StripPixel(&renderer, 1, 0), 0u);
    EXPECT_EQ(StripPixel(&renderer, 2, 0), 0xFF0A0A0Au);
    EXPECT_EQ(StripPixel(&renderer, 3, 0), 0xFF0A0A0Au);

    CSkinnedControlRenderer again;
    // Bitmap 5 is 3 x 2, grey 10 with grey 20 over x 1 in its first row; its top left 2 x 1 goes
    // to both states as 10, 20. Then the 1 x 1 bitmap 6 is copied to state 1 and replaces all of
    // it: x 2 takes its pixel and x 3 becomes clear instead of keeping grey 20.
    ASSERT_TRUE(again.Load(L"TO_STRIP_AGAIN", false));
    EXPECT_EQ(StripPixel(&again, 0, 0), 0xFF0A0A0Au);
    EXPECT_EQ(StripPixel(&again, 1, 0), 0xFF141414u);
    EXPECT_EQ(StripPixel(&again, 2, 0), 0x80808080u);   // white at alpha 128, premultiplied
    EXPECT_EQ(StripPixel(&again, 3, 0), 0u);            // the smaller bitmap has no pixel there

    // The button: six states, frame 5 x 23, margins 2 all round.
    CSkinnedControlRenderer button;
    ASSERT_TRUE(button.Load(styletest::kButtonStyle, false));
    // rectCorners and rectSides hold margin widths, whereas rectInterior is a real rectangle
    // within the frame: its right is 5 - 2 = 3 and its bottom 23 - 2 = 21.
    EXPECT_EQ(button.GetParams().rectCorners, CRect(2, 2, 2, 2));
    EXPECT_EQ(button.GetParams().rectSides, CRect(2, 2, 2, 2));
    EXPECT_EQ(button.GetParams().rectInterior, CRect(2, 2, 3, 21));
    EXPECT_EQ(button.GetParams().rectImage, CRect(0, 0, 5, 23));
    // One cell of 50 pixels for each of the six states. Each state is drawn 46 x 26 with 2 pixels
    // of space around it, so neighbours do not touch in the picture.
    mfctest::SurfaceDC target(6 * 50, 30);
    for (int state = 0; state < 6; ++state) {
        // Samples the middle of each frame and looks only at the alpha byte, so a state counts as
        // filled whatever its colour. For state 5 the sample is at x 27.
        EXPECT_NE(StripPixel(&button, state * 5 + 2, 11) >> 24, 0u) << state;
        button.DrawState(&target.dc, CRect(state * 50 + 2, 2, state * 50 + 48, 28), static_cast<UINT>(state), true,
                         true, true, true);
    }
    mfctest::SaveWhenAsked(target, "skinned-button-states.png");
}

TEST_F(SkinnedRenderer, TheProgramSeesTheFrameAndTheCallersVariables)
{
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"FRAME", false));
    // The frame is 10 x 7 with margins 1, 2, 3 and 4: 10 / 2 = 5, 7 / 2 = 3 rounded down, left 1,
    // top 2, 10 - 3 = 7 and 7 - 4 = 3. User variable n follows at index 5 + n, so index 6 is the
    // untouched variable 1 and index 7 is variable 2, which the program set.
    const std::int16_t expected[] = {5, 3, 1, 2, 7, 3, 0, 4};   // W/2, H/2, margins, W-r, H-b, users
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(renderer.Variable(i), expected[i]) << i;
    // The variables stay after the load, so a coordinate can still be resolved against the frame,
    // while the bitmaps the program worked on are released.
    EXPECT_EQ(renderer.ResolveCoordinate(0x1100, 0, 0), 5);   // half the frame width
    EXPECT_EQ(renderer.FindBitmap(0xFFFF), nullptr);          // gone after the run
    EXPECT_EQ(renderer.FindBitmap(5), nullptr);

    CSkinnedControlRenderer sized;
    // Has to come before Load, because the header is resolved during the load and takes its size
    // from this variable.
    sized.SetVariable(1, 12);
    ASSERT_TRUE(sized.Load(L"USER_SIZED", false));
    EXPECT_EQ(sized.GetImageSize(), CSize(12, 13));
    EXPECT_EQ(sized.GetParams().rectCorners.left, 2);   // W - 10: margins resolve against the frame
}

TEST_F(SkinnedRenderer, AFailedLoadKeepsColoursAndVariablesOnly)
{
    CSkinnedControlRenderer renderer;
    // User variable 4 is read back as Variable(9) below, since the user variables come after the
    // five frame values and count from 1.
    renderer.SetVariable(4, 9);
    ASSERT_FALSE(renderer.Load(L"FAILS_LATE", false));
    EXPECT_FALSE(renderer.IsValid());
    // The program did add a stop and a palette before it failed; both must be gone again, unlike
    // the colour and the variable.
    EXPECT_TRUE(renderer.Stops().empty());
    EXPECT_TRUE(renderer.Palettes().empty());
    // The colour was set as red 1, green 2, blue 3 and alpha 4; the packed value holds alpha in
    // the highest byte, followed by red, green and blue.
    EXPECT_EQ(renderer.ResolveColor(3), 0x04010203u);
    EXPECT_EQ(renderer.Variable(9), 9);
    EXPECT_EQ(renderer.FindBitmap(0xFFFF), nullptr);
    // A skinned renderer is never made from renderer parameters.
    EXPECT_FALSE(renderer.Create(CMFCControlRendererInfo(L"GRID", CRect(0, 0, 9, 9), CRect(2, 1, 3, 4))));
}

TEST_F(SkinnedRenderer, MadeByNameAsARendererClass)
{
    // CreateObject hands back a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CSkinnedControlRenderer"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(&CMFCControlRenderer::kRuntimeClass));
    EXPECT_TRUE(made->IsKindOf(&CSkinnedControlRenderer::kRuntimeClass));
    EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CSkinnedControlRenderer");
}

TEST_F(SkinnedRenderer, DrawStateWithLeftAndRightOnlyIsAMiddlePiece)
{
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"GRID", false));
    mfctest::SurfaceDC target(30, 20);
    // The four flags are left, top, right and bottom. A corner needs both of its edges, so with
    // top and bottom off no corner is drawn and the side pieces stretch over the rows the corners
    // would have taken.
    renderer.DrawState(&target.dc, CRect(0, 0, 30, 20), 0, true, false, true, false);
    mfctest::SaveWhenAsked(target, "skinned-middle-piece.png");
    // The side pieces run the full height; the interior fills between them, top to bottom.
    EXPECT_EQ(target.surface.Count(kRegionColors[Left], RECT{0, 0, 2, 20}), 40);
    // The right margin is 3, so its piece covers x 27 to 29 over 20 rows, which is 60 pixels.
    // Together with 40 on the left and 500 in the middle that accounts for all 600.
    EXPECT_EQ(target.surface.Count(kRegionColors[Right], RECT{27, 0, 30, 20}), 60);
    EXPECT_EQ(target.surface.Count(kRegionColors[Middle], RECT{2, 0, 27, 20}), 25 * 20);
    ExpectAbsent(target, {TopLeft, Top, TopRight, BottomLeft, Bottom, BottomRight});
}

TEST_F(SkinnedRenderer, DrawStateAndDrawFrameDrawTheEnabledEdges)
{
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"GRID", false));
    struct Case {
        const char* what;
        // Selects DrawFrame, which leaves the interior alone, in place of DrawState, which fills
        // it.
        bool frameOnly;
        bool left, top, right, bottom;
        std::vector<mfctest::Probe> probes;
        // Regions whose colour may not appear anywhere on the target, which catches stray pieces
        // that the single probes would miss.
        std::vector<Region> absent;
    };
    const auto colour = [](Region region) { return kRegionColors[region]; };
    const Case cases[] = {
        {"everything", false, true, true, true, true,
         {{0, 0, colour(TopLeft)}, {10, 0, colour(Top)}, {29, 0, colour(TopRight)}, {0, 10, colour(Left)},
          {10, 10, colour(Middle)}, {29, 10, colour(Right)}, {0, 19, colour(BottomLeft)}, {10, 19, colour(Bottom)},
          {29, 19, colour(BottomRight)}},
         {}},
        // The top edge alone runs from border to border; nothing else is drawn.
        {"the top edge of the frame", true, false, true, false, false,
         {{0, 0, colour(Top)}, {29, 0, colour(Top)}, {10, 1, mfctest::kWhite}},
         {TopLeft, TopRight, Left, Middle, Right, BottomLeft, Bottom, BottomRight}},
        // Top and left: one corner, the edges on to the far borders, the interior to them.
        {"top and left", false, true, true, false, false,
         {{0, 0, colour(TopLeft)}, {29, 0, colour(Top)}, {0, 19, colour(Left)}, {29, 19, colour(Middle)}},
         {TopRight, Right, BottomLeft, Bottom, BottomRight}},
        {"no edges: the interior over everything", false, false, false, false, false,
         {{0, 0, colour(Middle)}, {29, 19, colour(Middle)}},
         {TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new white target for each case, so that white left in a probe means that nothing was
        // drawn there.
        mfctest::SurfaceDC target(30, 20);
        if (c.frameOnly)
            renderer.DrawFrame(&target.dc, CRect(0, 0, 30, 20), 0, c.left, c.top, c.right, c.bottom);
        else
            renderer.DrawState(&target.dc, CRect(0, 0, 30, 20), 0, c.left, c.top, c.right, c.bottom);
        target.ExpectProbes(c.probes);
        ExpectAbsent(target, c.absent);
    }
    // An empty rectangle, a state outside the strip or no DC draw nothing.
    mfctest::SurfaceDC target(30, 20);
    // The rectangle has no width, and state 1 is one past the only state of the grid. The target
    // must keep all of its 30 x 20 = 600 white pixels.
    renderer.DrawState(&target.dc, CRect(5, 5, 5, 20), 0, true, true, true, true);
    renderer.DrawState(&target.dc, CRect(0, 0, 30, 20), 1, true, true, true, true);
    renderer.DrawState(nullptr, CRect(0, 0, 30, 20), 0, true, true, true, true);
    EXPECT_EQ(target.surface.Count(mfctest::kWhite), 600);
}

TEST_F(SkinnedRenderer, SmallRectanglesShrinkTheCornersInProportion)
{
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"GRID", false));
    // 4 across for corners of 2 + 3: left 4 x 2 / 5 = 1, right 3; 9 down holds 1 + 4.
    mfctest::SurfaceDC target(4, 9);
    renderer.DrawState(&target.dc, CRect(0, 0, 4, 9), 0, true, true, true, true);
    const auto colour = [](Region region) { return kRegionColors[region]; };
    // The left piece keeps column 0 and the right one takes columns 1 to 3. The height is not
    // shrunk: row 0 is the top, rows 1 to 4 the sides and rows 5 to 8 the bottom.
    target.ExpectProbes({{0, 0, colour(TopLeft)}, {1, 0, colour(TopRight)}, {3, 0, colour(TopRight)},
                         {0, 2, colour(Left)}, {1, 2, colour(Right)}, {0, 8, colour(BottomLeft)},
                         {1, 5, colour(BottomRight)}, {3, 8, colour(BottomRight)}});
    // 1 + 3 uses up the whole width of 4, so no column is left for the pieces between the corners.
    ExpectAbsent(target, {Top, Middle, Bottom});
}

TEST_F(SkinnedRenderer, FlipTurnsTheStripAndTheMargins)
{
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"GRID", true));
    // The flip is vertical: the top margin 1 and the bottom margin 4 change places, left and right
    // stay. The interior follows, from y 4 to 9 - 1 = 8.
    EXPECT_EQ(renderer.GetParams().rectCorners, CRect(2, 4, 3, 1));
    EXPECT_EQ(renderer.GetParams().rectSides, CRect(2, 4, 3, 1));
    EXPECT_EQ(renderer.GetParams().rectInterior, CRect(2, 4, 6, 8));
    mfctest::SurfaceDC target(9, 9);
    renderer.DrawState(&target.dc, CRect(0, 0, 9, 9), 0, true, true, true, true);
    const auto colour = [](Region region) { return kRegionColors[region]; };
    // The target has the frame's own size, so nothing is stretched: rows 0 to 3 show the old
    // bottom pieces, rows 4 to 7 the sides and row 8 the old top.
    target.ExpectProbes({{0, 0, colour(BottomLeft)}, {0, 3, colour(BottomLeft)}, {0, 4, colour(Left)},
                         {0, 8, colour(TopLeft)}, {8, 8, colour(TopRight)}, {4, 6, colour(Middle)}});
}

TEST_F(SkinnedRenderer, RightToLeftSwapsTheLeftAndRightPieces)
{
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(L"GRID", false));
    renderer.Mirror();
    const auto colour = [](Region region) { return kRegionColors[region]; };
    {
        mfctest::SurfaceDC target(30, 20);
        renderer.DrawState(&target.dc, CRect(0, 0, 30, 20), 0, true, true, true, true);
        // The right piece, 3 wide, now stands at x 0 to 2 and the left one, 2 wide, at x 28 and
        // 29. The widths travel with the pieces, so the top edge runs from x 3 to 27.
        target.ExpectProbes({{0, 0, colour(TopRight)}, {2, 0, colour(TopRight)}, {3, 0, colour(Top)},
                             {29, 0, colour(TopLeft)}, {28, 0, colour(TopLeft)}, {27, 0, colour(Top)},
                             {29, 19, colour(BottomLeft)}, {0, 10, colour(Right)}});
    }
    {
        // The left edge alone: its piece on the right, the interior from the left border.
        mfctest::SurfaceDC target(30, 20);
        // The flags name the pieces and not the sides of the target: asking for the left edge
        // draws the left piece at the right border.
        renderer.DrawState(&target.dc, CRect(0, 0, 30, 20), 0, true, false, false, false);
        target.ExpectProbes({{29, 10, colour(Left)}, {28, 0, colour(Left)}, {27, 10, colour(Middle)},
                             {0, 10, colour(Middle)}});
        ExpectAbsent(target, {Right, TopLeft, TopRight});
    }
}
