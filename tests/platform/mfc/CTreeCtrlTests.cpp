// The tree view's object: items built and walked, their text, data, state and images, selection,
// expansion and rectangles through its members.
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/controls/CTreeCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The steps share one tree and build on each other: the handles, the expansion and the row order
// set up early are what the later checks on visibility and rectangles measure.
TEST(CTreeCtrlObject, ItemsWalksSelectionAndRectanglesGoThroughTheMembers)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, RECT{10, 10, 250, 170}, &parent,
                            0x705));
    const HTREEITEM studies = tree.InsertItem(L"Studies");
    const HTREEITEM second = tree.InsertItem(L"Series 2", 1, 2, studies);
    const HTREEITEM first = tree.InsertItem(L"Series 1", studies, TVI_FIRST);
    // TVI_SORT places the item by its text among its siblings: "Series 1" is a prefix and stays
    // first, and "Series 15" goes before "Series 2" because the characters are compared, not the
    // numbers.
    const HTREEITEM sorted = tree.InsertItem(L"Series 15", studies, TVI_SORT);
    // The parent is no item of this tree, so nothing is inserted and the count below stays at
    // four.
    EXPECT_EQ(tree.InsertItem(L"Lost", reinterpret_cast<HTREEITEM>(0x7777)), nullptr);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), studies);
    EXPECT_EQ(tree.GetChildItem(studies), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), sorted);
    EXPECT_EQ(tree.GetNextSiblingItem(sorted), second);
    EXPECT_EQ(tree.GetPrevSiblingItem(second), sorted);
    EXPECT_EQ(tree.GetParentItem(second), studies);
    EXPECT_TRUE(tree.ItemHasChildren(studies));
    EXPECT_FALSE(tree.ItemHasChildren(second));

    EXPECT_EQ(tree.GetItemText(second), L"Series 2");
    // At 300 characters the text is longer than a 260-character buffer holds, so a getter that cut
    // it there would fail the comparison.
    const std::wstring longText(300, L'x');
    EXPECT_TRUE(tree.SetItemText(second, longText.c_str()));
    EXPECT_EQ(tree.GetItemText(second), longText);
    EXPECT_TRUE(tree.SetItemData(first, 42));
    EXPECT_EQ(tree.GetItemData(first), 42u);
    int image = 0;
    int selectedImage = 0;
    EXPECT_TRUE(tree.GetItemImage(second, image, selectedImage));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selectedImage, 2);

    // The root is still collapsed: its children exist but are not visible, so no visible item
    // follows it until it is expanded.
    EXPECT_EQ(tree.GetNextVisibleItem(studies), nullptr);
    EXPECT_TRUE(tree.Expand(studies, TVE_EXPAND));
    EXPECT_NE(tree.GetItemState(studies, TVIS_EXPANDED), 0u);
    EXPECT_EQ(tree.GetNextVisibleItem(studies), first);
    EXPECT_EQ(tree.GetLastVisibleItem(), second);
    EXPECT_TRUE(tree.SelectItem(sorted));
    EXPECT_EQ(tree.GetSelectedItem(), sorted);
    EXPECT_NE(tree.GetItemState(sorted, TVIS_SELECTED), 0u);

    tree.SetItemHeight(20);
    tree.SetIndent(24);
    EXPECT_EQ(tree.GetIndent(), 24u);
    RECT row{};
    RECT text{};
    ASSERT_TRUE(tree.GetItemRect(sorted, &row, FALSE));
    ASSERT_TRUE(tree.GetItemRect(sorted, &text, TRUE));
    // Rows are 20 high: the root starts at 0, the first child at 20, the sorted child at 40. The
    // hit test at y 45 therefore falls into this row.
    EXPECT_EQ(row.top, 40);
    EXPECT_EQ(text.left, 48) << "two indents: one for the root column, one for the level";
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(POINT{text.left + 2, 45}, &flags), sorted);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);

    EXPECT_EQ(tree.SetBkColor(RGB(1, 2, 3)), static_cast<COLORREF>(-1));
    EXPECT_EQ(tree.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(tree.GetLineColor(), CLR_DEFAULT);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 1));
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle(), images.GetSafeHandle());
    EXPECT_EQ(tree.GetImageList(TVSIL_STATE), nullptr);

    EXPECT_TRUE(tree.DeleteItem(first));
    // The first deletion ended the handle's item, so a second one has to fail.
    EXPECT_FALSE(tree.DeleteItem(first));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    tree.DestroyWindow();
    parent.DestroyWindow();
}

}
