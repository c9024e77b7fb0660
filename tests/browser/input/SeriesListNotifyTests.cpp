// What the embedded series lists tell the studies list: a double click opens, a click without
// Shift or Ctrl leaves only its own lines chosen, a header click sorts its lines, a divider
// dragged on its header gives every embedded list the new width, and a line chosen out of sight
// is scrolled into view by scrolling the studies list.
#include "tests/browser/input/InputScene.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "tests/ui/controls/ControlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inputtest;

// Rows: 0 Ames (expanded over rows 1 to 4), 5 Berg, 6 Cole (expanded over rows 7 to 10), then
// 30 more studies, so that the list scrolls.
class SeriesNotifications : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        std::vector<RowPlan> plan{{"Ames^Ada", true, 4}, {"Berg^Bo"}, {"Cole^Cy", true, 4}};
        for (int more = 0; more < 30; ++more)
            plan.push_back({"Dorn^" + std::to_string(more)});
        ASSERT_NO_FATAL_FAILURE(ShowRows(plan));
        FocusList();
    }

    // The line's bounds on the screen.
    static RECT LineOnScreen(CListCtrlPlus& lines, int line)
    {
        RECT bounds{};
        lines.GetItemRect(line, &bounds, LVIR_BOUNDS);
        POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
        ::MapWindowPoints(lines.GetSafeHwnd(), nullptr, corners, 2);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    static POINT LineCentre(CListCtrlPlus& lines, int line)
    {
        const RECT bounds = LineOnScreen(lines, line);
        return POINT{bounds.left + 40, (bounds.top + bounds.bottom) / 2};
    }
    // Moves the row's embedded list so that the line's top lies at `top` on the screen; nothing
    // is painted before the caller chooses the line, so the list stays where it was put.
    void PutLineTopAt(int row, int line, int top) const
    {
        CListCtrlPlus& lines = Lines(row);
        const HWND wrapper = lines.GetWrapper().GetSafeHwnd();
        RECT place{};
        ::GetWindowRect(wrapper, &place);
        POINT corner{place.left, place.top + top - LineOnScreen(lines, line).top};
        ::ScreenToClient(ListWindow(), &corner);
        ::SetWindowPos(wrapper, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT ClientOnScreen() const
    {
        RECT client{};
        ::GetClientRect(ListWindow(), &client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        ::MapWindowPoints(ListWindow(), nullptr, corners, 2);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
};

TEST_F(SeriesNotifications, ADoubleClickOnALineOpens)
{
    ASSERT_TRUE(SelectedRows().empty());
    DoubleClick(LineCentre(Lines(0), 0));
    EXPECT_EQ(owner.opened, 1);
}

TEST_F(SeriesNotifications, AClickOnALineLeavesOnlyItsListsLinesChosenUnlessShiftOrCtrlIsHeld)
{
    struct Case {
        const char* what;
        UINT held;
        bool othersKept;
    };
    const Case cases[] = {
        {"no key", 0, false},
        {"Ctrl", VK_CONTROL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(5);
        Lines(0).ClearSelection();
        Lines(6).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        if (c.held != 0)
            ClickHolding(c.held, LineCentre(Lines(0), 0));
        else
            Click(LineCentre(Lines(0), 0));
        EXPECT_EQ(Lines(0).GetSelectedItems(), std::vector<int>{0});
        EXPECT_EQ(Lines(6).GetSelectedItems(), c.othersKept ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(SelectedRows(), c.othersKept ? std::vector<int>{5} : std::vector<int>{});
        EXPECT_EQ(list->m_seriesListFocusRow, c.othersKept ? 0 : -1);
    }
}

TEST_F(SeriesNotifications, AHeaderClickSortsTheLinesOfThatListOnly)
{
    CHeaderCtrl* header = Lines(0).GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    RECT item{};
    header->GetItemRect(0, &item);
    const POINT centre = uitest::ClientOnScreen(header->GetSafeHwnd(), POINT{(item.left + item.right) / 2, 5});
    Click(centre);
    EXPECT_EQ(Lines(0).GetSortKey(), 1);
    EXPECT_EQ(list->m_rows[0].seriesSort, 1);
    Click(centre);
    EXPECT_EQ(Lines(0).GetSortKey(), -1);
    EXPECT_EQ(Lines(6).GetSortKey(), 0);
}

TEST_F(SeriesNotifications, ADividerDraggedOnOneHeaderGivesEveryEmbeddedListTheWidth)
{
    CHeaderCtrl* header = Lines(0).GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    m_time += kApart;
    uitest::DragDivider(header->GetSafeHwnd(), 0, 25, m_time, &qvtest::PumpDialogInput);

    EXPECT_EQ(Lines(0).GetColumnWidth(0), 125);
    EXPECT_FALSE(list->GetSeriesListLayout().empty()) << "the layout the page stores";
    EXPECT_EQ(Lines(6).GetColumnWidth(0), 125) << "the other embedded list follows";
    SaveScreenWhenAsked("studies-list-series-divider.png");
}

TEST_F(SeriesNotifications, ALineChosenOutOfSightIsScrolledIntoViewByTheStudiesList)
{
    const RECT client = ClientOnScreen();
    const int rowHeight = RowHeight(*list);
    ASSERT_GT(rowHeight, 0);
    CHeaderCtrl* linesHeader = Lines(6).GetHeaderCtrl();
    RECT headerRect{};
    ::GetWindowRect(linesHeader->GetSafeHwnd(), &headerRect);
    const int top = client.top + (headerRect.bottom - headerRect.top);

    struct Case {
        const char* what;
        int startTop;  // the studies list's top row before
        int lineShift; // where line 1's top is put: from the lowest top that shows it whole (> 0
                       // below), or from the highest one (< 0 above); 0: in sight
        int endTop;
    };
    const int lineHeight = LineOnScreen(Lines(6), 1).bottom - LineOnScreen(Lines(6), 1).top;
    const Case cases[] = {
        {"a row and three pixels below the bottom edge", 0, rowHeight + 3, 1},
        {"two rows below", 0, 2 * rowHeight, 2},
        {"a row and three pixels above, under the header's height", 5, -(rowHeight + 3), 4},
        {"in sight", 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->EnsureVisible(0, FALSE);
        list->Scroll(CSize(0, c.startTop * rowHeight));
        ASSERT_EQ(list->GetTopIndex(), c.startTop);
        Lines(6).ClearSelection();
        int lineTop = (top + client.bottom) / 2;
        if (c.lineShift > 0)
            lineTop = client.bottom - lineHeight + c.lineShift;
        else if (c.lineShift < 0)
            lineTop = top + c.lineShift;
        PutLineTopAt(6, 1, lineTop);
        Lines(6).SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        qvtest::PumpDialogInput();
        EXPECT_EQ(list->GetTopIndex(), c.endTop);
        EXPECT_EQ(list->m_seriesListFocusRow, 6);
    }
}

}
