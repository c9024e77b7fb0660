#include "ui/controls/CListCtrlWrapper.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/controls/CListCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "app/core/DialogFramework.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/MessageQueue.h"
#include "tests/ui/controls/ColourStandIns.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/neighbours/Frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using skintest::Sides;
using skintest::SidesOf;

// A list as the skinned list behaves towards its wrapper: no non-client area while wrapped, and
// its LVM_ENSUREVISIBLE answered by the wrapper. It counts the LVM_SCROLL requests it gets.
class WrappedList : public CListCtrl {
public:
    QV_DECLARE_MESSAGE_MAP()

    WrappedList() : m_wrapper(this, &m_wrapped) {}

    // Its own answers to what it tells its parent: a right click it keeps, a change it only watches.
    static constexpr LRESULT kRightClickAnswer = 7;
    void OnReflectedRightClick(NMHDR*, LRESULT* result)
    {
        ++reflectedRightClicks;
        *result = kRightClickAnswer;
    }
    BOOL OnReflectedItemChanged(NMHDR*, LRESULT*)
    {
        ++reflectedChanges;
        return FALSE;
    }
    int reflectedRightClicks = 0;
    int reflectedChanges = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE && m_wrapped)
            return 0;
        if (message == LVM_ENSUREVISIBLE && m_wrapper.GetSafeHwnd() != nullptr)
            return m_wrapper.EnsureVisible(static_cast<int>(wParam), static_cast<BOOL>(lParam));
        if (message == LVM_SCROLL)
            ++scrollRequests;
        return CListCtrl::WindowProc(message, wParam, lParam);
    }

    bool m_wrapped = false;
    CListCtrlWrapper m_wrapper;
    int scrollRequests = 0;
};

const MessageMap* WrappedList::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(NM_RCLICK), &WrappedList::OnReflectedRightClick>(),
        NotifyReflectExEntry<static_cast<int>(LVN_ITEMCHANGED), &WrappedList::OnReflectedItemChanged>(),
    };
    static constexpr MessageMap map{&CListCtrl::GetThisMessageMap, entries};
    return &map;
}

struct Notification {
    WPARAM wParam;
    const NMHDR* record;
    HWND from;
    UINT_PTR id;
    UINT code;
};

// The parent of the wrapped list: it records the notifications and the private messages that
// reach it, and answers those with a value of its own.
class RecordingParent : public skintest::ColourParent {
public:
    RecordingParent() : ColourParent(RGB(255, 255, 255)) {}

    static constexpr LRESULT kAnswer = 4711;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            notifications.push_back({wParam, header, header->hwndFrom, header->idFrom, header->code});
            if (refuseTracking && header->code == HDN_BEGINTRACKW)
                return TRUE;
            // On to the class library's handling, which offers it to the sender's object.
            return ColourParent::WindowProc(message, wParam, lParam);
        }
        if (message > WM_USER && message < WM_USER + 100) {
            privateMessages.push_back(message);
            return kAnswer;
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }

    std::vector<Notification> notifications;
    std::vector<UINT> privateMessages;
    // Answers a header's question whether a divider may be dragged with no.
    bool refuseTracking = false;
};

// Counts the scroll records written into a skinned bar, under the bar's own procedure.
struct BarWriteSpy {
    static inline int writes = 0;
    static inline WNDPROC previous = nullptr;
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == SBM_SETSCROLLINFO)
            ++writes;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    static void Install(HWND bar)
    {
        writes = 0;
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BarWriteSpy::Procedure)));
    }
};

class ListCtrlWrapperTest : public skintest::SkinnedControlTest {
protected:
    static constexpr int kListId = 50;
    static constexpr RECT kListRect{30, 20, 330, 220};

    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        platform::RegisterControlClasses();
        auto parent = std::make_unique<RecordingParent>();
        m_recorder = parent.get();
        m_parent = std::move(parent);
        ASSERT_TRUE(m_parent->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                       kParentLeft, kParentTop, 400, 300, nullptr, nullptr));
        SetActiveWindow(m_parent->GetSafeHwnd());
    }

    // A report list of the parent with a client edge, not yet wrapped.
    void CreateList(int columns, int columnWidth, int rows, const RECT& rect = kListRect)
    {
        ASSERT_TRUE(m_list.CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, rect,
                                    m_parent.get(), kListId));
        for (int column = 0; column < columns; ++column)
            m_list.InsertColumn(column, L"Column", LVCFMT_LEFT, columnWidth);
        for (int row = 0; row < rows; ++row)
            m_list.InsertItem(row, (L"Row " + std::to_wstring(row)).c_str());
    }
    void Wrap()
    {
        m_list.m_wrapper.Attach();
        ASSERT_NE(Wrapper().GetSafeHwnd(), nullptr);
    }

    CListCtrlWrapper& Wrapper() { return m_list.m_wrapper; }
    HWND WrapperWindow() { return Wrapper().GetSafeHwnd(); }
    HWND ListWindow() const { return m_list.GetSafeHwnd(); }
    static bool Visible(CWnd& window) { return window.IsWindowVisible() != FALSE; }

    SCROLLINFO ListScroll(int bar) const
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(::GetScrollInfo(ListWindow(), bar, &info));
        return info;
    }
    SCROLLINFO BarScroll(CScrollBarEx& bar) const
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(bar.GetScrollInfo(&info));
        return info;
    }
    RECT InParent(HWND window) const
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        MapWindowPoints(nullptr, m_parent->GetSafeHwnd(), corners, 2);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    // Scrolls the list itself, past its wrapper, to a column pixel or a top row.
    void ScrollListTo(bool horizontal, int position)
    {
        if (horizontal) {
            m_list.DefWindowProc(LVM_SCROLL, static_cast<WPARAM>(position - ListScroll(SB_HORZ).nPos), 0);
            return;
        }
        RECT row{};
        ASSERT_TRUE(m_list.GetItemRect(0, &row, LVIR_BOUNDS));
        m_list.DefWindowProc(LVM_SCROLL, 0, (position - m_list.GetTopIndex()) * (row.bottom - row.top));
    }
    // Sends a scroll code of a skinned bar to the wrapper as the bar reports it.
    void ScrollBy(CScrollBarEx& bar, UINT code, bool horizontal)
    {
        ::SendMessageW(WrapperWindow(), horizontal ? WM_HSCROLL : WM_VSCROLL, static_cast<WPARAM>(code),
                       reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
    }

    RecordingParent* m_recorder = nullptr;
    // Declared after the fixture's parent: its windows are gone with the parent before it dies.
    WrappedList m_list;
};

TEST_F(ListCtrlWrapperTest, TakesTheListsPlaceAmongItsSiblings)
{
    Child(L"STATIC", WS_VISIBLE, RECT{0, 0, 10, 10});
    CreateList(2, 60, 3);
    Child(L"STATIC", WS_VISIBLE, RECT{0, 0, 10, 10});
    const HWND before = GetWindow(ListWindow(), GW_HWNDPREV);
    const HWND after = GetWindow(ListWindow(), GW_HWNDNEXT);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    Wrap();

    EXPECT_TRUE(m_list.m_wrapped);
    EXPECT_EQ(SidesOf(InParent(WrapperWindow())), SidesOf(kListRect));
    EXPECT_EQ(GetWindow(before, GW_HWNDNEXT), WrapperWindow());
    EXPECT_EQ(GetWindow(WrapperWindow(), GW_HWNDNEXT), after);
    EXPECT_EQ(::GetParent(ListWindow()), WrapperWindow());
    EXPECT_EQ(GetDlgCtrlID(WrapperWindow()), -1);
    EXPECT_EQ(GetDlgCtrlID(ListWindow()), kListId);
    // The border moves to the wrapper.
    EXPECT_NE(Wrapper().GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(m_list.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_NE(Wrapper().GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_NE(Wrapper().GetExStyle() & WS_EX_CONTROLPARENT, 0u);
    EXPECT_TRUE(m_list.IsWindowVisible());
    // The list fills the wrapper's client area when it needs no scrolling.
    RECT client{};
    Wrapper().GetClientRect(&client);
    EXPECT_EQ(SidesOf(InParent(ListWindow())),
              SidesOf(RECT{kListRect.left + 2, kListRect.top + 2, kListRect.left + 2 + client.right,
                           kListRect.top + 2 + client.bottom}));

    // A second attachment changes nothing.
    const HWND wrapper = WrapperWindow();
    Wrapper().Attach();
    EXPECT_EQ(WrapperWindow(), wrapper);
    EXPECT_EQ(::GetParent(ListWindow()), wrapper);
}

TEST_F(ListCtrlWrapperTest, CreatesItsListInsideWhenMadeFirst)
{
    ASSERT_TRUE(Wrapper().CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 160}, m_parent.get(), 77));
    ASSERT_NE(ListWindow(), nullptr);
    EXPECT_TRUE(m_list.m_wrapped);
    EXPECT_EQ(::GetParent(ListWindow()), WrapperWindow());
    EXPECT_EQ(GetDlgCtrlID(ListWindow()), 77);
    EXPECT_EQ(m_list.GetStyle() & (LVS_TYPEMASK | LVS_SINGLESEL), static_cast<DWORD>(LVS_REPORT | LVS_SINGLESEL));
    // The parent has no font, so the list takes the regular interface font.
    EXPECT_EQ(reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)),
              static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle()));
    RECT client{};
    Wrapper().GetClientRect(&client);
    RECT list{};
    GetWindowRect(ListWindow(), &list);
    EXPECT_EQ(list.right - list.left, client.right);
    EXPECT_EQ(list.bottom - list.top, client.bottom);
}

TEST_F(ListCtrlWrapperTest, ShowsTheBarsTheListNeedsAndTheCornerOnlyWithBoth)
{
    struct Case {
        const char* name;
        int columnWidth;
        int rows;
        bool vertical;
        bool horizontal;
    };
    const Case cases[] = {
        {"fits", 60, 3, false, false},
        {"rows only", 60, 60, true, false},
        {"columns only", 400, 3, false, true},
        {"both", 400, 60, true, true},
    };
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrappedList list;
        ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                  kListRect, m_parent.get(), kListId));
        list.InsertColumn(0, L"Column", LVCFMT_LEFT, c.columnWidth);
        for (int row = 0; row < c.rows; ++row)
            list.InsertItem(row, L"Row");
        list.m_wrapper.Attach();
        list.m_wrapper.SyncScrollBars();
        CListCtrlWrapper& wrapper = list.m_wrapper;

        EXPECT_EQ(Visible(wrapper.GetVerticalBar()), c.vertical);
        EXPECT_EQ(Visible(wrapper.GetHorizontalBar()), c.horizontal);
        EXPECT_EQ(Visible(wrapper.GetCornerBox()), c.vertical && c.horizontal);

        RECT client{};
        wrapper.GetClientRect(&client);
        const RECT expectedList{0, 0, client.right - (c.vertical ? barWidth : 0),
                                client.bottom - (c.horizontal ? barHeight : 0)};
        RECT listRect{};
        GetWindowRect(list.GetSafeHwnd(), &listRect);
        MapWindowPoints(nullptr, wrapper.GetSafeHwnd(), reinterpret_cast<POINT*>(&listRect), 2);
        EXPECT_EQ(SidesOf(listRect), SidesOf(expectedList));
        auto inWrapper = [&](CWnd& window) {
            RECT rect{};
            GetWindowRect(window.GetSafeHwnd(), &rect);
            MapWindowPoints(nullptr, wrapper.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
            return SidesOf(rect);
        };
        if (c.vertical) {
            EXPECT_EQ(inWrapper(wrapper.GetVerticalBar()),
                      (Sides{client.right - barWidth, 0, client.right, expectedList.bottom}));
        }
        if (c.horizontal) {
            EXPECT_EQ(inWrapper(wrapper.GetHorizontalBar()),
                      (Sides{0, client.bottom - barHeight, expectedList.right, client.bottom}));
        }
        if (c.vertical && c.horizontal) {
            EXPECT_EQ(inWrapper(wrapper.GetCornerBox()),
                      (Sides{expectedList.right, expectedList.bottom, client.right, client.bottom}));
        }
        // The bars show the list's own scroll state.
        if (c.vertical) {
            SCROLLINFO listInfo{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
            ASSERT_TRUE(::GetScrollInfo(list.GetSafeHwnd(), SB_VERT, &listInfo));
            const SCROLLINFO barInfo = BarScroll(wrapper.GetVerticalBar());
            EXPECT_EQ(barInfo.nMax, listInfo.nMax);
            EXPECT_EQ(barInfo.nPage, listInfo.nPage);
        }
        list.DestroyWindow();
        wrapper.DestroyWindow();
    }
}

TEST_F(ListCtrlWrapperTest, WritesABarOnlyWhenTheListsRecordDiffers)
{
    CreateList(1, 60, 60);
    Wrap();
    Wrapper().SyncScrollBars();
    BarWriteSpy::Install(Wrapper().GetVerticalBar().GetSafeHwnd());

    Wrapper().SyncScrollBars();
    ::SendMessageW(WrapperWindow(), WM_TIMER, CListCtrlWrapper::kSyncTimer, 0);
    EXPECT_EQ(BarWriteSpy::writes, 0);

    // A scroll no message reports reaches the bar at the next tick, once.
    ASSERT_TRUE(m_list.DefWindowProc(LVM_SCROLL, 0, 5 * 40) != 0);
    ASSERT_GT(m_list.GetTopIndex(), 0);
    ::SendMessageW(WrapperWindow(), WM_TIMER, CListCtrlWrapper::kSyncTimer, 0);
    EXPECT_EQ(BarWriteSpy::writes, 1);
    EXPECT_EQ(BarScroll(Wrapper().GetVerticalBar()).nPos, m_list.GetTopIndex());
    Wrapper().SyncScrollBars();
    EXPECT_EQ(BarWriteSpy::writes, 1);
}

TEST_F(ListCtrlWrapperTest, ScrollsTheListByTheCodesOfItsBars)
{
    CreateList(1, 900, 100);
    Wrap();
    Wrapper().SyncScrollBars();
    const int page = static_cast<int>(ListScroll(SB_VERT).nPage);
    ASSERT_GT(page, 2);
    const int lastTop = 100 - page;
    const int widthPage = static_cast<int>(ListScroll(SB_HORZ).nPage);
    const int lastX = 900 - widthPage;

    struct Case {
        const char* name;
        bool horizontal;
        UINT code;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"line down", false, SB_LINEDOWN, 0, 1},
        {"line up", false, SB_LINEUP, 5, 4},
        {"page down", false, SB_PAGEDOWN, 0, page - 1},
        {"page up", false, SB_PAGEUP, 20, 20 - page + 1},
        {"top", false, SB_TOP, 20, 0},
        {"bottom", false, SB_BOTTOM, 0, lastTop},
        {"end scroll", false, SB_ENDSCROLL, 7, 7},
        {"right arrow", true, SB_LINERIGHT, 0, 10},
        {"left arrow", true, SB_LINELEFT, 30, 20},
        {"right page", true, SB_PAGERIGHT, 0, widthPage - 1},
        {"left end", true, SB_LEFT, 30, 0},
        {"right end", true, SB_RIGHT, 0, lastX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int bar = c.horizontal ? SB_HORZ : SB_VERT;
        ScrollListTo(c.horizontal, c.start);
        ASSERT_EQ(ListScroll(bar).nPos, c.start);
        Wrapper().SyncScrollBars();
        ScrollBy(c.horizontal ? Wrapper().GetHorizontalBar() : Wrapper().GetVerticalBar(), c.code, c.horizontal);
        EXPECT_EQ(ListScroll(bar).nPos, c.expected);
        EXPECT_EQ(BarScroll(c.horizontal ? Wrapper().GetHorizontalBar() : Wrapper().GetVerticalBar()).nPos, c.expected);
        EXPECT_EQ(::GetFocus(), ListWindow());
    }
}

// The horizontal page is the list's client width, so an arrow of the bar scrolls ten pixels at
// any width: the share of the page taken back to pixels must not lose one on the way.
TEST_F(ListCtrlWrapperTest, HorizontalArrowsScrollTenPixelsAtEveryWidth)
{
    struct Case {
        UINT code;
        int start;
        int expected;
    };
    const Case cases[] = {{SB_LINERIGHT, 0, 10}, {SB_LINELEFT, 40, 30}};
    // Ten of 77, 154 or 303 as a share, multiplied back in binary floating point, falls just
    // short of ten; 296 does not.
    for (const int clientWidth : {77, 154, 303, 296}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "client " << clientWidth << ", code " << c.code);
            WrappedList list;
            const int edges = 2 * GetSystemMetrics(SM_CXEDGE);
            ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                      RECT{30, 20, 30 + clientWidth + edges, 220}, m_parent.get(), kListId));
            list.InsertColumn(0, L"Column", LVCFMT_LEFT, 900);
            list.InsertItem(0, L"Row");
            list.m_wrapper.Attach();
            CListCtrlWrapper& wrapper = list.m_wrapper;
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
            ASSERT_TRUE(::GetScrollInfo(list.GetSafeHwnd(), SB_HORZ, &info));
            ASSERT_EQ(static_cast<int>(info.nPage), clientWidth);
            list.DefWindowProc(LVM_SCROLL, static_cast<WPARAM>(c.start), 0);
            ::SendMessageW(wrapper.GetSafeHwnd(), WM_HSCROLL, c.code,
                           reinterpret_cast<LPARAM>(wrapper.GetHorizontalBar().GetSafeHwnd()));
            ASSERT_TRUE(::GetScrollInfo(list.GetSafeHwnd(), SB_HORZ, &info));
            EXPECT_EQ(info.nPos, c.expected);
            list.DestroyWindow();
            wrapper.DestroyWindow();
        }
    }
}

TEST_F(ListCtrlWrapperTest, DraggingTheVerticalThumbScrollsByWholeRows)
{
    CreateList(1, 60, 100);
    Wrap();
    Wrapper().SyncScrollBars();
    CScrollBarEx& bar = Wrapper().GetVerticalBar();
    ASSERT_TRUE(Visible(bar));
    RECT client{};
    bar.GetClientRect(&client);
    const CRect thumb = bar.GetThumbRect(client, false);
    ASSERT_FALSE(thumb.IsRectEmpty());

    POINT press{thumb.CenterPoint().x, thumb.CenterPoint().y};
    bar.ClientToScreen(&press);
    uitest::DeliverMouse(platform::InputKind::ButtonDown, press, 100);
    qvtest::DrainQueue();
    uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{press.x, press.y + 37}, 110);
    qvtest::DrainQueue();
    const int trackedTop = m_list.GetTopIndex();
    uitest::DeliverMouse(platform::InputKind::ButtonUp, POINT{press.x, press.y + 37}, 120);
    qvtest::DrainQueue();

    EXPECT_GT(trackedTop, 0);
    EXPECT_EQ(m_list.GetTopIndex(), trackedTop);
    EXPECT_EQ(BarScroll(bar).nPos, m_list.GetTopIndex());
    // Whole rows: the top row starts right below the header.
    RECT top{};
    ASSERT_TRUE(m_list.GetItemRect(m_list.GetTopIndex(), &top, LVIR_BOUNDS));
    RECT header{};
    GetWindowRect(m_list.GetHeaderCtrl()->GetSafeHwnd(), &header);
    EXPECT_EQ(top.top, header.bottom - header.top);
}

TEST_F(ListCtrlWrapperTest, APageOfNothingScrollsNothing)
{
    CreateList(1, 900, 3);
    Wrap();
    ASSERT_TRUE(m_list.DefWindowProc(LVM_SCROLL, 50, 0) != 0);
    // A list too small to show a column's width reports an empty page.
    SCROLLINFO empty{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    ::SetScrollInfo(ListWindow(), SB_HORZ, &empty, FALSE);
    ASSERT_EQ(ListScroll(SB_HORZ).nPage, 0u);
    const int before = ListScroll(SB_HORZ).nPos;
    m_list.scrollRequests = 0;

    for (const UINT code : {SB_LINELEFT, SB_LINERIGHT, SB_PAGERIGHT, SB_LEFT}) {
        SCOPED_TRACE(code);
        ScrollBy(Wrapper().GetHorizontalBar(), code, true);
        EXPECT_EQ(m_list.scrollRequests, 0);
        EXPECT_EQ(ListScroll(SB_HORZ).nPos, before);
    }
    // The bars still follow the list.
    EXPECT_EQ(BarScroll(Wrapper().GetHorizontalBar()).nPage, 0u);
}

TEST_F(ListCtrlWrapperTest, EnsureVisibleKeepsTheItemAboveTheHorizontalBar)
{
    CreateList(1, 900, 100);
    Wrap();
    Wrapper().SyncScrollBars();
    ASSERT_TRUE(Visible(Wrapper().GetHorizontalBar()));
    RECT client{};
    Wrapper().GetClientRect(&client);
    const int visibleBottom = client.bottom - GetSystemMetrics(SM_CYHSCROLL);

    for (const int item : {30, 99, 12}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(m_list.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE), TRUE);
        RECT bounds{};
        ASSERT_TRUE(m_list.GetItemRect(item, &bounds, LVIR_BOUNDS));
        MapWindowPoints(ListWindow(), WrapperWindow(), reinterpret_cast<POINT*>(&bounds), 2);
        EXPECT_LE(bounds.bottom, visibleBottom);
        EXPECT_GE(bounds.top, 0);
        EXPECT_EQ(BarScroll(Wrapper().GetVerticalBar()).nPos, m_list.GetTopIndex());
    }
}

// When the list reaches under the skinned horizontal bar (as it does between its own measuring
// and the layout), it takes a row lying under the bar for one in view; the wrapper lifts it out.
TEST_F(ListCtrlWrapperTest, EnsureVisibleLiftsARowTheListTakesForVisibleFromUnderTheBar)
{
    CreateList(1, 900, 100);
    Wrap();
    Wrapper().SyncScrollBars();
    ASSERT_TRUE(Visible(Wrapper().GetHorizontalBar()));
    RECT client{};
    Wrapper().GetClientRect(&client);
    const int visibleBottom = client.bottom - GetSystemMetrics(SM_CYHSCROLL);
    ::SetWindowPos(ListWindow(), nullptr, 0, 0, client.right - GetSystemMetrics(SM_CXVSCROLL), client.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    auto boundsInWrapper = [&](int item) {
        RECT bounds{};
        EXPECT_TRUE(m_list.GetItemRect(item, &bounds, LVIR_BOUNDS));
        MapWindowPoints(ListWindow(), WrapperWindow(), reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    };
    // The first row of the list's whole client that ends under the bar.
    int item = 0;
    while (item < 100 && boundsInWrapper(item).bottom <= visibleBottom)
        ++item;
    ASSERT_LT(item, 100);
    ASSERT_LE(boundsInWrapper(item).bottom, client.bottom);

    EXPECT_EQ(m_list.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE), TRUE);
    const RECT bounds = boundsInWrapper(item);
    EXPECT_LE(bounds.bottom, visibleBottom);
    EXPECT_GE(bounds.top, 0);
    EXPECT_EQ(BarScroll(Wrapper().GetVerticalBar()).nPos, m_list.GetTopIndex());

    // With partial visibility allowed the row may stay where it is.
    m_list.DefWindowProc(LVM_SCROLL, 0, -10000);
    ASSERT_EQ(m_list.GetTopIndex(), 0);
    EXPECT_EQ(m_list.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), TRUE), TRUE);
    EXPECT_EQ(m_list.GetTopIndex(), 0);
}

TEST_F(ListCtrlWrapperTest, ForwardsCommandsPrivateMessagesAndNotifications)
{
    CreateList(1, 60, 3);
    Wrap();

    struct Case {
        UINT message;
        bool forwarded;
    };
    const Case cases[] = {{WM_USER, false}, {WM_USER + 1, true}, {WM_USER + 45, true}, {WM_USER + 46, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message - WM_USER);
        m_recorder->privateMessages.clear();
        const LRESULT answer = ::SendMessageW(WrapperWindow(), c.message, 1, 2);
        EXPECT_EQ(m_recorder->privateMessages.size(), c.forwarded ? 1u : 0u);
        EXPECT_EQ(answer, c.forwarded ? RecordingParent::kAnswer : 0);
    }

    m_recorder->commands.clear();
    const HWND sender = ListWindow();
    ::SendMessageW(WrapperWindow(), WM_COMMAND, MAKELONG(kListId, 9), reinterpret_cast<LPARAM>(sender));
    ASSERT_EQ(m_recorder->commands.size(), 1u);
    EXPECT_EQ(m_recorder->commands[0].id, kListId);
    EXPECT_EQ(m_recorder->commands[0].code, 9);
    EXPECT_EQ(m_recorder->commands[0].from, sender);

    // A real notification of the list: the wrapper's id, the list's own record.
    m_recorder->notifications.clear();
    m_list.reflectedChanges = 0;
    m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    int changes = 0;
    for (const Notification& n : m_recorder->notifications) {
        if (n.code != LVN_ITEMCHANGED)
            continue;
        ++changes;
        EXPECT_EQ(n.wParam, static_cast<WPARAM>(-1));
        EXPECT_EQ(n.from, ListWindow());
        EXPECT_EQ(n.id, static_cast<UINT_PTR>(kListId));
    }
    EXPECT_GT(changes, 0);
    // Each reached the list's own entry once, which let it go on.
    EXPECT_EQ(m_list.reflectedChanges, changes);

    // The parent offers each to the list's own entries once; the answer of the one that keeps
    // it comes back through the wrapper.
    NMHDR rightClick{ListWindow(), kListId, static_cast<UINT>(NM_RCLICK)};
    m_recorder->notifications.clear();
    EXPECT_EQ(::SendMessageW(WrapperWindow(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&rightClick)),
              WrappedList::kRightClickAnswer);
    EXPECT_EQ(m_list.reflectedRightClicks, 1);
    EXPECT_EQ(m_recorder->notifications.size(), 1u);

    NMHDR record{ListWindow(), kListId, NM_CLICK};
    m_recorder->notifications.clear();
    ::SendMessageW(WrapperWindow(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&record));
    ASSERT_EQ(m_recorder->notifications.size(), 1u);
    EXPECT_EQ(m_recorder->notifications[0].record, &record);
}

TEST_F(ListCtrlWrapperTest, PassesTheListHeadersNotificationsOnAndTheParentsAnswerBack)
{
    CreateList(2, 60, 3);
    Wrap();
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(ListWindow(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    // The divider right of column 0 dragged 20 pixels to the right by the mouse.
    const auto dragDivider = [header] { uitest::DragDivider(header, 0, 20, 100); };

    m_recorder->notifications.clear();
    dragDivider();
    EXPECT_EQ(m_list.GetColumnWidth(0), 80);
    std::vector<UINT> heard;
    for (const Notification& n : m_recorder->notifications) {
        if (n.from != header)
            continue;
        heard.push_back(n.code);
        EXPECT_EQ(n.wParam, static_cast<WPARAM>(::GetDlgCtrlID(WrapperWindow())));
    }
    for (const UINT code : {HDN_BEGINTRACKW, HDN_ENDTRACKW}) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_NE(std::find(heard.begin(), heard.end(), code), heard.end()) << "heard in the header's own name";
    }

    // The parent's no reaches the header through the wrapper and the list.
    m_recorder->refuseTracking = true;
    dragDivider();
    EXPECT_EQ(m_list.GetColumnWidth(0), 80);
}

TEST_F(ListCtrlWrapperTest, InsertedRowsBringTheVerticalBar)
{
    CreateList(1, 60, 2);
    Wrap();
    ASSERT_FALSE(Visible(Wrapper().GetVerticalBar()));
    for (int row = 0; row < 60; ++row)
        m_list.InsertItem(row, L"Row");
    ::SendMessageW(WrapperWindow(), WM_TIMER, CListCtrlWrapper::kSyncTimer, 0);
    EXPECT_TRUE(Visible(Wrapper().GetVerticalBar()));
    EXPECT_FALSE(Visible(Wrapper().GetCornerBox()));
}

// The list's notification of an inserted row passes through the wrapper, which lays out then:
// rows inserted past the list's height bring the bar before any tick. (The list tells of a row
// before it measures its bars again, so each layout sees the rows but the last.)
TEST_F(ListCtrlWrapperTest, RowsInsertedBringTheVerticalBarBeforeAnyTick)
{
    CreateList(1, 60, 2);
    Wrap();
    ASSERT_FALSE(Visible(Wrapper().GetVerticalBar()));
    for (int row = 2; row < 60; ++row)
        m_list.InsertItem(row, L"Row");
    EXPECT_TRUE(Visible(Wrapper().GetVerticalBar()));
    EXPECT_FALSE(Visible(Wrapper().GetCornerBox()));
}

// A column widened past the list's width tells the wrapper nothing; the next tick while the
// wrapper is shown, or a WM_SIZING, brings the horizontal bar.
TEST_F(ListCtrlWrapperTest, AWiderColumnBringsTheHorizontalBarAtTheNextTickOrSizing)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"tick", WM_TIMER, CListCtrlWrapper::kSyncTimer},
        // The bottom-right corner dragged.
        {"sizing", WM_SIZING, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrappedList list;
        ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                  kListRect, m_parent.get(), kListId));
        list.InsertColumn(0, L"Column", LVCFMT_LEFT, 60);
        list.InsertItem(0, L"Row");
        list.m_wrapper.Attach();
        CListCtrlWrapper& wrapper = list.m_wrapper;
        ASSERT_FALSE(Visible(wrapper.GetHorizontalBar()));

        list.DefWindowProc(LVM_SETCOLUMNWIDTH, 0, 900);
        ASSERT_NE(list.GetStyle() & WS_HSCROLL, 0u);
        ASSERT_FALSE(Visible(wrapper.GetHorizontalBar()));
        RECT sizing{};
        GetWindowRect(wrapper.GetSafeHwnd(), &sizing);
        const LPARAM lParam = c.message == WM_SIZING ? reinterpret_cast<LPARAM>(&sizing) : 0;
        if (c.message == WM_TIMER) {
            // A hidden wrapper waits for its next tick after it is shown.
            wrapper.ShowWindow(SW_HIDE);
            ::SendMessageW(wrapper.GetSafeHwnd(), c.message, c.wParam, lParam);
            EXPECT_EQ(wrapper.GetHorizontalBar().GetStyle() & WS_VISIBLE, 0u);
            wrapper.ShowWindow(SW_SHOWNA);
        }
        ::SendMessageW(wrapper.GetSafeHwnd(), c.message, c.wParam, lParam);
        EXPECT_TRUE(Visible(wrapper.GetHorizontalBar()));
        EXPECT_EQ(BarScroll(wrapper.GetHorizontalBar()).nMax, 899);
        list.DestroyWindow();
        wrapper.DestroyWindow();
    }
}

TEST_F(ListCtrlWrapperTest, DrawsItsBorderInTheLooksColours)
{
    struct Case {
        const char* name;
        bool disabled;
        COLORREF frame;
        COLORREF inner;
    };
    // The plain parent is no surface of the look's own, so a disabled list keeps the window
    // colour inside its frame.
    const Case cases[] = {
        {"normal", false, uitest::kListFrame, GetSysColor(COLOR_WINDOW)},
        {"disabled", true, uitest::kListFrame, GetSysColor(COLOR_WINDOW)},
    };
    CreateList(1, 60, 3);
    Wrap();
    const RECT outer = InParent(WrapperWindow());
    const int thickness = GetSystemMetrics(SM_CXEDGE);
    ASSERT_GE(thickness, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.EnableWindow(c.disabled ? FALSE : TRUE);
        ::RedrawWindow(WrapperWindow(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        const HWND top = m_parent->GetSafeHwnd();
        EXPECT_EQ(uitest::ClientPixel(top, top, POINT{outer.left, outer.top}), c.frame);
        EXPECT_EQ(uitest::ClientPixel(top, top, POINT{outer.right - 1, outer.bottom - 1}), c.frame);
        EXPECT_EQ(uitest::ClientPixel(top, top, POINT{outer.left + 1, outer.top + 5}), c.inner);
        EXPECT_EQ(uitest::ClientPixel(top, top, POINT{outer.right - thickness, outer.bottom - 6}), c.inner);
    }
}

TEST_F(ListCtrlWrapperTest, CornerBoxShowsTheWindowBackgroundAndPassesTheFocus)
{
    CreateList(1, 900, 60);
    Wrap();
    Wrapper().SyncScrollBars();
    CWnd& corner = Wrapper().GetCornerBox();
    ASSERT_TRUE(Visible(corner));
    Save("ListCtrlWrapper.png");
    ::RedrawWindow(corner.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT box{};
    corner.GetClientRect(&box);
    for (const POINT point : {POINT{0, 0}, POINT{box.right - 1, box.bottom - 1}})
        EXPECT_EQ(Pixel(corner.GetSafeHwnd(), point), GetSysColor(COLOR_WINDOW));
    // Through the wrapper, which hands it on to its list.
    corner.SetFocus();
    EXPECT_EQ(::GetFocus(), ListWindow());
}

TEST_F(ListCtrlWrapperTest, FollowsItsSizeAndRepaintsNothingWhenNothingChanged)
{
    CreateList(1, 60, 8);
    Wrap();
    Wrapper().SyncScrollBars();
    ASSERT_FALSE(Visible(Wrapper().GetVerticalBar()));

    // Made shorter than its rows, the wrapper brings its vertical bar at its WM_SIZE.
    ::SetWindowPos(WrapperWindow(), nullptr, 0, 0, 300, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(Visible(Wrapper().GetVerticalBar()));
    RECT client{};
    Wrapper().GetClientRect(&client);
    RECT list{};
    GetWindowRect(ListWindow(), &list);
    EXPECT_EQ(list.right - list.left, client.right - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(list.bottom - list.top, client.bottom);

    Paint();
    RECT update{};
    ASSERT_FALSE(GetUpdateRect(WrapperWindow(), &update, FALSE));
    Wrapper().RecalcLayout();
    Wrapper().SyncScrollBars();
    EXPECT_FALSE(GetUpdateRect(WrapperWindow(), &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(ListWindow(), &update, FALSE));
}

// A list on a page not shown yet (its dialog hidden, or another tab's) goes through the same
// layout as a shown one: what decides is whether the bars are placed, not whether they can be
// seen, so repeated layouts and synchronisations there write and repaint nothing either.
TEST_F(ListCtrlWrapperTest, LaysOutOnceWhileItsParentIsHidden)
{
    m_parent->ShowWindow(SW_HIDE);
    CreateList(1, 900, 60);
    Wrap();
    ASSERT_NE(Wrapper().GetVerticalBar().GetStyle() & WS_VISIBLE, 0u);
    ASSERT_NE(Wrapper().GetHorizontalBar().GetStyle() & WS_VISIBLE, 0u);
    ValidateRect(WrapperWindow(), nullptr);
    ValidateRect(ListWindow(), nullptr);
    BarWriteSpy::Install(Wrapper().GetVerticalBar().GetSafeHwnd());

    for (int round = 0; round < 3; ++round) {
        Wrapper().RecalcLayout();
        Wrapper().SyncScrollBars();
    }
    EXPECT_EQ(BarWriteSpy::writes, 0);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(WrapperWindow(), &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(ListWindow(), &update, FALSE));
}

TEST_F(ListCtrlWrapperTest, TakesItsListAndBarsWithIt)
{
    CreateList(1, 900, 60);
    Wrap();
    const HWND bar = Wrapper().GetVerticalBar().GetSafeHwnd();
    ASSERT_TRUE(Wrapper().DestroyWindow());
    EXPECT_EQ(m_list.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(Wrapper().GetCornerBox().GetSafeHwnd(), nullptr);
    // Nothing is left to lay out or synchronise.
    Wrapper().RecalcLayout();
    Wrapper().SyncScrollBars();
    EXPECT_EQ(Wrapper().EnsureVisible(0, FALSE), FALSE);
}

// The wrapper's border probed at its outer line and at its inner ring (window coordinates).
struct BorderProbe {
    COLORREF frame;
    COLORREF inner;
};
BorderProbe ProbeBorder(HWND top, HWND wrapper)
{
    ::RedrawWindow(wrapper, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT outer{};
    GetWindowRect(wrapper, &outer);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&outer), 2);
    return {uitest::ClientPixel(top, top, POINT{outer.left, outer.top + 5}),
            uitest::ClientPixel(top, top, POINT{outer.left + 1, outer.top + 5})};
}

TEST_F(ListCtrlWrapperTest, ADisabledListOnAFrameRingsItsBorderInTheSurfaceColour)
{
    auto* frame = new CFrameWndEx; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 400, 300}));
    const HWND top = frame->GetSafeHwnd();
    ASSERT_TRUE(m_list.CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                RECT{20, 20, 220, 160}, frame, kListId));
    Wrap();
    const COLORREF surface = GetGlobalData().clrBarFace;
    ASSERT_NE(surface, GetSysColor(COLOR_WINDOW));

    BorderProbe enabled = ProbeBorder(top, WrapperWindow());
    EXPECT_EQ(enabled.frame, uitest::kListFrame);
    EXPECT_EQ(enabled.inner, GetSysColor(COLOR_WINDOW));
    m_list.EnableWindow(FALSE);
    BorderProbe disabled = ProbeBorder(top, WrapperWindow());
    EXPECT_EQ(disabled.frame, uitest::kListFrame);
    EXPECT_EQ(disabled.inner, surface);
    frame->DestroyWindow();
}

HWND g_darkParent = nullptr;

// While it lives, the dark theme is in use and `parent` counts as one of the program's frames, so
// that what lies inside it has the dark look.
class DarkLookScope {
public:
    explicit DarkLookScope(HWND parent)
    {
        RegisterThemeInstaller(&m_theme);
        g_darkParent = parent;
        uitest::Neighbours().isGenericFrame = [](CWnd* window) {
            return window != nullptr && window->GetSafeHwnd() == g_darkParent;
        };
    }
    ~DarkLookScope()
    {
        uitest::Neighbours().isGenericFrame = nullptr;
        RegisterThemeInstaller(nullptr);
        g_darkParent = nullptr;
    }
    DarkLookScope(const DarkLookScope&) = delete;
    DarkLookScope& operator=(const DarkLookScope&) = delete;

private:
    uitest::DarkThemeStandIn m_theme;
};

TEST_F(ListCtrlWrapperTest, TheDarkLookTakesTheBarColours)
{
    const DarkLookScope dark(m_parent->GetSafeHwnd());
    CreateList(1, 900, 60);
    Wrap();
    Wrapper().SyncScrollBars();
    const CGlobalData& global = GetGlobalData();
    ASSERT_NE(global.clrWindowFrame, uitest::kListFrame);
    ASSERT_NE(global.clrBarFace, GetSysColor(COLOR_WINDOW));

    const BorderProbe border = ProbeBorder(m_parent->GetSafeHwnd(), WrapperWindow());
    EXPECT_EQ(border.frame, global.clrWindowFrame);
    EXPECT_EQ(border.inner, global.clrBarFace);
    CWnd& corner = Wrapper().GetCornerBox();
    ASSERT_TRUE(Visible(corner));
    ::RedrawWindow(corner.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(Pixel(corner.GetSafeHwnd(), POINT{1, 1}), global.clrBarFace);
}

}
