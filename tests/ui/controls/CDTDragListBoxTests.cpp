// The drag list box: dragging items within a list and into a second one with injected input, the
// owner's callbacks, the insertion mark's pixels, the floating window on the composed screen and
// the wrapper's bars.
#include "ui/controls/CDTDragListBox.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputRecord.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyleBits.h"
#include "settings/CachedGetters.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/CDragItemWnd.h"
#include "ui/controls/CDragListBoxWrapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

constexpr UINT kFirstId = 61;
constexpr UINT kSecondId = 62;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

// The owner of both lists: it records each drag begin and may act on it.
class DragOwner : public skintest::ColourParent {
public:
    DragOwner() : ColourParent(RGB(255, 255, 255)) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CDTDragListBox::kBeginDragMessage && wParam != 0) {
            const auto& info = *reinterpret_cast<const CDTDragListBox::BeginDragInfo*>(wParam);
            begins.push_back(info);
            if (onBeginDrag)
                onBeginDrag(info);
            return 0;
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }

    std::vector<CDTDragListBox::BeginDragInfo> begins;
    std::function<void(const CDTDragListBox::BeginDragInfo&)> onBeginDrag;
};

class DragListTest : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_owner = ReplaceParent(std::make_unique<DragOwner>());
        ASSERT_NE(m_owner, nullptr);
        ASSERT_TRUE(m_first.CreateEx(WS_EX_CLIENTEDGE, L"ListBox", L"", kListStyle, CRect(10, 10, 150, 200),
                                     m_parent.get(), kFirstId));
        ASSERT_TRUE(m_second.CreateEx(WS_EX_CLIENTEDGE, L"ListBox", L"", kListStyle, CRect(200, 10, 340, 200),
                                      m_parent.get(), kSecondId));
        Refill();
    }
    void TearDown() override
    {
        platform::ResetInputState();
        SkinnedControlTest::TearDown();
    }

    // "Item 0" to "Item 4" (data 100 to 104) in the first list, "Other 0" and "Other 1" (data
    // 200, 201) in the second, nothing selected, no drag flags.
    void Refill()
    {
        m_first.ResetContent();
        m_second.ResetContent();
        for (int i = 0; i < 5; ++i)
            m_first.SetItemData(m_first.AddString((L"Item " + std::to_wstring(i)).c_str()), 100 + i);
        for (int i = 0; i < 2; ++i)
            m_second.SetItemData(m_second.AddString((L"Other " + std::to_wstring(i)).c_str()), 200 + i);
        m_first.SetChangedByDrag(0);
        m_second.SetChangedByDrag(0);
        m_owner->begins.clear();
        m_owner->commands.clear();
        m_owner->onBeginDrag = nullptr;
        m_first.GetWrapper().SyncScrollBars();
        m_second.GetWrapper().SyncScrollBars();
        qvtest::DrainQueue();
    }

    static Texts TextsOf(const CDTDragListBox& list)
    {
        Texts texts;
        for (int i = 0; i < list.GetCount(); ++i) {
            std::wstring text;
            list.GetText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    static POINT Screen(const CWnd& window, POINT client)
    {
        ::ClientToScreen(window.GetSafeHwnd(), &client);
        return client;
    }
    static POINT ItemCentre(const CDTDragListBox& list, int item)
    {
        RECT rect{};
        EXPECT_NE(list.GetItemRect(item, &rect), LB_ERR);
        return Screen(list, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    // A point in the empty space below the last item.
    static POINT BelowItems(const CDTDragListBox& list)
    {
        RECT rect{};
        EXPECT_NE(list.GetItemRect(list.GetCount() - 1, &rect), LB_ERR);
        return Screen(list, POINT{(rect.left + rect.right) / 2, rect.bottom + 20});
    }
    // Each record a second after the one before, so that no two presses make a double click.
    void Mouse(platform::InputKind kind, POINT screen)
    {
        m_time += 1000;
        uitest::DeliverMouse(kind, screen, m_time);
        qvtest::DrainQueue();
    }
    static POINT Offset(POINT point, int dx, int dy) { return POINT{point.x + dx, point.y + dy}; }
    static int DeadZone() { return std::max(Settings::GetMouseButtonDeadZonePx(), 0); }

    // Presses item `item` of the first list and moves past the dead zone: the drag runs after.
    void StartDrag(int item)
    {
        const POINT pressed = ItemCentre(m_first, item);
        Mouse(platform::InputKind::ButtonDown, pressed);
        Mouse(platform::InputKind::MouseMove, Offset(pressed, DeadZone() + 3, 0));
    }

    DragOwner* m_owner = nullptr;
    DWORD m_time = 100;
    CDTDragListBox m_first;
    CDTDragListBox m_second;
};

TEST_F(DragListTest, GesturesAndDrops)
{
    enum class Gesture { WithinDeadZone, LeaveBeforeDeadZone, Drag };
    enum class Target { None, OwnItem, OwnNextItem, BelowOwnItems, BelowOtherItems };
    struct Case {
        const char* name;
        int item;
        Gesture gesture;
        Target target;
        bool ownerTakesDrop;
        Texts first;
        Texts second;
        int firstSelection;
        int secondSelection;
    };
    const Texts firstAsFilled{L"Item 0", L"Item 1", L"Item 2", L"Item 3", L"Item 4"};
    const Texts secondAsFilled{L"Other 0", L"Other 1"};
    const Case cases[] = {
        {"a move within the dead zone only selects", 1, Gesture::WithinDeadZone, Target::None, false, firstAsFilled,
         secondAsFilled, 1, -1},
        {"leaving the list first prevents the drag", 1, Gesture::LeaveBeforeDeadZone, Target::None, false,
         firstAsFilled, secondAsFilled, -2, -1},
        {"a drop below the items moves the item to the end",
         1,
         Gesture::Drag,
         Target::BelowOwnItems,
         false,
         {L"Item 0", L"Item 2", L"Item 3", L"Item 4", L"Item 1"},
         secondAsFilled,
         4,
         -1},
        {"a drop on its own place keeps the order", 1, Gesture::Drag, Target::OwnItem, false, firstAsFilled,
         secondAsFilled, 1, -1},
        {"a drop on the next place keeps the order", 1, Gesture::Drag, Target::OwnNextItem, false, firstAsFilled,
         secondAsFilled, 2, -1},
        {"a drop below a second list's items appends it there",
         1,
         Gesture::Drag,
         Target::BelowOtherItems,
         false,
         {L"Item 0", L"Item 2", L"Item 3", L"Item 4"},
         {L"Other 0", L"Other 1", L"Item 1"},
         -1,
         2},
        {"an owner taking the drop leaves both lists alone", 1, Gesture::Drag, Target::BelowOtherItems, true,
         firstAsFilled, secondAsFilled, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refill();
        std::vector<int> droppedSources;
        if (c.ownerTakesDrop) {
            m_owner->onBeginDrag = [&droppedSources](const CDTDragListBox::BeginDragInfo& info) {
                info.floating->SetDropCallback([&droppedSources](int source, CPoint) {
                    droppedSources.push_back(source);
                    return TRUE;
                });
            };
        }
        const POINT pressed = ItemCentre(m_first, c.item);
        POINT target{};
        switch (c.target) {
        case Target::None:
            target = pressed;
            break;
        case Target::OwnItem:
            target = ItemCentre(m_first, c.item);
            break;
        case Target::OwnNextItem:
            target = ItemCentre(m_first, c.item + 1);
            break;
        case Target::BelowOwnItems:
            target = BelowItems(m_first);
            break;
        case Target::BelowOtherItems:
            target = BelowItems(m_second);
            break;
        }

        Mouse(platform::InputKind::ButtonDown, pressed);
        switch (c.gesture) {
        case Gesture::WithinDeadZone:
            Mouse(platform::InputKind::MouseMove, Offset(pressed, DeadZone(), DeadZone()));
            EXPECT_EQ(m_first.GetDragItemWnd(), nullptr);
            break;
        case Gesture::LeaveBeforeDeadZone: {
            RECT wrapper{};
            ::GetWindowRect(m_first.GetWrapper().GetSafeHwnd(), &wrapper);
            Mouse(platform::InputKind::MouseMove, POINT{wrapper.left - 4, pressed.y});
            Mouse(platform::InputKind::MouseMove, Offset(pressed, DeadZone() + 3, 0));
            EXPECT_EQ(m_first.GetDragItemWnd(), nullptr);
            break;
        }
        case Gesture::Drag:
            Mouse(platform::InputKind::MouseMove, Offset(pressed, DeadZone() + 3, 0));
            ASSERT_NE(m_first.GetDragItemWnd(), nullptr);
            EXPECT_EQ(m_first.GetDragItemWnd()->GetText(), L"Item 1");
            ASSERT_EQ(m_owner->begins.size(), 1U);
            EXPECT_EQ(m_owner->begins[0].itemData, 101U);
            EXPECT_EQ(m_owner->begins[0].list, &m_first);
            EXPECT_EQ(m_owner->begins[0].floating, m_first.GetDragItemWnd());
            Mouse(platform::InputKind::MouseMove, target);
            break;
        }
        Mouse(platform::InputKind::ButtonUp, target);

        if (c.gesture != Gesture::Drag) {
            EXPECT_TRUE(m_owner->begins.empty());
        }
        EXPECT_EQ(m_first.GetDragItemWnd(), nullptr);
        EXPECT_EQ(m_first.GetInsertionIndex(), -1);
        EXPECT_EQ(m_second.GetInsertionIndex(), -1);
        EXPECT_EQ(TextsOf(m_first), c.first);
        EXPECT_EQ(TextsOf(m_second), c.second);
        if (c.firstSelection != -2) {
            EXPECT_EQ(m_first.GetCurSel(), c.firstSelection);
        }
        EXPECT_EQ(m_second.GetCurSel(), c.secondSelection);
        // Item data goes with the item.
        for (int i = 0; i < m_first.GetCount(); ++i)
            EXPECT_EQ(m_first.GetItemData(i), 100U + static_cast<unsigned>(c.first[i].back() - L'0'));

        // The selection changes the second list's owner heard of.
        std::vector<skintest::Command> heardFromSecond;
        for (const skintest::Command& command : m_owner->commands)
            if (command.from == m_second.GetSafeHwnd() && command.code == LBN_SELCHANGE)
                heardFromSecond.push_back(command);
        if (c.target == Target::BelowOtherItems && !c.ownerTakesDrop) {
            EXPECT_EQ(m_second.GetItemData(2), 101U);
            EXPECT_EQ(::GetFocus(), m_second.GetSafeHwnd());
            EXPECT_EQ(m_second.GetChangedByDrag(), 1U);
            ASSERT_EQ(heardFromSecond.size(), 1U);
            EXPECT_EQ(heardFromSecond[0].id, kSecondId);
        } else {
            EXPECT_TRUE(heardFromSecond.empty());
            EXPECT_EQ(m_second.GetChangedByDrag(), 0U);
        }
        if (c.ownerTakesDrop) {
            EXPECT_EQ(droppedSources, std::vector<int>{c.item});
        }
    }
}

TEST_F(DragListTest, DragOverCallbackDecidesTheCursor)
{
    std::vector<POINT> asked;
    m_owner->onBeginDrag = [&asked](const CDTDragListBox::BeginDragInfo& info) {
        info.floating->SetDragOverCallback([&asked](UINT& cursor, CPoint screen) {
            asked.push_back(screen);
            cursor = DL_STOPCURSOR;
            return TRUE;
        });
    };
    StartDrag(2);
    ASSERT_NE(m_first.GetDragItemWnd(), nullptr);
    const POINT over = BelowItems(m_second);
    EXPECT_EQ(m_first.Dragging(CPoint(over)), DL_STOPCURSOR);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().x, over.x);
    // The callback decided: the second list shows no mark.
    EXPECT_EQ(m_second.GetInsertionIndex(), -1);
    Mouse(platform::InputKind::ButtonUp, over);
}

TEST_F(DragListTest, EscapeCancelsTheDragAndItsMarks)
{
    StartDrag(1);
    ASSERT_NE(m_first.GetDragItemWnd(), nullptr);
    Mouse(platform::InputKind::MouseMove, BelowItems(m_second));
    EXPECT_EQ(m_second.GetInsertionIndex(), 2);
    platform::InputRecord key;
    key.kind = platform::InputKind::KeyDown;
    key.virtualKey = VK_ESCAPE;
    platform::DeliverInput(key);
    qvtest::DrainQueue();
    EXPECT_EQ(m_first.GetDragItemWnd(), nullptr);
    EXPECT_EQ(m_second.GetInsertionIndex(), -1);
    EXPECT_EQ(m_first.GetInsertionIndex(), -1);
    Mouse(platform::InputKind::ButtonUp, BelowItems(m_second));
    EXPECT_EQ(m_first.GetCount(), 5);
    EXPECT_EQ(m_second.GetCount(), 2);
}

TEST_F(DragListTest, InsertionMarkPixels)
{
    const int height = m_first.GetItemHeight(0);
    ASSERT_GT(height, 6);
    RECT client{};
    m_first.GetClientRect(&client);
    const int r = client.right;
    const COLORREF black = RGB(0, 0, 0);
    struct Probe {
        int x;
        int dy; // from the mark line
        bool inked;
    };
    // Two lines over the item's width at y - 1 and y; serifs at l (y - 3 to y + 1), l + 1
    // (y - 2 to y), r - 1 (y - 3 to y + 1) and r - 2 (y - 2 to y).
    const Probe probes[] = {
        {r / 2, -1, true}, {r / 2, 0, true},   {r / 2, -2, false}, {r / 2, 1, false}, {0, -3, true},
        {0, 1, true},      {0, 2, false},      {0, -4, false},     {1, -2, true},     {1, 0, true},
        {1, -3, false},    {1, 1, false},      {r - 1, -3, true},  {r - 1, 1, true},  {r - 1, 2, false},
        {r - 2, -2, true}, {r - 2, -3, false}, {r - 2, 1, false},  {2, -2, false},    {r - 3, 1, false},
    };
    struct Mark {
        const char* name;
        int index;
        int line;
    };
    const Mark marks[] = {
        {"before an item", 2, 2 * height},
        {"after the last item", 5, 5 * height},
    };
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.name);
        m_first.DrawInsert(mark.index);
        EXPECT_EQ(m_first.GetInsertionIndex(), mark.index);
        ::UpdateWindow(m_first.GetSafeHwnd());
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << probe.x << "," << probe.dy);
            const COLORREF pixel = Pixel(m_first.GetSafeHwnd(), POINT{probe.x, mark.line + probe.dy});
            EXPECT_EQ(pixel == black, probe.inked);
        }
        m_first.DrawInsert(-1);
        ::UpdateWindow(m_first.GetSafeHwnd());
        EXPECT_NE(Pixel(m_first.GetSafeHwnd(), POINT{r / 2, mark.line}), black);
    }
}

TEST_F(DragListTest, FloatingWindowIsComposedAtTwoHundredOfTwoFiftyFive)
{
    StartDrag(1);
    CDragItemWnd* floating = m_first.GetDragItemWnd();
    ASSERT_NE(floating, nullptr);
    const HWND window = floating->GetSafeHwnd();
    EXPECT_EQ(platform::ExStyleOf(window) & 0xA8U, 0xA8U);
    EXPECT_NE(platform::ExStyleOf(window) & WS_EX_LAYERED, 0U);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, CDragItemWnd::kOpacity);
    EXPECT_EQ(flags, LWA_ALPHA);

    // Made over the item, then moved with the pointer.
    RECT item{};
    ASSERT_NE(m_first.GetItemRect(1, &item), LB_ERR);
    RECT placed{};
    ::GetWindowRect(window, &placed);
    const POINT itemCorner = Screen(m_first, POINT{item.left, item.top});
    EXPECT_EQ(placed.left, itemCorner.x);
    EXPECT_EQ(placed.top, itemCorner.y);
    Mouse(platform::InputKind::MouseMove, Offset(ItemCentre(m_first, 1), DeadZone() + 3 + 5, 7));
    ::GetWindowRect(window, &placed);
    EXPECT_EQ(placed.left, itemCorner.x + 5);
    EXPECT_EQ(placed.top, itemCorner.y + 7);

    ::UpdateWindow(window);
    Paint();
    // Right of the text the window shows only the highlight colour, blended over the list.
    const POINT probe{placed.right - 2, (placed.top + placed.bottom) / 2};
    POINT inParent = probe;
    ::ScreenToClient(m_parent->GetSafeHwnd(), &inParent);
    COLORREF below = CLR_INVALID;
    ASSERT_TRUE(m_host->ReadWindowPixel(m_parent->GetSafeHwnd(), inParent, below));
    COLORREF shown = CLR_INVALID;
    ASSERT_TRUE(m_host->ReadScreenPixel(probe, shown));
    const COLORREF highlight = GetGlobalData().clrHilite;
    const auto blend = [](int top, int bottom) { return (top * 200 + bottom * 55) / 255; };
    EXPECT_NEAR(GetRValue(shown), blend(GetRValue(highlight), GetRValue(below)), 1);
    EXPECT_NEAR(GetGValue(shown), blend(GetGValue(highlight), GetGValue(below)), 1);
    EXPECT_NEAR(GetBValue(shown), blend(GetBValue(highlight), GetBValue(below)), 1);
    Save("drag-list-floating.png");
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("drag-list-screen.png"), error)) << error;
    Mouse(platform::InputKind::ButtonUp, ItemCentre(m_first, 1));
}

TEST_F(DragListTest, SkinnedVerticalBarScrollsTheList)
{
    m_first.ResetContent();
    for (int i = 0; i < 60; ++i)
        m_first.AddString((L"Line " + std::to_wstring(i)).c_str());
    CDragListBoxWrapper& wrapper = m_first.GetWrapper();
    wrapper.SyncScrollBars();
    ASSERT_TRUE(wrapper.GetVerticalBar().IsWindowVisible());
    SCROLLINFO list{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(m_first.GetSafeHwnd(), SB_VERT, &list));
    const int page = static_cast<int>(list.nPage);
    const int lastTop = list.nMax - page + 1;
    ASSERT_GT(page, 2);
    struct Case {
        const char* name;
        WORD code;
        int from;
        int expected;
    };
    const Case cases[] = {
        {"line down", SB_LINEDOWN, 0, 1},
        {"line up", SB_LINEUP, 5, 4},
        {"page down", SB_PAGEDOWN, 0, page - 1},
        {"bottom", SB_BOTTOM, 0, lastTop},
        {"top", SB_TOP, 9, 0},
        {"end of scrolling moves nothing", SB_ENDSCROLL, 6, 6},
    };
    const HWND bar = wrapper.GetVerticalBar().GetSafeHwnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_first.SetTopIndex(c.from);
        wrapper.SyncScrollBars();
        ::SetFocus(m_second.GetSafeHwnd());
        ::SendMessageW(wrapper.GetSafeHwnd(), WM_VSCROLL, MAKELONG(c.code, 0), reinterpret_cast<LPARAM>(bar));
        EXPECT_EQ(m_first.GetTopIndex(), c.expected);
        EXPECT_EQ(wrapper.GetVerticalBar().GetScrollPos(), c.expected);
        EXPECT_EQ(::GetFocus(), m_first.GetSafeHwnd());
    }
}

TEST_F(DragListTest, WrapperBarsFollowWhatTheListNeeds)
{
    struct Case {
        const char* name;
        int items;
        int extent;
        bool vertical;
        bool horizontal;
    };
    const Case cases[] = {
        {"fits", 3, 0, false, false},
        {"tall", 60, 0, true, false},
        {"tall and wide", 60, 1000, true, true},
    };
    CDragListBoxWrapper& wrapper = m_first.GetWrapper();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_first.ResetContent();
        for (int i = 0; i < c.items; ++i)
            m_first.AddString((L"Line " + std::to_wstring(i)).c_str());
        m_first.SetHorizontalExtent(c.extent);
        wrapper.SyncScrollBars();
        wrapper.SyncScrollBars();
        RECT client{};
        wrapper.GetClientRect(&client);
        EXPECT_EQ(wrapper.GetVerticalBar().IsWindowVisible() != FALSE, c.vertical);
        EXPECT_EQ(wrapper.GetHorizontalBar().IsWindowVisible() != FALSE, c.horizontal);
        EXPECT_EQ(wrapper.GetCornerBox().IsWindowVisible() != FALSE, c.vertical && c.horizontal);
        EXPECT_EQ(::GetDlgCtrlID(wrapper.GetVerticalBar().GetSafeHwnd()), 96);
        if (c.vertical) {
            RECT bar{};
            ::GetWindowRect(wrapper.GetVerticalBar().GetSafeHwnd(), &bar);
            ::MapWindowPoints(nullptr, wrapper.GetSafeHwnd(), reinterpret_cast<POINT*>(&bar), 2);
            EXPECT_EQ(skintest::SidesOf(bar),
                      (skintest::Sides{client.right - barWidth, 0, client.right,
                                       c.horizontal ? client.bottom - barHeight : client.bottom}));
        }
        if (c.vertical && c.horizontal) {
            RECT corner{};
            ::GetWindowRect(wrapper.GetCornerBox().GetSafeHwnd(), &corner);
            ::MapWindowPoints(nullptr, wrapper.GetSafeHwnd(), reinterpret_cast<POINT*>(&corner), 2);
            EXPECT_EQ(skintest::SidesOf(corner), (skintest::Sides{client.right - barWidth, client.bottom - barHeight,
                                                                  client.right, client.bottom}));
            Paint();
            EXPECT_EQ(Pixel(wrapper.GetCornerBox().GetSafeHwnd(), POINT{2, 2}), GetGlobalData().clrBtnFace);
        }
        // The skinned bar shows the list's own range.
        if (c.vertical) {
            SCROLLINFO list{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
            SCROLLINFO bar{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
            ASSERT_TRUE(::GetScrollInfo(m_first.GetSafeHwnd(), SB_VERT, &list));
            ASSERT_TRUE(wrapper.GetVerticalBar().GetScrollInfo(&bar));
            EXPECT_EQ(bar.nMax, list.nMax);
            EXPECT_EQ(bar.nPage, list.nPage);
        }
    }
}

}
