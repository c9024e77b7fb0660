// The flat caption painted with the shipped caption-button styles of the English pack (the
// resource module of this test program): borders, caption colours, button faces and glyphs by
// state, the title and the parts a window paints itself.
#include "ui/dialogs/CFlatCaptionPainter.h"

#include "platform/gdi/IconFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/dialogs/FlatCaptionFixture.h"
#include "tests/ui/controls/InterfaceScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace flatcaptiontest;
using mfctest::kBlack;
using mfctest::kWhite;
using mfctest::Probe;

// Paints the same sizable window twice, changing the active state alone. The probes at x 0 and 299
// and y 0 and 79 show a frame one pixel thick, because (1, 50) and (150, 78), one step further in,
// still hold the colour the surface was filled with. The caption at (10, 5) is white both times,
// so here the active state recolours the frame and not the caption background.
TEST(FlatCaptionPainter, BordersAreAccentBlueWhenActiveAndGreyWhenNot)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = SizableInput(target.dc);
        input.activeCaption = active;
        CFlatCaptionPainter painter;
        painter.Paint(input);
        const COLORREF border = active ? kActiveBorder : kInactiveBorder;
        target.ExpectProbes({{0, 50, border},
                             {150, 0, border},
                             {299, 50, border},
                             {150, 79, border},
                             {1, 50, kUntouched}, // the client area is the window's
                             {150, 78, kUntouched},
                             {10, 5, kWhite}}); // the icon's room in the caption colour
    }
}

// With no frame the caption begins in row 0, which the white probe at (5, 0) shows. The back
// square spans x 228 to 235 and y 6 to 13, two right of and two above the front one. (228, 10)
// would lie on its left edge, but the front square covers that place, so white is expected there.
TEST(FlatCaptionPainter, AMaximisedWindowHasNoBorderAndARestoreGlyph)
{
    mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
    CFlatCaptionPainter painter;
    painter.Paint(MaximizedInput(target.dc));
    // The restore glyph: a back square from (228, 6) and a front one from (226, 8), 8 wide.
    target.ExpectProbes({{0, 50, kUntouched},
                         {150, 79, kUntouched},
                         {5, 0, kWhite},
                         {228, 6, kBlack},
                         {235, 6, kBlack},
                         {235, 12, kBlack},
                         {226, 8, kBlack},
                         {233, 15, kBlack},
                         {226, 6, kWhite},
                         {228, 10, kWhite}, // the back square hidden behind the front one
                         {230, 11, kWhite}});
    mfctest::SaveWhenAsked(target, "flat-caption-maximised.png");
}

// One row of the state table: `setUp` changes an input that already describes the sizable window,
// so it names just what differs from it. `name` goes into the trace and into the picture's name,
// so two rows of the same name would share one picture.
struct ButtonCase {
    const char* name;
    std::function<void(FlatCaptionPaintInput&)> setUp;
    std::vector<Probe> probes;
};

// Runs each row with a surface, an input and a painter of its own, so no state carries over from
// one row to the next and their order doesn't matter.
TEST(FlatCaptionPainter, ButtonFacesAndGlyphsFollowTheButtonState)
{
    // The three spots serve as places where the button's face shows and its glyph does not, so a
    // probe there reads the face colour alone.
    const POINT close = FaceSpot(kCloseLeft);
    const POINT minimize = FaceSpot(kMinimizeLeft);
    const POINT maximize = FaceSpot(kMaximizeLeft);
    // (kCloseGlyph + 4, 15) lies on the cross; (kCloseGlyph + 2, 11) beside it.
    const int crossX = kCloseGlyph + 4;
    // In the 10 x 10 glyph square the top row holds the cross at columns 0 and 9. Column 2 of that
    // row is therefore face, although it lies inside the square.
    const int besideX = kCloseGlyph + 2;
    // The hot close row also probes column `kCloseLeft` and row 30, both still white: the face
    // starts one pixel right of the button's left edge and ends one row above the caption's
    // bottom. The last row shows that a plain face and that left column take the window's own
    // caption colour as well.
    const ButtonCase cases[] = {
        {"normal",
         [](FlatCaptionPaintInput&) {},
         {{close.x, close.y, kWhite},
          {crossX, 15, kBlack},
          {besideX, 11, kWhite},
          {kMinimizeGlyph, 16, kBlack},
          {kMaximizeGlyph, kGlyphTop, kBlack},
          {kMaximizeGlyph + 1, kGlyphTop + 1, kWhite}}},
        {"hot close",
         [](FlatCaptionPaintInput& in) { in.hotButton = FlatCaptionButton::kClose; },
         {{close.x, close.y, kHotClose},
          {crossX, 15, kWhite},
          {besideX, 11, kHotClose},
          {kCloseLeft, 15, kWhite},
          {kCloseLeft + 20, 30, kWhite},
          {minimize.x, minimize.y, kWhite}}},
        {"pressed close with the mouse on it",
         [](FlatCaptionPaintInput& in) {
             // The pressed face needs `pressedButton` and `overPressedButton` together. The next
             // row sets the first without the second, as when the mouse is dragged off a held
             // button, and expects the plain white face and black glyph.
             in.hotButton = in.pressedButton = FlatCaptionButton::kClose;
             in.overPressedButton = true;
         },
         {{close.x, close.y, kPressedClose}, {crossX, 15, kWhite}}},
        {"pressed close with the mouse gone",
         [](FlatCaptionPaintInput& in) { in.pressedButton = FlatCaptionButton::kClose; },
         {{close.x, close.y, kWhite}, {crossX, 15, kBlack}}},
        {"hot minimise while close is pressed",
         [](FlatCaptionPaintInput& in) {
             // A held button keeps the others from lighting up: minimise stays white although it
             // is the hot one. Close stays plain too, since the mouse is not on it.
             in.hotButton = FlatCaptionButton::kMinimize;
             in.pressedButton = FlatCaptionButton::kClose;
         },
         {{minimize.x, minimize.y, kWhite}, {close.x, close.y, kWhite}}},
        {"hot minimise",
         [](FlatCaptionPaintInput& in) { in.hotButton = FlatCaptionButton::kMinimize; },
         {{minimize.x, minimize.y, kLightHot}, {kMinimizeGlyph + 5, 16, kBlack}, {kMinimizeGlyph + 5, 15, kLightHot}}},
        {"pressed maximise",
         [](FlatCaptionPaintInput& in) {
             // No hot button is set here, so the pressed face doesn't depend on one. Maximise
             // takes the light pressed colour, while close has a pressed colour of its own.
             in.pressedButton = FlatCaptionButton::kMaximize;
             in.overPressedButton = true;
         },
         {{maximize.x, maximize.y, kLightPressed}, {kMaximizeGlyph, kGlyphTop, kBlack}}},
        {"hot close whose menu item is greyed",
         [](FlatCaptionPaintInput& in) {
             // The greyed state wins over the hot one: the face stays in the caption colour and
             // the glyph turns grey.
             in.hotButton = FlatCaptionButton::kClose;
             in.closeDisabled = true;
         },
         {{close.x, close.y, kWhite}, {crossX, 15, kDisabledGlyph}}},
        {"inactive caption",
         [](FlatCaptionPaintInput& in) {
             // An inactive caption greys the glyphs but still answers the mouse: the hot minimise
             // button gets its face and a black glyph, while close and maximise stay grey.
             in.activeCaption = false;
             in.hotButton = FlatCaptionButton::kMinimize;
         },
         {{minimize.x, minimize.y, kLightHot},
          {kMinimizeGlyph, 16, kBlack},
          {close.x, close.y, kWhite},
          {crossX, 15, kDisabledGlyph},
          {kMaximizeGlyph, kGlyphTop, kDisabledGlyph}}},
        {"disabled window",
         [](FlatCaptionPaintInput& in) {
             // Unlike an inactive caption, a disabled window ignores the hot button: close gets no
             // red face, and the glyphs probed are grey.
             in.enabled = false;
             in.hotButton = FlatCaptionButton::kClose;
         },
         {{close.x, close.y, kWhite}, {crossX, 15, kDisabledGlyph}, {kMinimizeGlyph, 16, kDisabledGlyph}}},
        {"dark caption",
         [](FlatCaptionPaintInput& in) { in.darkCaption = true; },
         {{10, 5, kDarkCaption},
          {close.x, close.y, kDarkCaption},
          {crossX, 15, kDarkGlyph},
          {kMinimizeGlyph, 16, kDarkGlyph},
          {kMaximizeGlyph, kGlyphTop, kDarkGlyph}}},
        {"dark caption, hot minimise",
         [](FlatCaptionPaintInput& in) {
             // On the hot face the glyph is black, not the light-on-dark colour it has in the
             // plain dark row above, so the glyph colour depends on the button's state as well as
             // on the caption.
             in.darkCaption = true;
             in.hotButton = FlatCaptionButton::kMinimize;
         },
         {{minimize.x, minimize.y, kDarkHot}, {kMinimizeGlyph, 16, kBlack}}},
        {"dark caption, pressed maximise",
         [](FlatCaptionPaintInput& in) {
             // The pressed face of a dark caption likewise switches the glyph to black.
             in.darkCaption = true;
             in.pressedButton = FlatCaptionButton::kMaximize;
             in.overPressedButton = true;
         },
         {{maximize.x, maximize.y, kDarkPressed}, {kMaximizeGlyph, kGlyphTop, kBlack}}},
        {"the window's own caption colour",
         [](FlatCaptionPaintInput& in) { in.captionColor = RGB(10, 60, 30); },
         {{10, 5, RGB(10, 60, 30)}, {close.x, close.y, RGB(10, 60, 30)}, {kCloseLeft, 15, RGB(10, 60, 30)}}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = SizableInput(target.dc);
        // Has to follow `SizableInput`, whose result would otherwise overwrite the row's changes.
        c.setUp(input);
        CFlatCaptionPainter painter;
        painter.Paint(input);
        target.ExpectProbes(c.probes);
        mfctest::SaveWhenAsked(target, (std::string("flat-caption-") + c.name + ".png").c_str());
    }
}

TEST(FlatCaptionPainter, TheRendererFollowsTheDarkCaption)
{
    // One painter, painted light, dark and light again: the normal glyph changes colour with
    // the caption each time.
    CFlatCaptionPainter painter;
    // The painter stays outside the loop on purpose: the third round fails if it keeps the glyph
    // colours it took for the dark caption.
    for (const bool dark : {false, true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = SizableInput(target.dc);
        input.darkCaption = dark;
        painter.Paint(input);
        target.ExpectProbes({{kCloseGlyph + 4, 15, dark ? kDarkGlyph : kBlack}});
    }
}

// The pixels of `rect` of the surface, each once.
std::vector<COLORREF> PixelsOf(const mfctest::SurfaceDC& target, const CRect& rect)
{
    // Right and bottom are exclusive, as usual for a rectangle: (36, 1, 156, 31) yields 120 x 30 =
    // 3600 pixels, row by row. An empty rectangle yields none, and a loop over the result would
    // then check nothing.
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(target.surface.At(x, y));
    return pixels;
}

// Judges the text by counting colours rather than by fixed probes, so the test doesn't depend on
// where the font puts its strokes.
TEST(FlatCaptionPainter, TheTitleIsDrawnSmoothInItsColourWithinItsInsetRoom)
{
    struct Case {
        bool dark;
        bool active;
        bool enabled;
        COLORREF background;
        COLORREF text;
    };
    // In a light caption, an inactive window and a disabled one share the same grey title. The
    // dark caption has a different grey for the inactive title.
    const Case cases[] = {
        {false, true, true, kWhite, kBlack},
        {false, false, true, kWhite, RGB(169, 169, 169)},
        {false, true, false, kWhite, RGB(169, 169, 169)},
        {true, true, true, kDarkCaption, kDarkGlyph},
        {true, false, true, kDarkCaption, RGB(90, 90, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << " active " << c.active << " enabled " << c.enabled);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = SizableInput(target.dc);
        input.darkCaption = c.dark;
        input.activeCaption = c.active;
        input.enabled = c.enabled;
        // Far wider than the title's room (31 to 161): it ends in an ellipsis inside the room.
        const std::wstring text(60, L'H');
        input.text = text;
        CFlatCaptionPainter painter;
        painter.Paint(input);
        mfctest::SaveWhenAsked(target,
                               (std::string("flat-caption-title-") + (c.dark ? "dark-" : "light-") +
                                (c.active ? "active-" : "inactive-") + (c.enabled ? "enabled" : "disabled") + ".png")
                                   .c_str());
        // The room is inset by 31 / 6 = 5 on both sides.
        const std::vector<COLORREF> inside = PixelsOf(target, CRect(36, 1, 156, 31));
        // `full` counts pixels exactly in the text colour, `between` those that are neither text
        // nor background. For black on white, a grey edge pixel lands in `between`; text drawn
        // without smoothing would leave it at 0.
        std::size_t full = 0;
        std::size_t between = 0;
        for (const COLORREF pixel : inside) {
            if (pixel == c.text)
                ++full;
            else if (pixel != c.background)
                ++between;
        }
        EXPECT_GT(full, 0u) << "the title is drawn in its colour";
        EXPECT_GT(between, 10u) << "the title's edges are smoothed";
        // The two strips of 5 x 30 pixels beside the text must be pure background. The overlong
        // title gives this its force: a short one might never reach the right strip, even without
        // the inset.
        for (const COLORREF pixel : PixelsOf(target, CRect(31, 1, 36, 31)))
            EXPECT_EQ(pixel, c.background);
        for (const COLORREF pixel : PixelsOf(target, CRect(156, 1, 161, 31)))
            EXPECT_EQ(pixel, c.background);
    }
}

// A window painting the parts it is asked for in a colour of its own, recording every request.
struct RecordingDrawer {
    // Almost black, yet not equal to `kBlack`, so an exact probe can tell a part painted by the
    // window from a black glyph.
    static constexpr COLORREF kMarker = RGB(1, 2, 3);
    // Parts are numbered from 1 to 10, so 0 means the window declines each of them.
    int paints = 0;
    std::vector<std::pair<int, CRect>> asked;

    // The returned function holds a pointer to this object, which must stay in place and outlive
    // it. The test declares the drawer before the input, so the input goes first.
    FlatCaptionDrawPart Function()
    {
        return [this](int part, CDC& dc, const CRect& rect) {
            asked.emplace_back(part, rect);
            // False leaves the part to the painter and true tells it the part is done. The request
            // is recorded before this check, so declined parts appear in `asked` too.
            if (part != paints)
                return false;
            dc.FillSolidRect(&rect, kMarker);
            return true;
        };
    }
};

TEST(FlatCaptionPainter, AWindowMayPaintEachCaptionPartItself)
{
    const CRect icon(1, 1, 31, 31);
    const CRect title(31, 1, 161, 31);
    // The title's room less 5 pixels on either side and two rows at the bottom.
    const CRect text(36, 1, 156, 29);
    const CRect minimize(kMinimizeLeft + 1, 1, kMaximizeLeft, 30);
    const CRect maximize(kMaximizeLeft + 1, 1, kCloseLeft, 30);
    const CRect close(kCloseLeft + 1, 1, 299, 30);
    // The order counts, since whole lists are compared. Each area is asked for twice, first its
    // background and then what lies on it: for minimise, 5 is the face and 6 the glyph. The list
    // is the same whichever part the window paints.
    const std::vector<std::pair<int, CRect>> everyPart{{1, icon},     {2, icon},     {3, title},    {4, text},
                                                       {5, minimize}, {6, minimize}, {7, maximize}, {8, maximize},
                                                       {9, close},    {10, close}};
    struct Case {
        int part;
        Probe painted;    // where the window's colour shows
        Probe notPainted; // what the window's part keeps from the painter, or leaves out
    };
    // Part 5 shows the layering: the window fills the face, and the painter's black glyph still
    // appears on top. Part 6 covers the whole button and not just the glyph square, so the marker
    // shows at y 5, above the glyph, while column `kMinimizeLeft` stays white.
    const Case cases[] = {
        {1, {10, 5, RecordingDrawer::kMarker}, {100, 5, kWhite}},
        {2, {16, 16, RecordingDrawer::kMarker}, {100, 5, kWhite}},
        {3, {33, 3, RecordingDrawer::kMarker}, {10, 5, kWhite}},
        {4, {40, 27, RecordingDrawer::kMarker}, {33, 3, kWhite}},
        {5, {FaceSpot(kMinimizeLeft).x, 5, RecordingDrawer::kMarker}, {kMinimizeGlyph, 16, kBlack}},
        {6, {kMinimizeGlyph + 3, 5, RecordingDrawer::kMarker}, {kMinimizeLeft, 5, kWhite}},
        {7, {FaceSpot(kMaximizeLeft).x, 5, RecordingDrawer::kMarker}, {kMaximizeGlyph, kGlyphTop, kBlack}},
        {8, {kMaximizeGlyph + 1, kGlyphTop + 1, RecordingDrawer::kMarker}, {kMaximizeLeft, 5, kWhite}},
        {9, {FaceSpot(kCloseLeft).x, 5, RecordingDrawer::kMarker}, {kCloseGlyph + 4, 15, kBlack}},
        {10, {kCloseGlyph + 2, 11, RecordingDrawer::kMarker}, {kCloseLeft, 5, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        RecordingDrawer drawer;
        drawer.paints = c.part;
        FlatCaptionPaintInput input = SizableInput(target.dc);
        input.drawPart = drawer.Function();
        CFlatCaptionPainter painter;
        painter.Paint(input);
        EXPECT_EQ(drawer.asked, everyPart);
        target.ExpectProbes({c.painted, c.notPainted});
    }
}

// The square is 30 wide and the icon 16, leaving (30 - 16) / 2 = 7 on each side: 1 + 7 = 8 is its
// first pixel and 23 its last. The probes at 7 and 24 lie just outside.
TEST(FlatCaptionPainter, TheIconIsCentredInItsSquareAndAMissingOneLeavesTheRoom)
{
    const mfctest::TestIcon icon;
    ASSERT_NE(icon.icon, nullptr);
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "icon" : "no icon");
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = SizableInput(target.dc);
        if (present) {
            input.iconHandle = icon.icon;
            input.iconSize = SIZE{16, 16};
        }
        CFlatCaptionPainter painter;
        painter.Paint(input);
        // The square (1, 1)-(31, 31) holds the 16-pixel icon from (8, 8) to (23, 23).
        const COLORREF inside = present ? kBlack : kWhite;
        target.ExpectProbes({{8, 8, inside}, {23, 23, inside}, {7, 8, kWhite}, {24, 23, kWhite}, {8, 24, kWhite}});
    }
}

// The box flags stay as the sizable window has them; the empty rectangles alone keep the buttons
// away. (10, 5), white in a normal caption, keeps the surface's own colour.
TEST(FlatCaptionPainter, AnEmptyCaptionPaintsOnlyTheBorders)
{
    mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
    FlatCaptionPaintInput input = SizableInput(target.dc);
    input.caption = input.icon = input.title = CRect();
    input.minimizeButton = input.maximizeButton = input.closeButton = CRect();
    CFlatCaptionPainter painter;
    painter.Paint(input);
    target.ExpectProbes({{0, 5, kActiveBorder}, {10, 5, kUntouched}, {kCloseGlyph + 4, 15, kUntouched}});
}

// Checks both sides of each step: a style holds until the next threshold is reached, so 1.24 still
// takes the 100 style and 1.25 the 125 one. Scales above 2 stay with the 200 style.
TEST(FlatCaptionPainter, TheStyleFollowsTheInterfaceScale)
{
    struct Case {
        double scale;
        const wchar_t* style;
    };
    const Case cases[] = {{1.0, L"CAPTION_BUTTON_100"},  {1.24, L"CAPTION_BUTTON_100"}, {1.25, L"CAPTION_BUTTON_125"},
                          {1.49, L"CAPTION_BUTTON_125"}, {1.5, L"CAPTION_BUTTON_150"},  {1.99, L"CAPTION_BUTTON_150"},
                          {2.0, L"CAPTION_BUTTON_200"},  {3.0, L"CAPTION_BUTTON_200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(CFlatCaptionPainter::ButtonStyleName(c.scale), c.style);
    }
}

using uitest::InterfaceScale;

TEST(FlatCaptionPainter, OnePainterTakesTheStyleOfTheScaleItPaintsAt)
{
    // The window's geometry stays that of scale 1; only the glyph follows the scale: the 10 x 10
    // close glyph from (271, 11) to (280, 20), or at scale 2 the 20 x 20 one centred in the same
    // button, from (266, 6) to (285, 25). Both crosses pass through (271, 11).
    CFlatCaptionPainter painter;
    // Returning to 1.0 shows that the painter lets go of the larger style as well as taking it up.
    for (const double scale : {1.0, 2.0, 1.0}) {
        SCOPED_TRACE(scale);
        // Must be alive when `Paint` runs, because the painter picks its style by the interface
        // scale and the input carries none.
        const InterfaceScale scope(scale);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        painter.Paint(SizableInput(target.dc));
        const bool twice = scale == 2.0;
        target.ExpectProbes(
            {{266, 6, twice ? kBlack : kWhite}, {285, 25, twice ? kBlack : kWhite}, {kCloseGlyph, kGlyphTop, kBlack}});
    }
}

// The glyph square follows from the button: (91 - 20) / 2 = 35, rounded down, gives x 208 + 35 =
// 243, and (60 - 20) / 2 = 20 gives y 1 + 20 = 21. Its last pixel is (262, 40). White at both 243
// and 244 in the top row shows the doubled line; 246 is face again.
TEST(FlatCaptionPainter, AtDoubleScaleTheGlyphIsTwentyPixelsWithLinesTwoWide)
{
    const InterfaceScale scale(2.0);
    // The window at scale 2: caption height 61, buttons 91 wide; the close button from 208 to
    // 299, its 20 x 20 glyph square from (243, 21).
    mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
    FlatCaptionPaintInput input = SizableInput(target.dc);
    input.captionHeight = 61;
    input.caption = CRect(1, 1, 299, 61);
    input.icon = CRect();
    input.title = CRect();
    // These buttons would keep their places of scale 1, and the maximise glyph, from x 225, would
    // fall inside the widened close button.
    input.hasMinimizeBox = input.hasMaximizeBox = false;
    input.closeButton = CRect(208, 1, 299, 61);
    input.hotButton = FlatCaptionButton::kClose;
    CFlatCaptionPainter painter;
    painter.Paint(input);
    target.ExpectProbes({{243, 21, kWhite},
                         {244, 21, kWhite},
                         {262, 40, kWhite},
                         {262, 21, kWhite},
                         {261, 21, kWhite},
                         {246, 21, kHotClose},
                         {242, 21, kHotClose},
                         {243, 41, kHotClose}});
}

}
