// Drag lists: the notifications a list box made a drag list sends its parent for injected input,
// the parent's insertion arrow on the screen, and the item under a point with auto-scrolling.
#include "ControlTestSupport.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/DragList.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DragNotice {
    UINT notification;
    HWND list;
    POINT point;   // screen
};

// The parent's part: it lets drags begin, marks the item under the pointer with the arrow and
// answers the cursor code it is given.
struct DragParentLog {
    std::vector<DragNotice> notices;
    BOOL beginAnswer = TRUE;
    UINT cursorAnswer = DL_MOVECURSOR;
    std::vector<int> marked;   // LBItemFromPt's answers while dragging
};

DragParentLog g_dragParent;

LRESULT DragParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == platform::DragListMessage()) {
        const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
        g_dragParent.notices.push_back({info->uNotification, info->hWnd, info->ptCursor});
        switch (info->uNotification) {
        case DL_BEGINDRAG:
            return g_dragParent.beginAnswer;
        case DL_DRAGGING: {
            const int item = LBItemFromPt(info->hWnd, info->ptCursor, TRUE);
            g_dragParent.marked.push_back(item);
            DrawInsert(window, info->hWnd, item);
            return g_dragParent.cursorAnswer;
        }
        default:
            DrawInsert(window, info->hWnd, -1);
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class DragListTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
        g_dragParent = DragParentLog{};
        const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        m_parent = PopupParent(L"QvDragParent", DragParentProcedure, 50, white);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        g_dragParent = DragParentLog{};
    }

    // A drag list at 60, 10 of the parent with `count` items "Item 0", "Item 1", ...
    HWND List(int count, int height = 130)
    {
        const HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, kListLeft, 10, 150,
                                          height, m_parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        EXPECT_NE(list, nullptr);
        AddItems(list, LB_ADDSTRING, 0, count);
        EXPECT_NE(MakeDragList(list), FALSE);
        UpdateWindow(m_parent);
        Pump(nullptr);
        return list;
    }

    static RECT ItemRect(HWND list, int index)
    {
        RECT rect{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    static POINT PointOfItem(HWND list, int index)
    {
        const RECT rect = ItemRect(list, index);
        return POINT{rect.left + 20, (rect.top + rect.bottom) / 2};
    }
    static POINT Screen(HWND window, POINT client)
    {
        ClientToScreen(window, &client);
        return client;
    }
    // The arrow's middle row in the parent lies on the top edge of the item; its point is right.
    POINT ArrowPoint(HWND list, int item) const
    {
        POINT edge{0, ItemRect(list, item).top};
        MapWindowPoints(list, m_parent, &edge, 1);
        return POINT{kListLeft - 1 - platform::kDragInsertArrowWidth + 2, edge.y};
    }
    COLORREF ParentPixel(POINT client) const
    {
        const POINT screen = Screen(m_parent, client);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadScreenPixel(screen, colour));
        return colour;
    }
    // A move of the pointer at a given time, handled before the next.
    void MoveAt(HWND window, POINT client, DWORD time)
    {
        platform::InputRecord record;
        record.kind = platform::InputKind::MouseMove;
        record.point = Screen(window, client);
        record.time = time;
        platform::DeliverInput(record);
        Pump(nullptr);
    }
    static std::vector<UINT> Notifications()
    {
        std::vector<UINT> codes;
        for (const DragNotice& notice : g_dragParent.notices)
            codes.push_back(notice.notification);
        return codes;
    }

    static constexpr int kListLeft = 60;
    HWND m_parent = nullptr;
};

TEST_F(DragListTest, ADragOverAnItemMarksItAndTheDropIsTold)
{
    const HWND list = List(5);
    MouseDown(list, PointOfItem(list, 1));
    ASSERT_EQ(Notifications(), (std::vector<UINT>{DL_BEGINDRAG}));
    EXPECT_EQ(g_dragParent.notices[0].list, list);
    EXPECT_EQ(g_dragParent.notices[0].point.x, Screen(list, PointOfItem(list, 1)).x);
    EXPECT_EQ(g_dragParent.notices[0].point.y, Screen(list, PointOfItem(list, 1)).y);
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);   // the press was the drag's alone

    const POINT arrow = ArrowPoint(list, 3);
    EXPECT_EQ(ParentPixel(arrow), kWhite);
    MouseMove(list, PointOfItem(list, 3));
    EXPECT_EQ(Notifications().back(), DL_DRAGGING);
    EXPECT_EQ(g_dragParent.marked.back(), 3);
    EXPECT_EQ(m_host->CurrentCursor(), platform::GetSystemCursor(IDC_ARROW));
    // The arrow: black at its middle row near its back, white above its slope and beside the list.
    EXPECT_EQ(ParentPixel(arrow), kBlack);
    EXPECT_EQ(ParentPixel(POINT{arrow.x + 4, arrow.y - 3}), kWhite);
    EXPECT_EQ(ParentPixel(POINT{arrow.x, arrow.y + 6}), kWhite);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent, qvtest::BesideThisProgram("drag-list-arrow.png"), error)) << error;

    // Moving on to item 4 moves the arrow: the old place is erased.
    MouseMove(list, PointOfItem(list, 4));
    EXPECT_EQ(ParentPixel(arrow), kWhite);
    EXPECT_EQ(ParentPixel(ArrowPoint(list, 4)), kBlack);

    MouseUp(list, PointOfItem(list, 4));
    EXPECT_EQ(Notifications().back(), DL_DROPPED);
    EXPECT_EQ(g_dragParent.notices.back().point.y, Screen(list, PointOfItem(list, 4)).y);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(ParentPixel(ArrowPoint(list, 4)), kWhite);
    // After the drop, moves are the box's again.
    const std::size_t told = g_dragParent.notices.size();
    MouseMove(list, PointOfItem(list, 2));
    EXPECT_EQ(g_dragParent.notices.size(), told);
}

TEST_F(DragListTest, TheParentsCursorCodeChoosesTheCursor)
{
    const HWND list = List(5);
    g_dragParent.cursorAnswer = DL_STOPCURSOR;
    MouseDown(list, PointOfItem(list, 0));
    MouseMove(list, PointOfItem(list, 2));
    EXPECT_EQ(m_host->CurrentCursor(), platform::GetSystemCursor(IDC_NO));
    g_dragParent.cursorAnswer = DL_MOVECURSOR;
    MouseMove(list, PointOfItem(list, 3));
    EXPECT_EQ(m_host->CurrentCursor(), platform::GetSystemCursor(IDC_ARROW));
    MouseUp(list, PointOfItem(list, 3));
}

TEST_F(DragListTest, APressTheParentRefusesOrOffAnItemIsTheBoxs)
{
    const HWND list = List(3);
    g_dragParent.beginAnswer = FALSE;
    Click(list, PointOfItem(list, 1));
    EXPECT_EQ(Notifications(), (std::vector<UINT>{DL_BEGINDRAG}));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);   // the box selected it
    MouseMove(list, PointOfItem(list, 2));
    EXPECT_EQ(Notifications().size(), 1u);

    g_dragParent = DragParentLog{};
    Click(list, POINT{20, 120});   // below the three items
    EXPECT_TRUE(g_dragParent.notices.empty());
}

TEST_F(DragListTest, EscOrTheLossOfTheMouseCancelsTheDragAndErasesTheArrow)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Esc" : "capture taken");
        g_dragParent = DragParentLog{};
        const HWND list = List(5);
        MouseDown(list, PointOfItem(list, 1));
        MouseMove(list, PointOfItem(list, 3));
        ASSERT_EQ(ParentPixel(ArrowPoint(list, 3)), kBlack);
        if (byEscape) {
            Key(VK_ESCAPE);
        } else {
            SetCapture(m_parent);
            ReleaseCapture();
        }
        EXPECT_EQ(Notifications(), (std::vector<UINT>{DL_BEGINDRAG, DL_DRAGGING, DL_CANCELDRAG}));
        EXPECT_EQ(ParentPixel(ArrowPoint(list, 3)), kWhite);
        EXPECT_NE(GetCapture(), list);
        MouseUp(list, PointOfItem(list, 3));   // no drop follows
        EXPECT_EQ(Notifications().back(), DL_CANCELDRAG);
        DestroyWindow(list);
    }
}

TEST_F(DragListTest, TheDragsTimerTellsTheParentWhereTheRestingPointerIs)
{
    const HWND list = List(5);
    SendMessageW(list, WM_SYSTIMER, platform::kDragListTimer, 0);   // no drag: nothing
    EXPECT_TRUE(g_dragParent.notices.empty());
    MouseDown(list, PointOfItem(list, 1));
    MouseMove(list, PointOfItem(list, 2));
    SendMessageW(list, WM_SYSTIMER, platform::kDragListTimer, 0);
    ASSERT_EQ(Notifications(), (std::vector<UINT>{DL_BEGINDRAG, DL_DRAGGING, DL_DRAGGING}));
    EXPECT_EQ(g_dragParent.notices.back().point.y, Screen(list, PointOfItem(list, 2)).y);
    MouseUp(list, PointOfItem(list, 2));
}

TEST_F(DragListTest, HoldingThePointerBelowTheListScrollsOneItemAfterEachDelay)
{
    // About three rows shown of eight.
    const HWND list = List(8, 50);
    const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_LE(client.bottom / itemHeight, 4);
    MouseDown(list, PointOfItem(list, 1));
    struct Step {
        int y;       // list client coordinates
        DWORD time;
        int top;     // the top index afterwards
    };
    const Step steps[] = {
        {client.bottom + 5, 1000, 0},   // the wait starts
        {client.bottom + 6, 1150, 0},
        {client.bottom + 5, 1200, 1},   // one delay: one item
        {client.bottom + 6, 1300, 1},
        {client.bottom + 5, 1400, 2},
        {client.bottom + 6, 2500, 3},   // a long rest still scrolls one item a call
        {client.bottom - 8, 2600, 3},   // back inside: the wait ends
        {client.bottom + 5, 2700, 3},
        {-5, 2950, 2},                  // above, after a delay: up one
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        MoveAt(list, POINT{20, step.y}, step.time);
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), step.top);
        const bool inside = step.y >= 0 && step.y < client.bottom;
        EXPECT_EQ(g_dragParent.marked.back(), inside ? step.top + step.y / itemHeight : -1);
    }
    MouseUp(list, POINT{20, client.bottom - 8});
}

TEST_F(DragListTest, TheItemUnderAPointAndTheCallsThatAreRefused)
{
    const HWND list = List(3);
    RECT client{};
    GetClientRect(list, &client);
    struct Case {
        POINT client;
        BOOL autoScroll;
        int item;
    };
    const Case cases[] = {
        {PointOfItem(list, 0), FALSE, 0},
        {PointOfItem(list, 2), TRUE, 2},
        {POINT{20, 100}, TRUE, -1},                   // within the list, below the items
        {POINT{client.right + 3, 20}, TRUE, -1},      // beside it
        {POINT{20, client.bottom + 3}, FALSE, -1},    // below it, without scrolling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(LBItemFromPt(list, Screen(list, c.client), c.autoScroll), c.item);
    }
    EXPECT_EQ(LBItemFromPt(nullptr, POINT{0, 0}, TRUE), -1);
    EXPECT_EQ(MakeDragList(list), FALSE);       // already one
    EXPECT_EQ(MakeDragList(m_parent), FALSE);   // not a list box
    EXPECT_EQ(MakeDragList(nullptr), FALSE);
}

}
