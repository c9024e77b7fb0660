/*
 * Drives flat windows on the headless screen and compares window rectangles, back-buffer pixels,
 * hit-test answers and text sizes with fixed numbers. The tests that depend on pixel positions
 * hold an InterfaceScale of 1.0 while their dialog lives, place it at kPlace and speak in window
 * coordinates, which ScreenOf turns into screen points for the mouse. Input and frame updates go
 * through the message queue, so the queue is drained before a result of them is read. The colour
 * and font tests need no position and compare what two windows report instead.
 */
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/dialogs/FlatDialogFixture.h"
#include "tests/ui/dialogs/FlatShadowFixture.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/dialogs/CSkinnedDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace flatdialogtest;

using mfctest::BackBufferPixel;

// The minimum track size of the headless system is 136 x 39.
TEST_F(FlatDialogTest, DraggingABorderResizesWithinTheMinimumTrackSize)
{
    const InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        POINT press; // window coordinates
        POINT travel;
        CRect result;
    };
    // kPlace spans (100, 100) to (500, 400). The left border dragged by 350 would reach 450 and
    // leave 50 pixels, so it stops at 500 - 136 = 364 while the right edge stays. The corner
    // dragged by (-300, -280) would leave 100 x 20 and stops at 100 + 136 = 236 and 100 + 39 =
    // 139.
    const Case cases[] = {
        {"left border outwards", {0, 150}, {-60, 0}, {40, 100, 500, 400}},
        {"left border past the minimum", {0, 150}, {350, 0}, {364, 100, 500, 400}},
        {"bottom-right corner outwards", {399, 299}, {50, 40}, {100, 100, 550, 440}},
        {"bottom-right corner past the minimum", {399, 299}, {-300, -280}, {100, 100, 236, 139}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
        // Without the flat frame the press would start the system's own sizing loop.
        ASSERT_TRUE(dialog.IsFlatFrame());
        const POINT from = ScreenOf(dialog.GetSafeHwnd(), c.press);
        flatshadowtest::Drag(from, POINT{from.x + c.travel.x, from.y + c.travel.y});
        CRect window;
        ::GetWindowRect(dialog.GetSafeHwnd(), &window);
        EXPECT_EQ((std::array{window.left, window.top, window.right, window.bottom}),
                  (std::array{c.result.left, c.result.top, c.result.right, c.result.bottom}));
        // The release has to end the drag as well as the movement: a capture left behind would
        // keep drawing mouse input to this window.
        EXPECT_FALSE(dialog.CFlatWindowShadowOwner::IsResizing());
        EXPECT_EQ(::GetCapture(), nullptr);
        dialog.DestroyWindow();
    }
}

// The close button spans 353 to 399 across and 1 to 31 down; its face is probed away from the
// glyph, the glyph at the button's middle.
TEST_F(FlatDialogTest, FrameShowsActivationAndTheHotCloseButton)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    ::SetActiveWindow(window);
    // Drained so that frame work posted by creation and activation is done before the pixels are
    // read.
    qvtest::DrainQueue();
    ::SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(BackBufferPixel(window, {0, 150}), RGB(26, 129, 216));
    EXPECT_EQ(BackBufferPixel(window, {200, 299}), RGB(26, 129, 216));
    EXPECT_EQ(BackBufferPixel(window, {200, 10}), RGB(255, 255, 255));

    uitest::DeliverMouse(platform::InputKind::MouseMove, ScreenOf(window, {376, 15}));
    qvtest::DrainQueue();
    // Buttons count 1 minimise, 2 maximise, 3 close. The red face below means nothing unless the
    // move has made the button hot, hence the ASSERT.
    ASSERT_EQ(dialog.GetHotButton(), 3);
    EXPECT_EQ(BackBufferPixel(window, {357, 4}), RGB(232, 17, 32));
    EXPECT_NE(BackBufferPixel(window, {376, 16}), RGB(232, 17, 32));
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("flat-dialog.png"), error)) << error;

    ::SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(BackBufferPixel(window, {0, 150}), RGB(158, 158, 158));
    dialog.DestroyWindow();
}

namespace {

// The provider never gets a window handle, so a lookup can reach it only through the C++ pointer a
// window reports.
class ColourProvider : public CWnd, public CSkinnedControlColors {};

// A flat window whose flat-window part names another parent than its window's.
class ReportedParentWindow : public CFlatWindowBase<CWnd> {
public:
    explicit ReportedParentWindow(CWnd* parent) : m_parent(parent) {}
    CWnd* GetParentWindow() override { return m_parent; }

private:
    CWnd* m_parent;
};

}

TEST_F(FlatDialogTest, ControlColoursComeFromTheParentTheFlatWindowReports)
{
    ColourProvider provider;
    ReportedParentWindow window(&provider);
    // Created with no parent, so asking Windows for one would not lead to the provider.
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Plain", WS_POPUP | WS_THICKFRAME, 0, 0, 200, 100, nullptr, 0));
    // The cast is needed because the second base of ColourProvider lies at another address than
    // the CWnd part.
    EXPECT_EQ(GetSkinnedControlColors(&window), static_cast<CSkinnedControlColors*>(&provider));
    window.DestroyWindow();
}

// A button of a flat dialog measures in the dialog's font, here 20 points, where a button of a
// skinned dialog measures in the class library's regular font.
TEST_F(FlatDialogTest, ButtonsOfAFlatDialogWriteInTheDialogFont)
{
    // Both dialogs come from this one template, so a difference in measured height stems from the
    // dialog class.
    const auto makeTemplate = [] {
        return Builder(kSizableStyle, 0, 0, 200, 120, L"Font", 20, L"MS Shell Dlg")
            .Add({L"Button", L"Wide caption", 301, BS_PUSHBUTTON | WS_VISIBLE, 4, 4, 120, 20});
    };
    const auto measured = [](CSkinnedDialog& dialog) {
        // FromHandlePermanent finds only objects already attached to a handle, so null here means
        // the dialog did not attach a CButtonEx to its button. The lambda returns a value, which
        // rules out ASSERT; an empty size stands in.
        auto* button = dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog.GetSafeHwnd(), 301)));
        EXPECT_NE(button, nullptr);
        return button != nullptr ? button->MeasureText(L"Wide caption") : CSize();
    };
    ProbeDialog flat;
    ASSERT_TRUE(Make(flat, makeTemplate()));
    CSkinnedDialog skinned;
    const std::vector<std::uint32_t> bytes = makeTemplate().Build();
    ASSERT_TRUE(skinned.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));

    // The oracle: the text drawn in the dialog's own font.
    HDC dc = ::GetDC(flat.GetSafeHwnd());
    // The old font goes back into the DC before its release, so the dialog's font does not stay
    // selected there.
    HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(flat.SendMessage(WM_GETFONT)));
    RECT expected{0, 0, 0, 0};
    ::DrawTextW(dc, L"Wide caption", -1, &expected, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, previous);
    ::ReleaseDC(flat.GetSafeHwnd(), dc);

    EXPECT_EQ(measured(flat).cy, expected.bottom - expected.top);
    EXPECT_LT(measured(skinned).cy, measured(flat).cy);
    skinned.DestroyWindow();
    flat.DestroyWindow();
}

// The small icon takes the caption's left square, 31 pixels at scale 1, drawn at 16 pixels in
// its middle; a press there is the system menu's.
TEST_F(FlatDialogTest, SmallIconTakesTheCaptionsLeftSquare)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    // WM_SETICON does not take ownership, so the test destroys the icon itself, after the dialog
    // that draws it is gone.
    const HICON icon = gditest::SolidIcon(gditest::kRed);
    ASSERT_NE(icon, nullptr);
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(dialog.GetSmallIcon(), icon);
    EXPECT_EQ(dialog.GetCurrentCaptionLayout().icon, CRect(1, 1, 32, 32));
    EXPECT_EQ(HitAt(window, {10, 10}), HTSYSMENU);
    // A margin of (31 - 16) / 2, about 7 pixels, puts the picture at roughly 8 to 24 each way, so
    // pixel 16 is well inside the red.
    EXPECT_EQ(BackBufferPixel(window, {16, 16}), RGB(255, 0, 0));
    dialog.DestroyWindow();
    ::DestroyIcon(icon);
}
