/*
 * Checks the four shadow windows around a flat window: where they lie, who owns them, what they do
 * to the screen, and how they answer the mouse. Shadows and their mask come into being at the
 * first show, so a test makes the owner, shows the shadows and only then asks for either. Pixel
 * tests rely on a white backdrop under black shadows, where a channel reads 255 minus the mask's
 * alpha. Mouse tests go from a point on a shadow to a resize code, and from there to the cursor or
 * to the owner's resizing loop.
 */
#include "ui/dialogs/CFlatWindowShadow.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/ui/dialogs/FlatShadowFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace flatshadowtest;

// The mask's middle-of-edge values for s = 9 and opacity 64, outermost first (see the mask's
// tests): what a shadow side lays over the screen beside its owner.
constexpr int kEdgeAlpha[] = {2, 4, 7, 12, 19, 28, 39, 51, 64};
constexpr int kShadow = 9; // int(S x 9) at the test screen's scale of 1

// GetPlacement works on rectangles alone, so no window is needed. Top and bottom reach 9 beyond
// the owner on both sides (91 to 309) and so take in the corners, while left and right keep to the
// owner's height; the four never overlap.
TEST(FlatWindowShadowPlacement, EachSideLiesAgainstItsEdgeOfTheOwner)
{
    const RECT owner{100, 50, 300, 250};
    const struct {
        Side side;
        RECT expected;
    } cases[] = {
        {Side::Left, {91, 50, 100, 250}},
        {Side::Top, {91, 41, 309, 50}},
        {Side::Right, {300, 50, 309, 250}},
        {Side::Bottom, {91, 250, 309, 259}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.side));
        const RECT place = CFlatWindowShadow::GetPlacement(test.side, owner, kShadow);
        EXPECT_EQ(place.left, test.expected.left);
        EXPECT_EQ(place.top, test.expected.top);
        EXPECT_EQ(place.right, test.expected.right);
        EXPECT_EQ(place.bottom, test.expected.bottom);
    }
}

// Holds a backdrop, an owner made on demand and a second window that can hold the activation.
// m_owner is null until MakeOwner runs, so ShowShadows must come after it.
class FlatWindowShadows : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        ASSERT_TRUE(m_backdrop.Make());
    }
    void TearDown() override
    {
        // The owner goes before the backdrop beneath it, and the queue is drained before the base
        // takes the headless setup down.
        m_owner.reset();
        m_bystander.DestroyWindow();
        m_backdrop.DestroyWindow();
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    ShadowedWindow& MakeOwner(DWORD style = WS_POPUP | WS_VISIBLE | WS_THICKFRAME, RECT rect = kOwnerRect)
    {
        // A further call replaces the former owner and destroys its object, so a reference from an
        // earlier call must not be used afterwards.
        m_owner = std::make_unique<ShadowedWindow>();
        EXPECT_TRUE(m_owner->Make(style, rect));
        return *m_owner;
    }
    // Another window, active, for the shadows to take the activation from.
    HWND MakeActiveBystander()
    {
        // At 650 to 750 across and 20 to 120 down, this window touches neither the owner at its
        // default place nor the shadows around it.
        EXPECT_TRUE(m_bystander.Make(WS_POPUP | WS_VISIBLE, {650, 20, 750, 120}));
        SetActiveWindow(m_bystander.m_hWnd);
        EXPECT_EQ(GetActiveWindow(), m_bystander.m_hWnd);
        return m_bystander.m_hWnd;
    }
    void ShowShadows()
    {
        m_owner->ShowShadows(true, m_owner->WindowRect());
        // Handles what the show has left in the queue before a test reads pixels or window states.
        qvtest::DrainQueue();
    }
    int ScreenRed(POINT point) const
    {
        // CLR_INVALID has 255 in its red byte, just like the white backdrop, so a failed read is
        // told apart only by the returned value. As black over white stays grey, one channel is
        // enough for the callers.
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadScreenPixel(point, colour)) << point.x << "," << point.y;
        EXPECT_EQ(GetRValue(colour), GetBValue(colour)) << "a shadow is grey";
        return GetRValue(colour);
    }

    static constexpr RECT kOwnerRect{200, 150, 600, 450};
    Backdrop m_backdrop;
    std::unique_ptr<ShadowedWindow> m_owner;
    ShadowedWindow m_bystander;
};

TEST_F(FlatWindowShadows, AShowMakesFourLayeredPopupsOfTheShadowClassAroundTheOwner)
{
    ShadowedWindow& owner = MakeOwner();
    // Before the first show there is not even a shadow object.
    EXPECT_EQ(owner.GetShadow(Side::Left), nullptr);
    ShowShadows();
    WNDCLASSW registered{};
    ASSERT_TRUE(GetClassInfoW(AfxGetInstanceHandle(), L"FlatWindowShadow", &registered));
    EXPECT_NE(registered.style & CS_SAVEBITS, 0U);
    for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
        SCOPED_TRACE(static_cast<int>(side));
        const HWND shadow = owner.ShadowWindow(side);
        ASSERT_NE(shadow, nullptr);
        wchar_t name[64] = {};
        GetClassNameW(shadow, name, 64);
        EXPECT_EQ(std::wstring(name), L"FlatWindowShadow");
        // WS_CHILD is part of the test mask, so a window with both bits set would fail as well.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(shadow, GWL_STYLE)) & (WS_POPUP | WS_CHILD), WS_POPUP);
        EXPECT_NE(GetWindowLongPtrW(shadow, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        EXPECT_TRUE(IsWindowVisible(shadow));
        // No main window: the owner window owns its shadows.
        EXPECT_EQ(::GetWindow(shadow, GW_OWNER), owner.m_hWnd);
        RECT rect{};
        GetWindowRect(shadow, &rect);
        const RECT expected = CFlatWindowShadow::GetPlacement(side, kOwnerRect, kShadow);
        EXPECT_EQ(CRect(rect), CRect(expected));
        // A layered window shows nothing until it is given a picture, so being visible is not
        // proof enough.
        EXPECT_NE(platform::GetLayeredWindowState(shadow).picture, nullptr);
    }
    // The owner keeps the activation it had.
    EXPECT_NE(GetActiveWindow(), owner.ShadowWindow(Side::Left));

    owner.ShowShadows(false, owner.WindowRect());
    for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom})
        EXPECT_FALSE(IsWindowVisible(owner.ShadowWindow(side)));

    // Destroyed windows are made again by the next show, with the same objects.
    const CFlatWindowShadow* left = owner.GetShadow(Side::Left);
    // Only the windows go here: the handle becomes null, yet the object's address must be the same
    // after the next show.
    owner.DestroyShadows();
    EXPECT_EQ(owner.ShadowWindow(Side::Left), nullptr);
    ShowShadows();
    EXPECT_EQ(owner.GetShadow(Side::Left), left);
    EXPECT_TRUE(IsWindowVisible(owner.ShadowWindow(Side::Left)));
}

TEST_F(FlatWindowShadows, WhileTheMainWindowIsUpADialogsShadowsBelongToTheDialogsOwner)
{
    CWinThread thread;
    CWinThread* const previous = AfxGetThread();
    // The shadows' owner depends on the thread's main window, so a local thread object stands in
    // for the current one until the end of the test.
    platform::SetCurrentThreadObject(&thread);
    ShadowedWindow main;
    ASSERT_TRUE(main.Make(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, {10, 10, 150, 100}));
    thread.m_pMainWnd = &main;

    ShadowedWindow dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"Dialog", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 300, 200, 200, 100,
                                main.m_hWnd, nullptr));
    dialog.ShowShadows(true, dialog.WindowRect());
    main.ShowShadows(true, main.WindowRect());
    for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
        SCOPED_TRACE(static_cast<int>(side));
        // The dialog's shadows are owned by the window that owns the dialog, not by the dialog
        // itself, unlike the shadows of an owner without a main window.
        EXPECT_EQ(::GetWindow(dialog.ShadowWindow(side), GW_OWNER), main.m_hWnd);
        // The main window's own shadows are its own.
        EXPECT_EQ(::GetWindow(main.ShadowWindow(side), GW_OWNER), main.m_hWnd);
    }
    // The order matters: the dialog goes before its owner, the main window pointer is cleared
    // before that window is destroyed, and the former thread object is back before the local one
    // leaves scope.
    dialog.DestroyWindow();
    thread.m_pMainWnd = nullptr;
    main.DestroyWindow();
    platform::SetCurrentThreadObject(previous);
}

TEST_F(FlatWindowShadows, HidingShadowsThatWereNeverShownMakesNoWindows)
{
    ShadowedWindow& owner = MakeOwner();
    // A hide as the very first call must not create anything, neither the shadow objects nor the
    // mask.
    owner.ShowShadows(false, owner.WindowRect());
    EXPECT_EQ(owner.GetShadow(Side::Left), nullptr);
    EXPECT_EQ(owner.GetShadowMask(), nullptr);
}

TEST_F(FlatWindowShadows, TheShadowsFollowTheOwnerAndGoWithItsWindow)
{
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    // The handle is kept because it has to be tested after the owner is gone.
    const HWND right = owner.ShadowWindow(Side::Right);
    const RECT moved{250, 100, 500, 300};
    // The shadows follow the rectangle passed in, not the owner's real place, as the owner does
    // not move here. The right shadow ends up at (500, 100) to (509, 300).
    owner.PlaceShadows(moved);
    RECT rect{};
    GetWindowRect(right, &rect);
    EXPECT_EQ(CRect(rect), CRect(CFlatWindowShadow::GetPlacement(Side::Right, moved, kShadow)));
    owner.DestroyWindow();
    EXPECT_FALSE(IsWindow(right));
}

TEST_F(FlatWindowShadows, TheScreenBesideTheOwnerDarkensByTheMaskAlpha)
{
    MakeOwner();
    ShowShadows();
    const CRect r = kOwnerRect;
    const int middleY = r.CenterPoint().y;
    const int middleX = r.CenterPoint().x;
    // At k = 0 the left probe is at x = 191 with alpha 2, so about 253 is expected; at k = 8 it is
    // at x = 199, against the owner, with alpha 64 and 191 expected. The tolerance of 1 leaves
    // room for rounding in the blend.
    for (int k = 0; k < kShadow; ++k) {
        SCOPED_TRACE(k);
        // From the outermost pixel of each shadow inwards: white under the mask's alpha.
        const struct {
            POINT point;
        } probes[] = {
            {{r.left - kShadow + k, middleY}},
            {{r.right + kShadow - 1 - k, middleY}},
            {{middleX, r.top - kShadow + k}},
            {{middleX, r.bottom + kShadow - 1 - k}},
        };
        for (const auto& probe : probes)
            EXPECT_NEAR(ScreenRed(probe.point), 255 - kEdgeAlpha[k], 1) << probe.point.x << "," << probe.point.y;
    }
    // Beyond the shadow the backdrop is untouched; the corner pixel of the mask is clear.
    EXPECT_EQ(ScreenRed({r.left - kShadow - 1, middleY}), 255);
    // This is the top shadow's outermost pixel, where the mask's own corner has alpha 0.
    EXPECT_EQ(ScreenRed({r.left - kShadow, r.top - kShadow}), 255);
}

TEST_F(FlatWindowShadows, EachCornerOfTheShadowIsTheMasksCorner)
{
    // The four sides together lay the mask's blurred square around the owner: each 2s x 2s
    // corner of the mask, cut by the owner's corner, lies over the owner's corner, half in the
    // top or bottom side and half in the left or right one.
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    const CFlatWindowShadowMask* mask = owner.GetShadowMask();
    ASSERT_NE(mask, nullptr);
    // The screen composed once: over a thousand pixels are read.
    POINT origin{};
    // The handle owns the composed bitmap until the test ends, so the pointer into its bits stays
    // valid for all the reads below. ComposeScreen also fills in the origin, which turns screen
    // points into positions in the bitmap.
    const platform::GdiHandle<HBITMAP> screen(m_host->ComposeScreen(origin));
    BITMAP picture{};
    ASSERT_EQ(GetObjectW(screen.Get(), sizeof(picture), &picture), static_cast<int>(sizeof(picture)));
    ASSERT_NE(picture.bmBits, nullptr);
    // Steps down by whole rows of bmWidthBytes bytes, then across by 32-bit pixels. The shift
    // binds tighter than the mask, so bits 16 to 23, the red ones, are left.
    const auto red = [&](POINT point) {
        const auto* row = static_cast<const BYTE*>(picture.bmBits) +
                          static_cast<std::ptrdiff_t>(point.y - origin.y) * picture.bmWidthBytes;
        return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[point.x - origin.x] >> 16 & 0xFF);
    };
    const CRect r = kOwnerRect;
    const int s = kShadow;
    // With s = 9 the mask is 36 x 36 and each corner block 18 x 18. The top right block starts at
    // 600 - 9 = 591 on the screen and at column 18 in the mask, so both end together, at 609 and
    // 36.
    const struct {
        const char* corner;
        POINT screen; // where the mask's corner block starts on the screen
        POINT mask;   // where it starts in the mask
    } corners[] = {
        {"top left", {r.left - s, r.top - s}, {0, 0}},
        {"top right", {r.right - s, r.top - s}, {2 * s, 0}},
        {"bottom left", {r.left - s, r.bottom - s}, {0, 2 * s}},
        {"bottom right", {r.right - s, r.bottom - s}, {2 * s, 2 * s}},
    };
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner.corner);
        int wrong = 0;
        for (int y = 0; y < 2 * s; ++y) {
            for (int x = 0; x < 2 * s; ++x) {
                const POINT point{corner.screen.x + x, corner.screen.y + y};
                // The 9 x 9 quarter of each block that falls inside the owner is covered by the
                // owner and says nothing about the shadow.
                if (r.PtInRect(point))
                    continue;
                const int expected = 255 - mask->GetAlpha(corner.mask.x + x, corner.mask.y + y);
                // The count rises only on a mismatch, and only the first one of a corner is
                // reported by its place, so a shifted corner does not flood the log.
                if (std::abs(red(point) - expected) > 1 && wrong++ == 0)
                    ADD_FAILURE() << "at " << point.x << "," << point.y << ": " << red(point) << " for " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FlatWindowShadows, NarrowAndLowOwnersDrawWithoutFaults)
{
    // Sizes around the points where pieces meet: the top shadow is 18 wider than its owner, so its
    // two 18-wide corners just touch at an owner width of 18, and 17 is one short of that. 36 is
    // the mask's whole extent.
    const struct {
        int width;
        int height;
    } cases[] = {{1, 1}, {5, 300}, {300, 5}, {17, 17}, {35, 35}, {36, 36}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.width << " x " << test.height);
        // Each pass replaces the owner of the one before, so the shadows are made anew for every
        // size.
        ShadowedWindow& owner = MakeOwner(WS_POPUP | WS_VISIBLE, {300, 200, 300 + test.width, 200 + test.height});
        ShowShadows();
        for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom})
            EXPECT_NE(platform::GetLayeredWindowState(owner.ShadowWindow(side)).picture, nullptr);
        // The left shadow still darkens, no more than the opacity allows.
        const int red = ScreenRed({300 - 1, 200 + test.height / 2});
        EXPECT_LT(red, 255);
        // The darkest pixel allowed is 255 - 64 = 191, less 1 for rounding.
        EXPECT_GE(red, 255 - 64 - 1);
    }
}

// Corner codes reach 9 along the owner's edge. On the left and right that is the first and last 9
// rows; the top and bottom shadows begin 9 before the owner, so there it is 18 columns, 0 to 17
// and 400 to 417.
TEST_F(FlatWindowShadows, EachPointOfAShadowHasTheResizeCodeOfItsPlace)
{
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    // Left and right shadows are 9 x 300, top and bottom 418 x 9.
    const struct {
        Side side;
        POINT point;
        UINT code;
        UINT withoutCorners;
    } cases[] = {
        {Side::Left, {4, 0}, HTTOPLEFT, HTLEFT},
        {Side::Left, {4, 8}, HTTOPLEFT, HTLEFT},
        {Side::Left, {4, 9}, HTLEFT, HTLEFT},
        {Side::Left, {4, 290}, HTLEFT, HTLEFT},
        {Side::Left, {4, 291}, HTBOTTOMLEFT, HTLEFT},
        {Side::Right, {4, 3}, HTTOPRIGHT, HTRIGHT},
        {Side::Right, {4, 150}, HTRIGHT, HTRIGHT},
        {Side::Right, {4, 299}, HTBOTTOMRIGHT, HTRIGHT},
        {Side::Top, {17, 4}, HTTOPLEFT, HTTOP},
        {Side::Top, {18, 4}, HTTOP, HTTOP},
        {Side::Top, {399, 4}, HTTOP, HTTOP},
        {Side::Top, {400, 4}, HTTOPRIGHT, HTTOP},
        {Side::Bottom, {0, 4}, HTBOTTOMLEFT, HTBOTTOM},
        {Side::Bottom, {200, 4}, HTBOTTOM, HTBOTTOM},
        {Side::Bottom, {417, 4}, HTBOTTOMRIGHT, HTBOTTOM},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.side) << " at " << test.point.x << ","
                                        << test.point.y);
        const CFlatWindowShadow* shadow = owner.GetShadow(test.side);
        // The owner's answer is asked for at each call, so changing the flag between two calls is
        // enough and the shadows need no new show.
        owner.refuseCorners = false;
        EXPECT_EQ(shadow->GetResizeCode(test.point), test.code);
        owner.refuseCorners = true;
        EXPECT_EQ(shadow->GetResizeCode(test.point), test.withoutCorners);
    }
    // An owner that cannot be resized gives no code anywhere.
    owner.refuseCorners = false;
    // The last row left the corners refused; with that reset, the 0 codes below come from the
    // missing sizing frame alone. The two points are the middle of a side and a corner.
    owner.ModifyStyle(WS_THICKFRAME, 0);
    EXPECT_EQ(owner.GetShadow(Side::Left)->GetResizeCode({4, 150}), 0U);
    EXPECT_EQ(owner.GetShadow(Side::Top)->GetResizeCode({4, 4}), 0U);
}

TEST_F(FlatWindowShadows, TheCursorOverAShadowIsTheResizeCursorOfItsPlace)
{
    MakeOwner();
    ShowShadows();
    // All points lie 4 beyond the owner, well within the depth of 9. The one at the top left is
    // (5, 5) in the top shadow, inside its 18 corner columns, hence the diagonal cursor.
    const CRect r = kOwnerRect;
    const struct {
        POINT screen;
        LPCWSTR cursor;
    } cases[] = {
        {{r.left - 4, r.CenterPoint().y}, IDC_SIZEWE}, {{r.right + 4, r.CenterPoint().y}, IDC_SIZEWE},
        {{r.CenterPoint().x, r.top - 4}, IDC_SIZENS},  {{r.CenterPoint().x, r.bottom + 4}, IDC_SIZENS},
        {{r.left - 4, r.top - 4}, IDC_SIZENWSE},       {{r.right + 4, r.bottom + 4}, IDC_SIZENWSE},
        {{r.right + 4, r.top - 4}, IDC_SIZENESW},      {{r.left - 4, r.bottom + 4}, IDC_SIZENESW},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.screen.x << "," << test.screen.y);
        MoveMouse(test.screen);
        // Handles can be compared because the system's predefined cursors are shared, so loading
        // one again gives the same handle.
        EXPECT_EQ(m_host->CurrentCursor(), LoadCursorW(nullptr, test.cursor));
    }
}

TEST_F(FlatWindowShadows, ANonSizableOwnersShadowShowsTheArrowAndDoesNotResize)
{
    // WS_BORDER in place of the sizing frame leaves the shadow visible but with no resize code.
    ShadowedWindow& owner = MakeOwner(WS_POPUP | WS_VISIBLE | WS_BORDER);
    ShowShadows();
    const CRect r = kOwnerRect;
    const POINT onRight{r.right + 4, r.CenterPoint().y};
    MoveMouse(onRight);
    EXPECT_EQ(m_host->CurrentCursor(), LoadCursorW(nullptr, IDC_ARROW));
    Drag(onRight, {onRight.x + 50, onRight.y});
    EXPECT_FALSE(owner.IsResizing());
    EXPECT_EQ(CRect(owner.WindowRect()), r);
}

TEST_F(FlatWindowShadows, AClickOnTheShadowOfADisabledOwnerOnlyActivatesIt)
{
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    // Another window must be active first, or the owner's activation by the click would not show.
    MakeActiveBystander();
    owner.EnableWindow(FALSE);

    const CRect r = kOwnerRect;
    const POINT onRight{r.right + 4, r.CenterPoint().y};
    MoveMouse(onRight);
    // The owner still has its sizing frame here, so it is the disabling alone that takes the
    // resize cursor away.
    EXPECT_NE(m_host->CurrentCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
    Drag(onRight, {onRight.x + 50, onRight.y});
    EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    EXPECT_FALSE(owner.IsResizing());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CRect(owner.WindowRect()), r);
}

TEST_F(FlatWindowShadows, OtherButtonsOnAShadowActivateTheOwner)
{
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    const HWND other = MakeActiveBystander();
    const HWND shadow = owner.ShadowWindow(Side::Bottom);
    for (const UINT message : {WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        SCOPED_TRACE(message);
        // Every pass starts with the other window active; otherwise the first message would decide
        // the result for the rest.
        SetActiveWindow(other);
        // The point (200, 4) is in the middle of the bottom shadow, where the code is HTBOTTOM, so
        // it is the message and not the place that keeps the loop from starting.
        EXPECT_EQ(SendMessageW(shadow, message, 0, static_cast<LPARAM>(MAKELONG(200, 4))), 0);
        EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
        EXPECT_FALSE(owner.IsResizing());
    }
    // Activating a shadow activates its owner instead.
    SetActiveWindow(other);
    SetActiveWindow(shadow);
    EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    // The shadow refuses activation by a mouse click, so it has to hand the activation to the
    // owner itself. HTCLIENT makes presses arrive as client messages, not as non-client ones.
    EXPECT_EQ(SendMessageW(shadow, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(owner.m_hWnd), 0), MA_NOACTIVATE);
    EXPECT_EQ(SendMessageW(shadow, WM_NCHITTEST, 0, 0), HTCLIENT);
}

TEST_F(FlatWindowShadows, ADragOnTheRightShadowWidensTheOwner)
{
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    const CRect r = kOwnerRect;
    const POINT onRight{r.right + 4, r.CenterPoint().y};
    // The travel of 30 downwards is ignored, since HTRIGHT moves the right edge only: 600 becomes
    // 650 and the bottom stays at 450.
    Drag(onRight, {onRight.x + 50, onRight.y + 30});
    EXPECT_EQ(CRect(owner.WindowRect()), CRect(r.left, r.top, r.right + 50, r.bottom));
    EXPECT_FALSE(owner.IsResizing());
    EXPECT_EQ(GetCapture(), nullptr);
    // The bottom-left corner of the bottom shadow moves two edges at once.
    const CRect now = owner.WindowRect();
    // The press is 2 + 9 = 11 columns into the bottom shadow, inside its corner part. The travel
    // is (-22, 40), so the left edge goes to 178 and the bottom to 490.
    Drag({now.left + 2, now.bottom + 4}, {now.left - 20, now.bottom + 44});
    EXPECT_EQ(CRect(owner.WindowRect()), CRect(now.left - 22, now.top, now.right, now.bottom + 40));
}

// Each stores the opacity before its first read.
class FlatWindowShadowOpacity : public FlatWindowShadows {};

TEST_F(FlatWindowShadowOpacity, ZeroChangesNoScreenPixel)
{
    // The setting is stored before the owner and its shadows are made, so that the first read
    // finds it.
    const StoredSetting opacity(L"FlatWindowShadowOpacity", 0);
    ASSERT_TRUE(opacity.Written());
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    // Hidden shadows would leave the screen white too, so the test first makes sure that they are
    // shown.
    ASSERT_TRUE(IsWindowVisible(owner.ShadowWindow(Side::Left)));
    const CRect r = kOwnerRect;
    // Every 31st row is sampled, from the top shadow's first row at 141 to 451 in the bottom one,
    // with all 9 columns on both sides.
    for (int y = r.top - kShadow; y < r.bottom + kShadow; y += 31) {
        for (int x = r.left - kShadow; x < r.left; ++x)
            ASSERT_EQ(ScreenRed({x, y}), 255) << x << "," << y;
        for (int x = r.right; x < r.right + kShadow; ++x)
            ASSERT_EQ(ScreenRed({x, y}), 255) << x << "," << y;
    }
}

TEST_F(FlatWindowShadowOpacity, ASettingOf300ActsAs44)
{
    const StoredSetting opacity(L"FlatWindowShadowOpacity", 300);
    ASSERT_TRUE(opacity.Written());
    ShadowedWindow& owner = MakeOwner();
    ShowShadows();
    ASSERT_NE(owner.GetShadowMask(), nullptr);
    // Only the low byte of the setting counts: 300 - 256 = 44. The point (8, 17) is the mask pixel
    // next to the square at the middle of its left edge, where the alpha equals the opacity.
    EXPECT_EQ(owner.GetShadowMask()->GetAlpha(kShadow - 1, 2 * kShadow - 1), 44);
    const CRect r = kOwnerRect;
    EXPECT_NEAR(ScreenRed({r.left - 1, r.CenterPoint().y}), 255 - 44, 1);
}

}
