// The drag list box object: the drag's notifications through the parent's reflection, its
// default marking and moving, and a subclass that drags items into a second list.
#include "platform/mfc/controls/CDragListBox.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/StockObjects.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::InputKind;
using platform::MouseButton;

// Notes what the drag told it, then does what the base does.
class NotingDragList : public CDragListBox {
public:
    std::vector<std::string> calls;
    BOOL BeginDrag(CPoint point) override
    {
        calls.push_back("begin");
        return CDragListBox::BeginDrag(point);
    }
    UINT Dragging(CPoint point) override
    {
        calls.push_back("dragging");
        return CDragListBox::Dragging(point);
    }
    void Dropped(int sourceIndex, CPoint point) override
    {
        calls.push_back("dropped " + std::to_string(sourceIndex));
        CDragListBox::Dropped(sourceIndex, point);
    }
    void CancelDrag(CPoint point) override
    {
        calls.push_back("cancel");
        CDragListBox::CancelDrag(point);
    }
    int LastMark() const { return m_nLast; }
};

// Drags its items into `other`, a list of the same parent, as an owner of two lists would: the
// mark goes into the list under the pointer, and a drop there moves the item across.
class CrossingDragList : public NotingDragList {
public:
    CDragListBox* other = nullptr;

    UINT Dragging(CPoint point) override
    {
        if (!OverOther(point)) {
            other->DrawInsert(-1);
            return NotingDragList::Dragging(point);
        }
        DrawInsert(-1);
        other->DrawInsert(PlaceInOther(point));
        return DL_MOVECURSOR;
    }
    void Dropped(int sourceIndex, CPoint point) override
    {
        if (!OverOther(point)) {
            NotingDragList::Dropped(sourceIndex, point);
            return;
        }
        std::wstring text;
        GetText(sourceIndex, text);
        const DWORD_PTR data = GetItemData(sourceIndex);
        const int place = other->InsertString(PlaceInOther(point), text.c_str());
        other->SetItemData(place, data);
        other->SetCurSel(place);
        DeleteString(static_cast<UINT>(sourceIndex));
        other->DrawInsert(-1);
        DrawInsert(-1);
    }

private:
    bool OverOther(CPoint point) const
    {
        CPoint client = point;
        GetParent()->ScreenToClient(&client);
        return ChildWindowFromPointEx(GetParent()->m_hWnd, client, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED) == other->m_hWnd;
    }
    // The item under the point, or the end of the other list below its items.
    int PlaceInOther(CPoint point) const
    {
        const int item = other->ItemFromPt(point);
        return item >= 0 ? item : other->GetCount();
    }
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white parent of 400 x 300 at the screen's origin for lists at x 60 and 260.
class DragListObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        const LPCWSTR name = qvtest::WindowClassOnce(L"QvDragListParent", DefWindowProcW, 0,
                                                     static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(parent.CreateEx(0, name, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        qvtest::DrainQueue();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // Items "Item 0", "Item 1", ... with data 100, 101, ...
    void Fill(CDragListBox& list, int count, int left)
    {
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, RECT{left, 10, left + 130, 150}, &parent, 7));
        for (int i = 0; i < count; ++i) {
            const int index = list.AddString((L"Item " + std::to_wstring(i)).c_str());
            list.SetItemData(index, static_cast<DWORD_PTR>(100 + i));
        }
        // The parent first: it draws over its children.
        parent.UpdateWindow();
        list.UpdateWindow();
    }
    static std::vector<std::wstring> Items(const CListBox& list)
    {
        std::vector<std::wstring> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            std::wstring text;
            list.GetText(i, text);
            items.push_back(text);
        }
        return items;
    }
    // The screen point over item `index` of `list`; `index` = count: below its items.
    static POINT Over(const CListBox& list, int index)
    {
        RECT rect{};
        if (index < list.GetCount()) {
            list.GetItemRect(index, &rect);
        } else {
            list.GetItemRect(index - 1, &rect);
            const LONG height = rect.bottom - rect.top;
            rect.top += height;
            rect.bottom += height;
        }
        POINT point{rect.left + 20, (rect.top + rect.bottom) / 2};
        ::ClientToScreen(list.m_hWnd, &point);
        return point;
    }
    // The parent's pixel at the middle row of the arrow for the top edge of `index` of `list`.
    COLORREF ArrowPixel(const CListBox& list, int index) const
    {
        RECT rect{};
        list.GetItemRect(index, &rect);
        POINT edge{0, rect.top};
        ::MapWindowPoints(list.m_hWnd, parent.m_hWnd, &edge, 1);
        RECT frame{};
        list.GetWindowRect(&frame);
        parent.ScreenToClient(&frame);
        return mfctest::BackBufferPixel(parent.m_hWnd, POINT{frame.left - platform::kDragInsertArrowWidth + 1, edge.y});
    }

    static void Mouse(InputKind kind, POINT screen)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = screen;
        record.button = kind == InputKind::MouseMove ? MouseButton::None : MouseButton::Left;
        record.time = 100;
        platform::DeliverInput(record);
        qvtest::DrainQueue();
    }
    static void Drag(POINT from, POINT to)
    {
        Mouse(InputKind::ButtonDown, from);
        Mouse(InputKind::MouseMove, to);
        Mouse(InputKind::ButtonUp, to);
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWnd parent;
};

TEST_F(DragListObject, ADragMarksTheItemUnderThePointerAndTheDropMovesTheItemThere)
{
    NotingDragList list;
    Fill(list, 5, 60);
    Mouse(InputKind::ButtonDown, Over(list, 1));
    EXPECT_EQ(list.calls, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(::GetCapture(), list.m_hWnd);
    EXPECT_EQ(list.LastMark(), 1);   // the base marks the item the drag began on

    EXPECT_EQ(ArrowPixel(list, 3), kWhite);
    Mouse(InputKind::MouseMove, Over(list, 3));
    EXPECT_EQ(list.calls.back(), "dragging");
    EXPECT_EQ(list.LastMark(), 3);
    EXPECT_EQ(ArrowPixel(list, 3), kBlack);
    EXPECT_EQ(ArrowPixel(list, 1), kWhite);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(parent.m_hWnd, qvtest::BesideThisProgram("drag-list-box-mark.png"), error))
        << error;

    Mouse(InputKind::ButtonUp, Over(list, 3));
    EXPECT_EQ(list.calls.back(), "dropped 1");
    EXPECT_EQ(ArrowPixel(list, 3), kWhite);
    EXPECT_EQ(list.LastMark(), -1);
    // Before the item the mark pointed at: between items 2 and 3.
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"Item 0", L"Item 2", L"Item 1", L"Item 3", L"Item 4"}));
    EXPECT_EQ(list.GetItemData(2), 101u);
    EXPECT_EQ(list.GetCurSel(), 2);
}

TEST_F(DragListObject, TheDefaultDropMovesOnlyWhenThePlaceDiffers)
{
    struct Case {
        int from;
        int to;   // 5: below the items
        std::vector<int> order;
    };
    const Case cases[] = {
        {3, 1, {0, 3, 1, 2, 4}},
        {0, 4, {1, 2, 3, 0, 4}},
        {2, 2, {0, 1, 2, 3, 4}},   // onto itself
        {2, 3, {0, 1, 2, 3, 4}},   // before the item after it: where it is
        {1, 5, {0, 1, 2, 3, 4}},   // no item there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        NotingDragList list;
        Fill(list, 5, 60);
        Drag(Over(list, c.from), Over(list, c.to));
        std::vector<std::wstring> expected;
        for (const int item : c.order)
            expected.push_back(L"Item " + std::to_wstring(item));
        EXPECT_EQ(Items(list), expected);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(list.GetItemData(i), static_cast<DWORD_PTR>(100 + c.order[static_cast<std::size_t>(i)]));
        list.DestroyWindow();
    }
}

TEST_F(DragListObject, EscCancelsTheDragAndErasesTheMark)
{
    NotingDragList list;
    Fill(list, 5, 60);
    Mouse(InputKind::ButtonDown, Over(list, 1));
    Mouse(InputKind::MouseMove, Over(list, 3));
    ASSERT_EQ(ArrowPixel(list, 3), kBlack);
    platform::InputRecord escape;
    escape.kind = InputKind::KeyDown;
    escape.virtualKey = VK_ESCAPE;
    escape.time = 100;
    platform::DeliverInput(escape);
    qvtest::DrainQueue();
    EXPECT_EQ(list.calls.back(), "cancel");
    EXPECT_EQ(ArrowPixel(list, 3), kWhite);
    EXPECT_EQ(list.LastMark(), -1);
    Mouse(InputKind::ButtonUp, Over(list, 3));
    EXPECT_EQ(list.calls.back(), "cancel");   // no drop after a cancel
    EXPECT_EQ(Items(list)[1], L"Item 1");
}

TEST_F(DragListObject, ASubclassMovesAnItemIntoASecondListOfTheSameParent)
{
    CrossingDragList source;
    NotingDragList target;
    Fill(source, 5, 60);
    Fill(target, 2, 260);
    source.other = &target;
    Mouse(InputKind::ButtonDown, Over(source, 1));
    Mouse(InputKind::MouseMove, Over(target, 1));
    EXPECT_EQ(ArrowPixel(target, 1), kBlack);   // the mark is in the target
    EXPECT_EQ(source.LastMark(), -1);
    Mouse(InputKind::ButtonUp, Over(target, 1));
    EXPECT_EQ(Items(source), (std::vector<std::wstring>{L"Item 0", L"Item 2", L"Item 3", L"Item 4"}));
    EXPECT_EQ(Items(target), (std::vector<std::wstring>{L"Item 0", L"Item 1", L"Item 1"}));
    EXPECT_EQ(target.GetItemData(1), 101u);
    EXPECT_EQ(target.GetCurSel(), 1);
    EXPECT_EQ(ArrowPixel(target, 1), kWhite);
    EXPECT_TRUE(target.calls.empty());   // the target only showed the mark

    // Below the target's items: appended.
    Drag(Over(source, 0), Over(target, target.GetCount()));
    EXPECT_EQ(Items(target).back(), L"Item 0");
    EXPECT_EQ(target.GetItemData(3), 100u);
    EXPECT_EQ(source.GetCount(), 3);
}

}
