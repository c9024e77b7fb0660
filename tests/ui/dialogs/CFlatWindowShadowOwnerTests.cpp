/*
 * Checks the loop that resizes a window by its edges: BeginResize records the rectangle and takes
 * the mouse capture, TrackResize sets the rectangle from the mouse's travel since the press, and
 * EndResize lets the capture go. Most tests call these steps directly, and the last one sends
 * mouse input through the queue instead. Expected rectangles are therefore the start rectangle
 * with the travel added to the edges that the hit code names, held within the track sizes. Calls
 * made while no loop runs must return FALSE and move nothing.
 */
#include "ui/dialogs/CFlatWindowShadowOwner.h"

#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "tests/ui/dialogs/FlatShadowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace flatshadowtest;

// The resizing loop driven directly, on a sizable 400 x 300 pop-up at (200, 150).
class FlatWindowResizing : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        ASSERT_TRUE(m_owner.Make(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, kStart));
    }
    void TearDown() override
    {
        // The window goes and the queue is emptied while the headless setup still stands; the base
        // is torn down last.
        m_owner.DestroyWindow();
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    static constexpr RECT kStart{200, 150, 600, 450};
    // Only the travel from this point counts, so it need not lie on the edge being dragged.
    static constexpr POINT kPress{300, 250};
    ShadowedWindow m_owner;
};

TEST_F(FlatWindowResizing, EachCodeMovesItsOwnEdges)
{
    // The mouse travels (30, 20) from the press.
    const struct {
        UINT code;
        RECT expected;
    } cases[] = {
        {HTLEFT, {230, 150, 600, 450}},       {HTRIGHT, {200, 150, 630, 450}},       {HTTOP, {200, 170, 600, 450}},
        {HTTOPLEFT, {230, 170, 600, 450}},    {HTTOPRIGHT, {200, 170, 630, 450}},    {HTBOTTOM, {200, 150, 600, 470}},
        {HTBOTTOMLEFT, {230, 150, 600, 470}}, {HTBOTTOMRIGHT, {200, 150, 630, 470}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        // EXPECT lets the rows go on after a failure, so each row sets the start rectangle anew.
        ASSERT_TRUE(SetWindowPos(m_owner.m_hWnd, nullptr, kStart.left, kStart.top, 400, 300, SWP_NOZORDER));
        m_owner.BeginResize(test.code, kPress);
        EXPECT_TRUE(m_owner.IsResizing());
        EXPECT_EQ(GetCapture(), m_owner.m_hWnd);
        // For HTTOPLEFT the left edge goes from 200 to 230 and the top from 150 to 170, while
        // right and bottom stay.
        EXPECT_TRUE(m_owner.TrackResize({kPress.x + 30, kPress.y + 20}));
        EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(test.expected));
        // Back to the press: the recorded rectangle again.
        EXPECT_TRUE(m_owner.TrackResize(kPress));
        EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(kStart));
        EXPECT_TRUE(m_owner.EndResize());
        EXPECT_EQ(GetCapture(), nullptr);
        // With the loop over, a second end and a late move both report FALSE, and the rectangle
        // stays.
        EXPECT_FALSE(m_owner.EndResize());
        EXPECT_FALSE(m_owner.TrackResize({kPress.x + 30, kPress.y + 20}));
        EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(kStart));
    }
}

TEST_F(FlatWindowResizing, OtherCodesStartNoLoop)
{
    // The edge and corner codes run from HTLEFT, 10, to HTBOTTOMRIGHT, 17; the values here lie on
    // both sides of that range.
    for (const LRESULT code : {HTNOWHERE, HTCLIENT, HTCAPTION, HTBORDER, static_cast<LRESULT>(HTBOTTOMRIGHT + 1)}) {
        SCOPED_TRACE(code);
        m_owner.BeginResize(static_cast<UINT>(code), kPress);
        EXPECT_FALSE(m_owner.IsResizing());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(FlatWindowResizing, TheSizeStaysWithinTheTrackSizes)
{
    const int minimumWidth = GetSystemMetrics(SM_CXMINTRACK);
    const int minimumHeight = GetSystemMetrics(SM_CYMINTRACK);
    // Were the system's minimum not below the start size, the shrinking below could not show the
    // limit.
    ASSERT_LT(minimumWidth, 400);
    ASSERT_LT(minimumHeight, 300);

    m_owner.BeginResize(HTTOPLEFT, kPress);
    // Unlimited, the left edge would land at 1200, beyond the right one; it stops at the minimum
    // width from 600, and the opposite corner stays put.
    EXPECT_TRUE(m_owner.TrackResize({kPress.x + 1000, kPress.y + 1000}));
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(600 - minimumWidth, 450 - minimumHeight, 600, 450));
    EXPECT_TRUE(m_owner.EndResize());

    // The window's own answer wins over the system's.
    ASSERT_TRUE(SetWindowPos(m_owner.m_hWnd, nullptr, kStart.left, kStart.top, 400, 300, SWP_NOZORDER));
    m_owner.minimumAnswer = POINT{250, 220};
    m_owner.maximumAnswer = POINT{500, 360};
    m_owner.BeginResize(HTLEFT, kPress);
    // The minimum width of 250 stops the left edge at 600 - 250 = 350.
    EXPECT_TRUE(m_owner.TrackResize({kPress.x + 1000, kPress.y}));
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(350, 150, 600, 450));
    EXPECT_TRUE(m_owner.EndResize());
    // This loop starts from the rectangle just reached, so the maximum of 500 x 360 gives right
    // 350 + 500 = 850 and bottom 150 + 360 = 510.
    m_owner.BeginResize(HTBOTTOMRIGHT, kPress);
    EXPECT_TRUE(m_owner.TrackResize({kPress.x + 1000, kPress.y + 1000}));
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(350, 150, 850, 510));
    EXPECT_TRUE(m_owner.EndResize());
}

TEST_F(FlatWindowResizing, TheWindowIsAskedWithTheWorkAreaAndItsOwnSizeWhenFixed)
{
    ASSERT_TRUE(m_host->SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}}));
    m_owner.BeginResize(HTRIGHT, kPress);
    EXPECT_TRUE(m_owner.TrackResize({kPress.x + 10, kPress.y}));
    EXPECT_GE(m_owner.minMaxQuestions, 1);
    EXPECT_EQ(m_owner.asked.ptMaxSize.x, 800);
    EXPECT_EQ(m_owner.asked.ptMaxSize.y, 560);
    EXPECT_EQ(m_owner.asked.ptMinTrackSize.x, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(m_owner.asked.ptMaxTrackSize.x, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_EQ(m_owner.asked.ptMaxTrackSize.y, GetSystemMetrics(SM_CYMAXTRACK));
    EXPECT_TRUE(m_owner.EndResize());

    // Without a sizing frame the recorded size is the least it may shrink to.
    m_owner.ModifyStyle(WS_THICKFRAME, 0);
    // Read afresh, because the drag above has already moved the right edge.
    const RECT fixed = m_owner.WindowRect();
    m_owner.BeginResize(HTLEFT, kPress);
    EXPECT_TRUE(m_owner.TrackResize({kPress.x + 100, kPress.y}));
    EXPECT_EQ(m_owner.asked.ptMinTrackSize.x, fixed.right - fixed.left);
    EXPECT_EQ(m_owner.asked.ptMinTrackSize.y, fixed.bottom - fixed.top);
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(fixed));
    EXPECT_TRUE(m_owner.CancelResize());
}

TEST_F(FlatWindowResizing, ALoopThatLostTheMouseResizesNoMore)
{
    ShadowedWindow other;
    ASSERT_TRUE(other.Make(WS_POPUP | WS_VISIBLE, {650, 20, 750, 120}));
    m_owner.BeginResize(HTRIGHT, kPress);
    SetCapture(other.m_hWnd);
    // The fixture's window ends its loop when told.
    EXPECT_FALSE(m_owner.IsResizing());
    // Clears the other window's capture before the second loop begins.
    ReleaseCapture();

    // One that is not told must not go on resizing at the next move.
    m_owner.ignoreCaptureLoss = true;
    m_owner.BeginResize(HTRIGHT, kPress);
    SetCapture(other.m_hWnd);
    EXPECT_TRUE(m_owner.IsResizing());
    // TrackResize finds the capture elsewhere and ends the loop itself: IsResizing is true before
    // this call and false after it.
    EXPECT_FALSE(m_owner.TrackResize({kPress.x + 40, kPress.y}));
    EXPECT_FALSE(m_owner.IsResizing());
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(kStart));
}

TEST_F(FlatWindowResizing, InjectedMovesAndTheReleaseDriveTheLoop)
{
    m_owner.BeginResize(HTBOTTOMRIGHT, kPress);
    MoveMouse({kPress.x + 25, kPress.y + 15});
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(200, 150, 625, 465));
    uitest::DeliverMouse(platform::InputKind::ButtonUp, {kPress.x + 25, kPress.y + 15});
    // The release takes effect only once the queued input is pumped.
    qvtest::PumpDialogInput();
    EXPECT_FALSE(m_owner.IsResizing());
    EXPECT_EQ(GetCapture(), nullptr);
    MoveMouse({kPress.x + 60, kPress.y + 60});
    EXPECT_EQ(CRect(m_owner.WindowRect()), CRect(200, 150, 625, 465));
}

}
