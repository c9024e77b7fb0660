/*
 * Checks the size and layout arithmetic of CFlatWindow without creating a window. A small subclass
 * sets the flags directly, and the tests then pass window styles, sizes and caption heights as
 * arguments and compare the answers with fixed pixel values. The interface scale is the one input
 * from outside the object, so each test sets it before asking for a measure. The tests go from
 * caption height through borders and visible area to the rectangles of the caption's parts.
 */
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowFunctions.h"
#include "tests/ui/dialogs/FlatDialogFixture.h"
#include "ui/dialogs/CFlatWindow.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The flat-window part alone, with the flags a window's creation would set.
class Geometry : public CFlatWindow {
public:
    Geometry(bool flat, bool caption, bool sizable, bool toolWindow = false)
    {
        // These flags, not the style bits, decide the kind of window: the "sizable" and "fixed"
        // rows below pass the same kCaption and differ only in m_sizable, yet expect 31 and 26.
        m_flat = flat;
        m_hasCaption = caption;
        m_sizable = sizable;
        m_toolWindow = toolWindow;
    }
    // There is no window behind the object, so what is measured here has to come from the flags,
    // the arguments and the scale.
    CWnd* GetWindow() override { return nullptr; }
    bool IsDarkCaption() override { return false; }
};

constexpr DWORD kCaption = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kAllBoxes = kCaption | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}

TEST(FlatWindowGeometry, CaptionHeightByKindOfWindowAndScale)
{
    struct Case {
        const char* name;
        double scale;
        bool flat;
        bool caption;
        bool sizable;
        // Passed to SetCaptionHeight; -1 leaves the height to the kind of window, while 40
        // replaces it.
        int member;
        DWORD style;
        // Includes the top border unless the window is maximised. A fixed window at 1.5 gives
        // trunc(25 x 1.5) + 1 = 38; a maximised one gives trunc(23 x 1.5) + 0 = 34.
        int height;
    };
    const Case cases[] = {
        {"system caption", 1.0, false, true, true, -1, kCaption, 23},
        {"system frame without caption", 1.0, false, false, true, -1, WS_POPUP | WS_THICKFRAME, 0},
        {"sizable", 1.0, true, true, true, -1, kCaption, 31},
        {"fixed", 1.0, true, true, false, -1, kCaption, 26},
        {"maximised", 1.0, true, true, true, -1, kCaption | WS_MAXIMIZE, 23},
        {"own height", 1.0, true, true, true, 40, kCaption, 41},
        {"own height maximised", 1.0, true, true, true, 40, kCaption | WS_MAXIMIZE, 40},
        {"no caption", 1.0, true, false, true, -1, WS_POPUP, 1},
        {"no caption maximised", 1.0, true, false, true, -1, WS_POPUP | WS_MAXIMIZE, 0},
        // The border stays trunc(S) x 1 while the caption scales with S itself.
        {"sizable at 1.5", 1.5, true, true, true, -1, kCaption, 46},
        {"fixed at 1.5", 1.5, true, true, false, -1, kCaption, 38},
        {"maximised at 1.5", 1.5, true, true, true, -1, kCaption | WS_MAXIMIZE, 34},
        {"sizable at 2", 2.0, true, true, true, -1, kCaption, 62},
        {"no caption at 2", 2.0, true, false, true, -1, WS_POPUP, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const flatdialogtest::FlatInterfaceScale scale(c.scale);
        Geometry geometry(c.flat, c.caption, c.sizable);
        geometry.SetCaptionHeight(c.member);
        EXPECT_EQ(geometry.GetCaptionHeight(c.style), c.height);
    }
}

TEST(FlatWindowGeometry, BorderFrameAndSides)
{
    // A fractional scale shows the truncation: the border is expected to be 1 here, where rounding
    // up would make it 2.
    const flatdialogtest::FlatInterfaceScale scale(1.5);
    Geometry flat(true, true, true);
    EXPECT_EQ(flat.GetBorderSize(), 1);
    EXPECT_EQ(flat.GetFrameSize(kCaption).cx, 1);
    EXPECT_EQ(flat.GetFrameSize(kCaption).cy, 1);
    // Maximised and system frames measure the system's frame.
    EXPECT_EQ(flat.GetFrameSize(kCaption | WS_MAXIMIZE).cx, 4);
    Geometry system(false, true, true);
    EXPECT_EQ(system.GetFrameSize(kCaption).cy, 4);

    const FlatBorderSides normal = flat.GetBorderSides(kCaption, 0);
    // Arrays compare all four sides at once. The extra parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ((std::array{normal.left, normal.top, normal.right, normal.bottom}), (std::array{1, 1, 1, 1}));
    const FlatBorderSides tool = flat.GetBorderSides(kCaption, WS_EX_TOOLWINDOW);
    EXPECT_EQ((std::array{tool.left, tool.top, tool.right, tool.bottom}), (std::array{0, 1, 0, 0}));
    const FlatBorderSides maximised = flat.GetBorderSides(kCaption | WS_MAXIMIZE, 0);
    EXPECT_EQ((std::array{maximised.left, maximised.top, maximised.right, maximised.bottom}), (std::array{0, 0, 0, 0}));

    EXPECT_EQ(flat.GetVisibleRect(SIZE{400, 300}, kCaption, 0), CRect(0, 0, 400, 300));
    // A tool window has a border at the top only, so the other three sides are each cut by the
    // one-pixel frame: 400 x 300 becomes 1..399 across and 0..299 down.
    EXPECT_EQ(flat.GetVisibleRect(SIZE{400, 300}, kCaption, WS_EX_TOOLWINDOW), CRect(1, 0, 399, 299));
    // The same tool style cuts nothing from a system frame.
    EXPECT_EQ(system.GetVisibleRect(SIZE{400, 300}, kCaption, WS_EX_TOOLWINDOW), CRect(0, 0, 400, 300));
}

// A sizable window at scale 1: caption 31 high from y 1, buttons 46 wide from the right.
TEST(FlatWindowGeometry, CaptionButtonsFromTheRightClippedAtTheLeft)
{
    const flatdialogtest::FlatInterfaceScale scale(1.0);
    struct Case {
        const char* name;
        int width;
        DWORD style;
        bool hasIcon;
        // Buttons are laid from the right border inwards: at width 400 the edge is 399, so close
        // starts at 353, maximise at 307 and minimise at 261. At width 100 minimise would start at
        // -39 and is clipped to the left border at 1.
        CRect close;
        CRect maximize;
        CRect minimize;
        // A square of the caption height, 31, shown only if it fits left of the buttons: at width
        // 150 they start at 11, leaving 10 pixels, so it is left out.
        CRect icon;
    };
    const Case cases[] = {
        {"all boxes", 400, kAllBoxes, false, {353, 1, 399, 31}, {307, 1, 353, 31}, {261, 1, 307, 31}, {}},
        {"minimise takes the place of a missing maximise",
         400,
         kCaption | WS_MINIMIZEBOX,
         false,
         {353, 1, 399, 31},
         {},
         {307, 1, 353, 31},
         {}},
        {"close alone", 400, kCaption, false, {353, 1, 399, 31}, {}, {}, {}},
        {"icon with room",
         400,
         kAllBoxes,
         true,
         {353, 1, 399, 31},
         {307, 1, 353, 31},
         {261, 1, 307, 31},
         {1, 1, 32, 32}},
        {"icon without room", 150, kAllBoxes, true, {103, 1, 149, 31}, {57, 1, 103, 31}, {11, 1, 57, 31}, {}},
        {"the leftmost button cut", 100, kAllBoxes, false, {53, 1, 99, 31}, {7, 1, 53, 31}, {1, 1, 7, 31}, {}},
        {"no room left", 40, kAllBoxes, false, {1, 1, 39, 31}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Geometry geometry(true, true, true);
        // The 31 is the full height of a sizable caption with its top border, which is why the
        // caption's rectangle ends at 31 and not at 32.
        const FlatCaptionLayout layout = geometry.GetCaptionLayout(SIZE{c.width, 300}, c.style, 0, 31, c.hasIcon);
        EXPECT_EQ(layout.caption, CRect(1, 1, c.width - 1, 31));
        EXPECT_EQ(layout.close, c.close);
        EXPECT_EQ(layout.maximize, c.maximize);
        EXPECT_EQ(layout.minimize, c.minimize);
        EXPECT_EQ(layout.icon, c.icon);
    }
}

TEST(FlatWindowGeometry, NoCaptionGivesNoCaptionParts)
{
    const flatdialogtest::FlatInterfaceScale scale(1.0);
    Geometry geometry(true, false, true);
    // An icon is asked for and the height is the bare border of 1, yet without a caption no part
    // may take up any area.
    const FlatCaptionLayout layout = geometry.GetCaptionLayout(SIZE{400, 300}, WS_POPUP | WS_THICKFRAME, 0, 1, true);
    EXPECT_TRUE(layout.caption.IsRectEmpty());
    EXPECT_TRUE(layout.close.IsRectEmpty());
    EXPECT_TRUE(layout.icon.IsRectEmpty());
}
