#include "platform/mfc/controls/CListBox.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/ParentWindowTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kListId = 0x620;

// An owner-drawn list that measures item n as 12 + n pixels high, draws every item red, orders
// item data by value and notes each call of its overridables.
class CRedList : public CListBox {
public:
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    std::vector<ULONG_PTR> deleted;
    int compared = 0;
    int keyAnswer = -1;
    std::vector<UINT> keys;

    void MeasureItem(MEASUREITEMSTRUCT* item) override
    {
        EXPECT_EQ(item->CtlType, ODT_LISTBOX);
        measured.push_back(item->itemID);
        item->itemHeight = 12 + item->itemID;
    }
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        EXPECT_EQ(item->hwndItem, m_hWnd);
        drawn.push_back(item->itemID);
        mfctest::FillSolid(item->hDC, item->rcItem, mfctest::kRed);
    }
    int CompareItem(COMPAREITEMSTRUCT* item) override
    {
        ++compared;
        return item->itemData1 < item->itemData2 ? -1 : item->itemData1 > item->itemData2 ? 1 : 0;
    }
    void DeleteItem(DELETEITEMSTRUCT* item) override { deleted.push_back(item->itemData); }
    int VKeyToItem(UINT key, UINT) override
    {
        keys.push_back(key);
        return keyAnswer;
    }
};

class CListBoxObject : public mfctest::ParentWindowTest {};

TEST_F(CListBoxObject, AVariableOwnerDrawnBoxIsMeasuredAndDrawnThroughItsObject)
{
    CRedList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, RECT{10, 10, 110, 110}, &parent,
                            kListId));
    for (const wchar_t* text : {L"one", L"two", L"three"})
        list.AddString(text);
    EXPECT_EQ(list.measured, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(list.GetItemHeight(1), 13);
    list.Invalidate();
    list.UpdateWindow();
    EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1, 2}));
    // Item 0 covers 12 rows from the box's top, at 10, 10 of the parent.
    EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{20, 21}), mfctest::kRed);
    std::wstring text;
    list.GetText(2, text);
    EXPECT_EQ(text, L"three");
}

TEST_F(CListBoxObject, ASortedBoxOfDataAsksTheObjectForTheOrderAndTellsItOfDeletions)
{
    CRedList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, RECT{10, 10, 110, 110}, &parent, kListId));
    for (const LPARAM data : {30, 10, 20})
        list.SendMessage(LB_ADDSTRING, 0, data);
    EXPECT_GT(list.compared, 0);
    EXPECT_EQ(list.GetItemData(0), 10u);
    EXPECT_EQ(list.GetItemData(1), 20u);
    EXPECT_EQ(list.GetItemData(2), 30u);
    list.DeleteString(1);
    EXPECT_EQ(list.deleted, (std::vector<ULONG_PTR>{20}));
    list.ResetContent();
    EXPECT_EQ(list.deleted, (std::vector<ULONG_PTR>{20, 10, 30}));
}

TEST_F(CListBoxObject, TheDefaultCompareKeepsTheOrderItemsCameIn)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, RECT{10, 10, 110, 110}, &parent, kListId));
    for (const LPARAM data : {3, 1, 2})
        list.SendMessage(LB_ADDSTRING, 0, data);
    EXPECT_EQ(list.GetItemData(0), 3u);
    EXPECT_EQ(list.GetItemData(2), 2u);
}

TEST_F(CListBoxObject, AKeyTheObjectHandlesLeavesTheSelection)
{
    CRedList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT,
                            RECT{10, 10, 110, 110}, &parent, kListId));
    for (const wchar_t* text : {L"a", L"b", L"c"})
        list.AddString(text);
    list.SetCurSel(0);
    list.keyAnswer = -2;
    list.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 0);
    list.keyAnswer = -1;   // the box's own handling
    list.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 1);
    list.keyAnswer = 2;    // straight to an item
    list.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.keys, (std::vector<UINT>{VK_DOWN, VK_DOWN, VK_UP}));
}

TEST_F(CListBoxObject, MembersReadAndSetTheBox)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 110, 110}, &parent,
                            kListId));
    for (int i = 0; i < 20; ++i)
        list.AddString((L"row " + std::to_wstring(i)).c_str());
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(list.GetTextLen(12), 6);
    int payload = 5;
    list.SetItemDataPtr(3, &payload);
    EXPECT_EQ(list.GetItemDataPtr(3), &payload);
    list.SelItemRange(TRUE, 2, 4);
    list.SetSel(9);
    int items[8] = {};
    ASSERT_EQ(list.GetSelItems(8, items), 4);
    EXPECT_EQ(items[3], 9);
    EXPECT_EQ(list.GetSelCount(), 4);
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.FindStringExact(-1, L"ROW 7"), 7);
    EXPECT_EQ(list.FindString(7, L"row 1"), 10);

    list.SetTopIndex(5);
    EXPECT_EQ(list.GetTopIndex(), 5);
    RECT rect{};
    list.GetItemRect(6, &rect);
    EXPECT_EQ(rect.top, list.GetItemHeight(0));
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(POINT{5, rect.top + 1}, outside), 6u);
    EXPECT_FALSE(outside);
    list.SetCaretIndex(15);
    EXPECT_EQ(list.GetCaretIndex(), 15);
    list.SetAnchorIndex(2);
    EXPECT_EQ(list.GetAnchorIndex(), 2);
    list.SetHorizontalExtent(400);
    EXPECT_EQ(list.GetHorizontalExtent(), 400);
    EXPECT_EQ(list.SetItemHeight(0, 300), LB_ERR);
    EXPECT_EQ(list.DeleteString(25), LB_ERR);
    EXPECT_EQ(list.InsertString(-1, L"end"), 20);
}

}
