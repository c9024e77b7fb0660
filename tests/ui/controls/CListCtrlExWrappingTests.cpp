// The skinned list inside its wrapper: taken over from a dialog template, laid out with the
// skinned bars, scrolled by them and by the keyboard, and still heard by the dialog.
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/ListCtrlExFixture.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/display/SystemInformation.h"

using listextest::ListCtrlExTest;

namespace {

// Gives null past the first or last sibling, so a window at either end of the Z order has no
// neighbour on that side.
HWND Neighbour(HWND window, UINT which)
{
    return ::GetWindow(window, which);
}

}

TEST_F(ListCtrlExTest, TakenOverListSitsInAWrapperAtItsOwnPlace)
{
    const HWND wrapper = Wrapper();
    ASSERT_NE(wrapper, m_dialog.GetSafeHwnd());
    EXPECT_EQ(::GetParent(wrapper), m_dialog.GetSafeHwnd());
    EXPECT_EQ(wrapper, m_list.GetWrapper().GetSafeHwnd());
    EXPECT_TRUE(m_list.IsWrapped());

    // GetWindowRect answers in screen coordinates, so both corners are mapped into the dialog's
    // client area before they are compared with the rectangle from the template.
    RECT placed{};
    ::GetWindowRect(wrapper, &placed);
    ::MapWindowPoints(nullptr, m_dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, m_templateRect.left);
    EXPECT_EQ(placed.top, m_templateRect.top);
    EXPECT_EQ(placed.right, m_templateRect.right);
    EXPECT_EQ(placed.bottom, m_templateRect.bottom);

    // Between the two buttons in the Z order, where the list was.
    EXPECT_EQ(Neighbour(wrapper, GW_HWNDPREV), ::GetDlgItem(m_dialog.GetSafeHwnd(), listextest::kBeforeId));
    EXPECT_EQ(Neighbour(wrapper, GW_HWNDNEXT), ::GetDlgItem(m_dialog.GetSafeHwnd(), listextest::kAfterId));

    // The list keeps its id, has no frame of its own and fills the wrapper's client area.
    EXPECT_EQ(::GetDlgCtrlID(m_list.GetSafeHwnd()), listextest::kListId);
    RECT window{};
    RECT client{};
    ::GetWindowRect(m_list.GetSafeHwnd(), &window);
    m_list.GetClientRect(&client);
    // A client rectangle starts at 0,0, so its right and bottom are its width and height. They
    // equal the window's size only when no border or native scroll bar takes room from it.
    EXPECT_EQ(window.right - window.left, client.right);
    EXPECT_EQ(window.bottom - window.top, client.bottom);

    // The wrapper draws the border: its outer ring in the frame colour.
    Fill(3);
    Paint();
    EXPECT_EQ(Pixel(wrapper, POINT{-1, 20}), uitest::kListFrame);
}

TEST_F(ListCtrlExTest, HeaderIsTheSkinnedHeader)
{
    Fill(1);
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // A plain CHeaderCtrl object for the same handle would pass the null check above but fail this
    // cast.
    EXPECT_NE(dynamic_cast<CHeaderCtrlEx*>(header), nullptr);
    EXPECT_EQ(header, &m_list.GetHeaderCtrlEx());
    EXPECT_EQ(header->GetSafeHwnd(), reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER)));
}

TEST_F(ListCtrlExTest, ListViewsOwnTooltipIsGone)
{
    EXPECT_EQ(m_list.GetToolTips(), nullptr);
    // A list that has a tooltip when it is taken over loses it, window and all.
    const HWND other = ::CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 4, 120, 200, 60,
                                         m_dialog.GetSafeHwnd(), reinterpret_cast<HMENU>(103), nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    const HWND tip = ::CreateWindowExW(0, L"tooltips_class32", nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, other,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    ::SendMessageW(other, LVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tip), 0);
    // Proves the list really holds the tooltip first; otherwise the null after the subclassing
    // would say nothing.
    ASSERT_EQ(reinterpret_cast<HWND>(::SendMessageW(other, LVM_GETTOOLTIPS, 0, 0)), tip);
    CListCtrlEx takenOver;
    ASSERT_TRUE(takenOver.SubclassWindow(other));
    EXPECT_EQ(takenOver.GetToolTips(), nullptr);
    // Clearing the list's tooltip handle is not enough: the window itself must be destroyed too.
    EXPECT_FALSE(::IsWindow(tip));
}

TEST_F(ListCtrlExTest, ItemChangedReachesTheDialogInTheWrappersName)
{
    Fill(3);
    // Drops whatever filling the rows made the dialog hear, so the count below covers the
    // selection alone.
    m_dialog.heard.clear();
    m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const std::vector<listextest::Heard> changed = m_dialog.Of(LVN_ITEMCHANGED);
    // Exactly one: a notification delivered both directly and through the wrapper would count
    // twice.
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(static_cast<int>(changed[0].wParam), ::GetDlgCtrlID(Wrapper()));
    // The wrapper's control id is -1, so a handler that goes by wParam cannot find the list by its
    // id. The record still carries the list's own handle and id, checked below.
    EXPECT_EQ(static_cast<int>(changed[0].wParam), -1);
    EXPECT_EQ(changed[0].from, m_list.GetSafeHwnd());
    EXPECT_EQ(changed[0].fromId, listextest::kListId);
}

TEST_F(ListCtrlExTest, SkinnedBarsFollowWhatTheListNeeds)
{
    struct Case {
        const char* name;
        int rows;
        int columnWidth;
        bool vertical;
        bool horizontal;
    };
    const Case cases[] = {
        {"fits", 2, 60, false, false},
        {"tall", 60, 60, true, false},
        {"tall and wide", 60, 200, true, true},
    };
    CListCtrlWrapper& wrapper = m_list.GetWrapper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One list serves all the cases, so rows and columns both go before the next fill.
        // Deleting column 0 again and again empties the header because the remaining columns move
        // down by one each time.
        m_list.DeleteAllItems();
        while (m_list.GetColumnCount() > 0)
            m_list.DeleteColumn(0);
        Fill(c.rows, c.columnWidth);
        // Brings the bars up to date at once, so the checks need not wait for the wrapper's timer.
        wrapper.SyncScrollBars();
        EXPECT_EQ(wrapper.GetVerticalBar().IsWindowVisible() != FALSE, c.vertical);
        EXPECT_EQ(wrapper.GetHorizontalBar().IsWindowVisible() != FALSE, c.horizontal);
        // The corner box fills the square left where the two bars meet, so one bar alone must not
        // show it.
        EXPECT_EQ(wrapper.GetCornerBox().IsWindowVisible() != FALSE, c.vertical && c.horizontal);
    }
}

TEST_F(ListCtrlExTest, SkinnedThumbScrollsWholeRowsAndArrowsTenPixels)
{
    Fill(60, 200);
    CListCtrlWrapper& wrapper = m_list.GetWrapper();
    wrapper.SyncScrollBars();
    ASSERT_TRUE(wrapper.GetVerticalBar().IsWindowVisible());
    const HWND vertical = wrapper.GetVerticalBar().GetSafeHwnd();
    // Position 7 goes into the bar as well as into the high word of the message, as both would
    // hold it during a real drag.
    wrapper.GetVerticalBar().SetScrollPos(7);
    ::SendMessageW(Wrapper(), WM_VSCROLL, MAKELONG(SB_THUMBTRACK, 7), reinterpret_cast<LPARAM>(vertical));
    // A whole number of rows: the top row starts right below the header, and the skinned bar
    // shows where the list went.
    const int top = m_list.GetTopIndex();
    EXPECT_GE(top, 7);
    RECT header{};
    ::GetWindowRect(m_list.GetHeaderCtrl()->GetSafeHwnd(), &header);
    ::MapWindowPoints(nullptr, m_list.GetSafeHwnd(), reinterpret_cast<POINT*>(&header), 2);
    // Both values are in the list's client coordinates. A row cut off by the header would start
    // above the header's bottom edge.
    EXPECT_EQ(Bounds(top).top, header.bottom);
    EXPECT_EQ(wrapper.GetVerticalBar().GetScrollPos(), m_list.GetScrollPos(SB_VERT));
    // In report view the vertical position counts rows, so it equals the index of the top row.
    EXPECT_EQ(m_list.GetScrollPos(SB_VERT), top);

    const HWND horizontal = wrapper.GetHorizontalBar().GetSafeHwnd();
    // The horizontal position counts pixels, unlike the vertical one. From 0, the right arrow
    // gives 10 and the left arrow brings it back to 0.
    const int before = m_list.GetScrollPos(SB_HORZ);
    ::SendMessageW(Wrapper(), WM_HSCROLL, MAKELONG(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(horizontal));
    EXPECT_EQ(m_list.GetScrollPos(SB_HORZ), before + 10);
    EXPECT_EQ(wrapper.GetHorizontalBar().GetScrollPos(), before + 10);
    ::SendMessageW(Wrapper(), WM_HSCROLL, MAKELONG(SB_LINELEFT, 0), reinterpret_cast<LPARAM>(horizontal));
    EXPECT_EQ(m_list.GetScrollPos(SB_HORZ), before);
}

TEST_F(ListCtrlExTest, KeyboardSelectionUnderTheHorizontalBarScrollsIntoView)
{
    Fill(60, 200);
    CListCtrlWrapper& wrapper = m_list.GetWrapper();
    wrapper.SyncScrollBars();
    ASSERT_TRUE(wrapper.GetHorizontalBar().IsWindowVisible());
    // The bar is a sibling of the list, so its rectangle is mapped into the list's client
    // coordinates, where its top edge can be compared with row bounds.
    RECT bar{};
    ::GetWindowRect(wrapper.GetHorizontalBar().GetSafeHwnd(), &bar);
    ::MapWindowPoints(nullptr, m_list.GetSafeHwnd(), reinterpret_cast<POINT*>(&bar), 2);
    // The key presses below need the list to have the keyboard focus, and a focused row 0 gives
    // the first Down a place to start from.
    m_list.SetFocus();
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Down until the focus passes the last row wholly above the bar.
    int focused = 0;
    // While each newly focused row is scrolled clear of the bar, the second condition holds and
    // all 30 presses run, taking the focus from row 0 to row 30. A row left under the bar ends the
    // loop early, and the check on its bottom edge then fails.
    for (int step = 0; step < 30 && Bounds(focused).bottom <= bar.top; ++step) {
        qvtest::PressKey(VK_DOWN);
        focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
    }
    // Shows that the keys reached the list: without them the focus would stay on row 0, which lies
    // above the bar anyway.
    ASSERT_GT(focused, 0);
    EXPECT_LE(Bounds(focused).bottom, bar.top);
    // The list must really have scrolled; if 30 steps fitted into the view, the check above would
    // hold without any scrolling.
    EXPECT_GT(m_list.GetTopIndex(), 0);
    // The skinned bar follows the list.
    EXPECT_EQ(wrapper.GetVerticalBar().GetScrollPos(), m_list.GetScrollPos(SB_VERT));
}
