// The list view object: columns, items and selection through its members, iteration over the
// selected items, its header as a CHeaderCtrl, sorting, hit tests and scrolling.
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/controls/CListCtrl.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clistctrltest {

constexpr UINT kListId = 0x660;

int ByParamDescending(LPARAM a, LPARAM b, LPARAM)
{
    return a > b ? -1 : a < b ? 1 : 0;
}

class CListCtrlObject : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, &parent, kListId));
        EXPECT_EQ(list.InsertColumn(0, L"Patient", LVCFMT_LEFT, 120), 0);
        EXPECT_EQ(list.InsertColumn(1, L"Study", LVCFMT_RIGHT, 100), 1);
        for (int i = 0; i < 20; ++i) {
            const std::wstring name = L"Patient " + std::to_wstring(i);
            EXPECT_EQ(list.InsertItem(i, name.c_str()), i);
            list.SetItemText(i, 1, (L"S" + std::to_wstring(i)).c_str());
            list.SetItemData(i, static_cast<DWORD_PTR>(i));
        }
    }
    void TearDown() override
    {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CListCtrl list;
};

TEST_F(CListCtrlObject, ItemsColumnsAndSelection)
{
    EXPECT_EQ(list.GetItemCount(), 20);
    EXPECT_EQ(list.GetItemText(3, 0), L"Patient 3");
    EXPECT_EQ(list.GetItemText(3, 1), L"S3");
    EXPECT_EQ(list.GetItemText(30, 0), L"");
    EXPECT_EQ(list.GetItemData(7), 7u);
    EXPECT_EQ(list.GetColumnWidth(1), 100);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    EXPECT_EQ(list.GetHeaderCtrl(), header);

    for (const int item : {2, 5, 11})
        EXPECT_TRUE(list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    std::vector<int> selected;
    for (POSITION position = list.GetFirstSelectedItemPosition(); position != nullptr;)
        selected.push_back(list.GetNextSelectedItem(position));
    EXPECT_EQ(selected, (std::vector<int>{2, 5, 11}));
    EXPECT_EQ(list.GetItemState(5, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(5, LVNI_SELECTED), 11);

    EXPECT_TRUE(list.SortItems(&ByParamDescending, 0));
    EXPECT_EQ(list.GetItemText(0, 0), L"Patient 19");
    EXPECT_EQ(list.GetItemState(8, LVIS_SELECTED), LVIS_SELECTED);   // item 11 moved to 8

    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), 0u);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

TEST_F(CListCtrlObject, GeometryAndScrolling)
{
    RECT row{};
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    const int height = row.bottom - row.top;
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(POINT{30, (row.top + row.bottom) / 2}, &flags), 0);
    EXPECT_EQ(flags, LVHT_ONITEMLABEL);
    RECT cell{};
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, 120);
    EXPECT_EQ(cell.right, 220);

    EXPECT_TRUE(list.Scroll(SIZE{0, 2 * height}));
    EXPECT_EQ(list.GetTopIndex(), 2);
    EXPECT_TRUE(list.EnsureVisible(19, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 20 - list.GetCountPerPage());
    EXPECT_GT(list.GetStringWidth(L"Patient"), 0);
    EXPECT_EQ(list.GetEditControl(), nullptr);
}

TEST_F(CListCtrlObject, LabelEditorThroughItsObject)
{
    list.ModifyStyle(0, LVS_EDITLABELS);
    CEdit* editor = list.EditLabel(4);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(list.GetEditControl(), editor);
    std::wstring text(32, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(editor->m_hWnd, text.data(), 32)));
    EXPECT_EQ(text, L"Patient 4");
    list.SetFocus();
    EXPECT_EQ(list.GetEditControl(), nullptr);
}

}
