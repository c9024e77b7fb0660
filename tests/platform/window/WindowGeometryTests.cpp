/*
 * Drives windows through show, move, size, placement and stacking calls and checks what the query
 * calls report afterwards. The Geometry fixture gives each of its tests a fresh hidden window at
 * kStart and a presenter with a fixed work area, so expected rectangles can be written as
 * constants. A typical test issues ShowWindow, SetWindowPos or SetWindowPlacement, then reads the
 * outcome through the Rect and Placement helpers. Where messages matter, the shared journal or a
 * handler observes them. The last test needs a message-only window and so does without the
 * fixture.
 */
#include "WindowTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <shared_mutex>

using windowtest::TheJournal;

// Found by argument lookup from the assertions, so beside RECT in the global namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// 400 wide (500 - 100) and 300 high (350 - 50). The expected values further down are worked out
// from these two sizes.
const RECT kStart{100, 50, 500, 350};
// The work area a test presenter hands out for every maximised top-level window.
const RECT kWorkArea{0, 0, 1600, 860};

// The monitor is 40 taller than the work area, so a maximised window that took the monitor's
// rectangle by mistake would not match kWorkArea.
class FixedWorkArea final : public platform::WindowPresenter {
public:
    bool WorkArea(const RECT&, RECT& monitor, RECT& workArea) override
    {
        monitor = RECT{0, 0, 1600, 900};
        workArea = kWorkArea;
        return true;
    }
};

class Geometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        // Set before the window is created and withdrawn after it is destroyed, so the fixed work
        // area holds for the window's whole life unless a test replaces the presenter itself.
        platform::SetWindowPresenter(std::make_shared<FixedWorkArea>());
        // The style has no WS_VISIBLE, so every test starts with a hidden window. The call takes a
        // width and a height where RECT holds right and bottom edges, hence the subtractions.
        m_window = CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_OVERLAPPEDWINDOW, kStart.left, kStart.top,
                                   kStart.right - kStart.left, kStart.bottom - kStart.top, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        platform::SetWindowPresenter(nullptr);
    }
    RECT Rect() const
    {
        RECT rect{};
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(GetWindowRect(m_window, &rect));
        return rect;
    }
    WINDOWPLACEMENT Placement() const
    {
        // The length is left at zero here. The show command test relies on that to see that
        // GetWindowPlacement fills it in.
        WINDOWPLACEMENT placement{};
        EXPECT_TRUE(GetWindowPlacement(m_window, &placement));
        return placement;
    }
    HWND m_window = nullptr;
};

}

TEST_F(Geometry, ShowCommandsMoveBetweenTheNormalMinimisedAndMaximisedStates)
{
    // A minimised window is parked far off screen at 160 by 28, which makes the right edge -31840
    // and the bottom edge -31972.
    const RECT minimised{-32000, -32000, -32000 + 160, -32000 + 28};
    struct Step {
        int command;
        UINT showCmd;   // as the placement reports the state afterwards
        UINT flags;
        RECT rect;
        bool visible;
    };
    // The steps run on one window and each starts from the state the previous one left, so their
    // order matters. SW_MINIMIZE follows a maximised state and therefore reports
    // WPF_RESTORETOMAXIMIZED, while the later SW_SHOWMINIMIZED follows a normal state and reports
    // no flag. The SW_RESTORE after each shows the difference: kWorkArea the first time, kStart
    // the second.
    const Step steps[] = {
        {SW_SHOW, SW_SHOWNORMAL, 0, kStart, true},
        {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, 0, kWorkArea, true},
        {SW_MINIMIZE, SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, minimised, true},
        {SW_RESTORE, SW_SHOWMAXIMIZED, 0, kWorkArea, true},     // back to where it was minimised from
        {SW_HIDE, SW_SHOWMAXIMIZED, 0, kWorkArea, false},       // hiding keeps the state
        {SW_SHOWNORMAL, SW_SHOWNORMAL, 0, kStart, true},
        {SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, 0, minimised, true},
        {SW_RESTORE, SW_SHOWNORMAL, 0, kStart, true},
        {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, 0, kWorkArea, true},
        {SW_SHOWNORMAL, SW_SHOWNORMAL, 0, kStart, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++ << ", command " << step.command);
        ShowWindow(m_window, step.command);
        const WINDOWPLACEMENT placement = Placement();
        EXPECT_EQ(placement.length, sizeof(WINDOWPLACEMENT));
        EXPECT_EQ(placement.showCmd, step.showCmd);
        EXPECT_EQ(placement.flags, step.flags);
        EXPECT_EQ(placement.rcNormalPosition, kStart) << "the normal place survives every state";
        EXPECT_EQ(Rect(), step.rect);
        // A minimised window still counts as visible; only SW_HIDE clears this. Comparing with
        // FALSE turns the BOOL into a bool, so any nonzero answer matches true.
        EXPECT_EQ(IsWindowVisible(m_window) != FALSE, step.visible);
        EXPECT_EQ(IsZoomed(m_window) != FALSE, step.showCmd == SW_SHOWMAXIMIZED);
        EXPECT_EQ(IsIconic(m_window) != FALSE, step.showCmd == SW_SHOWMINIMIZED);
    }
}

TEST_F(Geometry, ShowWindowAnswersTheVisibilityBeforeAndRefusesUnknownCommands)
{
    // The answer is the earlier visibility, not success: FALSE for the window that was still
    // hidden, TRUE once it is shown, then FALSE again for hiding it twice.
    EXPECT_FALSE(ShowWindow(m_window, SW_SHOW));
    EXPECT_TRUE(ShowWindow(m_window, SW_HIDE));
    EXPECT_FALSE(ShowWindow(m_window, SW_HIDE));
    // The window is hidden, so FALSE alone would not tell a refusal from a normal answer. The last
    // error does.
    EXPECT_FALSE(ShowWindow(m_window, 12));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Geometry, TheWindowHearsOfVisibilityStateAndSizeChanges)
{
    // Drops the messages that creating the window in SetUp has already recorded.
    TheJournal().Clear();
    ShowWindow(m_window, SW_SHOWMAXIMIZED);
    // Shown in its new state, then activated and focused.
    EXPECT_EQ(TheJournal().MessagesOf(m_window),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE,
                                 WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));

    TheJournal().Clear();
    ShowWindow(m_window, SW_SHOW);
    EXPECT_TRUE(TheJournal().MessagesOf(m_window).empty()) << "nothing changed";

    // 99 is neither of the kinds expected below, so a WM_SIZE that never arrives fails the first
    // comparison.
    UINT sizeKind = 99;
    windowtest::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_SIZE)
            sizeKind = static_cast<UINT>(wParam);
        // False passes the message on to the default procedure, so the handler only watches.
        return false;
    });
    ShowWindow(m_window, SW_SHOWNORMAL);
    EXPECT_EQ(sizeKind, SIZE_RESTORED);
    ShowWindow(m_window, SW_MINIMIZE);
    EXPECT_EQ(sizeKind, SIZE_MINIMIZED);
    // The handler refers to the local sizeKind and must be gone before this test returns, since
    // TearDown still sends messages to the window by destroying it.
    windowtest::SetHandler(nullptr);
}

TEST_F(Geometry, MovingAMaximisedWindowKeepsItsNormalPlace)
{
    ShowWindow(m_window, SW_SHOWMAXIMIZED);
    // Position plus size gives the edges: 10 + 300 = 310 and 20 + 200 = 220. The window is still
    // maximised, so its rectangle changes but the normal place stays at kStart.
    ASSERT_TRUE(SetWindowPos(m_window, nullptr, 10, 20, 300, 200, SWP_NOZORDER));
    EXPECT_EQ(Rect(), (RECT{10, 20, 310, 220}));
    EXPECT_EQ(Placement().rcNormalPosition, kStart);

    // Back in the normal state, the next move does update the normal place, to 30 + 200 = 230 and
    // 40 + 100 = 140.
    ShowWindow(m_window, SW_RESTORE);
    ASSERT_TRUE(MoveWindow(m_window, 30, 40, 200, 100, TRUE));
    EXPECT_EQ(Placement().rcNormalPosition, (RECT{30, 40, 230, 140})) << "a normal window's place follows it";
}

TEST_F(Geometry, SetWindowPosHonoursItsFlags)
{
    // Every case passes the same position (7, 8) and size (100, 50); the flags decide which of
    // them count. With SWP_NOMOVE the corner stays at (100, 50) and the new size gives {100, 50,
    // 200, 100}.
    struct Case {
        const char* what;
        UINT flags;
        RECT rect;
        bool visible;
    };
    const Case cases[] = {
        {"move and size", SWP_NOZORDER, {7, 8, 107, 58}, false},
        {"size only", SWP_NOMOVE | SWP_NOZORDER, {kStart.left, kStart.top, kStart.left + 100, kStart.top + 50}, false},
        {"move only", SWP_NOSIZE | SWP_NOZORDER, {7, 8, 7 + 400, 8 + 300}, false},
        {"neither, shown", SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW, kStart, true},
        {"move and hide", SWP_NOSIZE | SWP_HIDEWINDOW, {7, 8, 7 + 400, 8 + 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the window back to kStart, hidden, so that no case inherits the rectangle or the
        // visibility of the one before.
        ASSERT_TRUE(SetWindowPos(m_window, nullptr, kStart.left, kStart.top, 400, 300, SWP_NOZORDER | SWP_HIDEWINDOW));
        ASSERT_TRUE(SetWindowPos(m_window, nullptr, 7, 8, 100, 50, c.flags));
        EXPECT_EQ(Rect(), c.rect);
        EXPECT_EQ(IsWindowVisible(m_window) != FALSE, c.visible);
    }
}

TEST_F(Geometry, APlacementAppliedToAnotherWindowReadsBackTheSame)
{
    // Maximising before minimising makes the saved record carry the flag to restore to maximised,
    // which the end of this test depends on.
    ShowWindow(m_window, SW_SHOWMAXIMIZED);
    ShowWindow(m_window, SW_SHOWMINIMIZED);
    const WINDOWPLACEMENT saved = Placement();
    ASSERT_EQ(saved.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));

    // Hidden, normal and 10 by 10, so it shares neither state nor rectangle with the saved record.
    HWND other = CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(SetWindowPlacement(other, &saved));
    WINDOWPLACEMENT read{};
    ASSERT_TRUE(GetWindowPlacement(other, &read));
    // Compares whole records, including length and flags. Both were zeroed before being filled, so
    // a member the call leaves alone compares equal.
    EXPECT_EQ(std::memcmp(&read, &saved, sizeof read), 0);
    EXPECT_TRUE(IsWindowVisible(other));
    // This window was never maximised itself; only the flag in the applied record can send it
    // there.
    ShowWindow(other, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(other)) << "restores to maximised as the saved record says";
    DestroyWindow(other);
}

TEST_F(Geometry, SetWindowPlacementAppliesTheNormalPlaceAndTheShowCommand)
{
    const RECT place{200, 100, 900, 600};
    struct Case {
        const char* what;
        int startCommand;
        UINT showCmd;
        RECT rect;
        bool visible;
        bool zoomed;
    };
    // SW_HIDE leaves the state alone: a hidden normal window moves to the new place, while a
    // hidden maximised one keeps kWorkArea and only stores the place for later.
    const Case cases[] = {
        {"normal", SW_SHOW, SW_SHOWNORMAL, place, true, false},
        {"maximised", SW_SHOW, SW_SHOWMAXIMIZED, kWorkArea, true, true},
        {"minimised comes back as asked", SW_SHOW, SW_SHOWMINIMIZED, {-32000, -32000, -31840, -31972}, true, false},
        {"hidden normal window moves", SW_SHOW, SW_HIDE, place, false, false},
        {"hidden maximised window stays maximised", SW_SHOWMAXIMIZED, SW_HIDE, kWorkArea, false, true},
        {"shown in its state", SW_HIDE, SW_SHOW, place, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the state left by the previous case before startCommand sets up this one.
        ShowWindow(m_window, SW_SHOWNORMAL);
        ShowWindow(m_window, c.startCommand);
        // Starting from a placement that was read back supplies a valid length, leaving just the
        // command and the place to change.
        WINDOWPLACEMENT placement = Placement();
        placement.showCmd = c.showCmd;
        placement.rcNormalPosition = place;
        ASSERT_TRUE(SetWindowPlacement(m_window, &placement));
        EXPECT_EQ(Rect(), c.rect);
        EXPECT_EQ(IsWindowVisible(m_window) != FALSE, c.visible);
        EXPECT_EQ(IsZoomed(m_window) != FALSE, c.zoomed);
        // The new normal place is stored even when the window is shown minimised or maximised and
        // so does not occupy it.
        EXPECT_EQ(Placement().rcNormalPosition, place);
    }
}

TEST_F(Geometry, APlacementOfAnotherLengthOrCommandChangesNothing)
{
    // 44 is the size of WINDOWPLACEMENT. The first two pairs spoil only the length, one byte short
    // and zero; the last two keep the length right and spoil only the command.
    for (const auto& [length, showCmd] : {std::pair{43u, SW_SHOWNORMAL}, std::pair{0u, SW_SHOWNORMAL},
                                          std::pair{44u, 12}, std::pair{44u, -1}}) {
        SCOPED_TRACE(testing::Message() << "length " << length << ", command " << showCmd);
        WINDOWPLACEMENT placement = Placement();
        placement.length = length;
        placement.showCmd = static_cast<UINT>(showCmd);
        // Differs from kStart on every side, so a refused call that had stored the place anyway
        // would be noticed.
        placement.rcNormalPosition = RECT{1, 2, 3, 4};
        EXPECT_FALSE(SetWindowPlacement(m_window, &placement));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(Rect(), kStart);
        EXPECT_EQ(Placement().rcNormalPosition, kStart);
    }
    EXPECT_FALSE(SetWindowPlacement(m_window, nullptr));
}

TEST_F(Geometry, WithoutAWorkAreaAMaximisedWindowKeepsItsRectangle)
{
    // Withdraws the presenter from SetUp. The window still enters the maximised state, but has no
    // work area to take its rectangle from.
    platform::SetWindowPresenter(nullptr);
    ShowWindow(m_window, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(m_window));
    EXPECT_EQ(Rect(), kStart);
}

TEST_F(Geometry, ChildrenAreMeasuredOnScreenAndVisibleOnlyWithTheirParents)
{
    HWND child = CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, m_window,
                                 nullptr, nullptr, nullptr);
    HWND grandchild = CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_CHILD | WS_VISIBLE, 1, 2, 5, 5, child,
                                      nullptr, nullptr, nullptr);
    // The parent's client area lies inside its sizing frame (4 + 4 padded) and below its
    // caption (23).
    const POINT client{kStart.left + 8, kStart.top + 8 + 23};
    // With kStart the client origin is (108, 81), and the client area is 400 - 16 = 384 wide and
    // 300 - 39 = 261 high.
    RECT rect{};
    ASSERT_TRUE(GetClientRect(m_window, &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 400 - 16, 300 - 16 - 23}));
    ASSERT_TRUE(GetWindowRect(grandchild, &rect));
    // Offsets add up through the parents: 108 + 10 + 1 = 119 across and 81 + 20 + 2 = 103 down,
    // and the size of 5 by 5 ends at (124, 108).
    EXPECT_EQ(rect, (RECT{client.x + 11, client.y + 22, client.x + 16, client.y + 27}));
    POINT corner{0, 0};
    ASSERT_TRUE(ClientToScreen(grandchild, &corner));
    EXPECT_EQ(corner.x, client.x + 11);
    EXPECT_EQ(corner.y, client.y + 22);
    ASSERT_TRUE(GetClientRect(child, &rect));
    // Without a frame or caption, the child's client area is its full 30 by 40.
    EXPECT_EQ(rect, (RECT{0, 0, 30, 40}));

    // Both descendants carry WS_VISIBLE, so only the hidden ancestor accounts for this answer.
    EXPECT_FALSE(IsWindowVisible(grandchild)) << "the top-level window is hidden";
    ShowWindow(m_window, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(grandchild));
    ShowWindow(child, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_EQ(rect, (RECT{client.x, client.y, kStart.right - 8, kStart.bottom - 8}))
        << "a maximised child fills its parent's client area";
    DestroyWindow(child);
}

TEST_F(Geometry, ChildrenChangeTheirStackingUnlessToldNotTo)
{
    auto make = [&] {
        return CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_CHILD, 0, 0, 5, 5, m_window, nullptr, nullptr,
                               nullptr);
    };
    HWND a = make();
    HWND b = make();
    HWND c = make();   // stacking, top first: c, b, a
    auto order = [&] {
        // Reads the order straight from the parent's record. The lambda returns a copy of the
        // list, so the shared lock is held only while copying.
        auto record = platform::LookUpWindow(m_window);
        std::shared_lock guard(platform::WindowLock());
        return record->children;
    };
    ASSERT_EQ(order(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
    // The second argument is the window to be placed behind, so b lands directly below a.
    SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c})) << "SWP_NOZORDER";
    // The same call without SWP_NOZORDER does move c to the top, which shows that the flag was
    // what held it back above.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{c, a, b}));
}

TEST(WindowGeometry, MessageOnlyAndDestroyedWindowsHaveNoGeometry)
{
    HWND message = windowtest::CreateMessageWindow();
    RECT rect{};
    WINDOWPLACEMENT placement{};
    EXPECT_FALSE(GetWindowRect(message, &rect));
    EXPECT_FALSE(GetWindowPlacement(message, &placement));
    EXPECT_FALSE(ShowWindow(message, SW_SHOW));
    DestroyWindow(message);
    // The handle is stale by now, so the call fails for the handle itself, as the last error
    // confirms.
    EXPECT_FALSE(SetWindowPos(message, nullptr, 0, 0, 1, 1, SWP_NOZORDER));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}
