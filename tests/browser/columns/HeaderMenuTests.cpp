// The header's columns menu, opened by a right click on the header: one item per column kind in
// the order of the columns' positions, checked for the columns shown, and each item's command
// showing or hiding its column, or giving a column narrowed to nothing its width again.
#include "tests/browser/columns/ColumnsScene.h"

#include "platform/mfc/bars/CContextMenuManager.h"
#include "tests/browser/HeaderArrows.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/core/CCmdUI.h"
#include "tests/MenuScript.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ControlPixels.h"

namespace {

using columnstest::ColumnsTest;
using columnstest::kKinds;

struct MenuItem {
    UINT command;
    std::wstring text;
    bool checked;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << item.command << (item.checked ? " checked" : "");
}

class HeaderMenu : public ColumnsTest {
protected:
    // The sex column hidden remembering 120 pixels, the patient name placed before the
    // patient ID, the modality shown but narrowed to nothing, the study time hidden by mask 4.
    void OpenArranged()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        std::vector<CStudiesListCtrl::ColumnTableEntry> table = List().GetColumnTable();
        table[6].hidingMask = 4;
        std::vector<std::int32_t> positions = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        std::vector<std::int32_t> pairs;
        for (int kind = 0; kind < kKinds; ++kind) {
            pairs.push_back(kind == 3 ? 0 : 1);
            pairs.push_back(kind == 3 ? 120 : kind == 8 ? 0 : kNarrowWidth);
        }
        List().SetupColumnsFrom(table, positions.data(), pairs.data(), true);
        List().SetHiddenColumnMask(4);
        qvtest::PumpDialogInput();
    }

    // Right-clicks the header and runs `step` on the popup once it waits for input; the items
    // as the popup shows them.
    std::vector<MenuItem> RightClickHeader(const std::function<void(CMFCPopupMenu&)>& step)
    {
        std::vector<MenuItem> items;
        qvtest::MenuScript script({[&](HWND popupWindow) {
            auto* popup = dynamic_cast<CMFCPopupMenu*>(CWnd::FromHandlePermanent(popupWindow));
            ASSERT_NE(popup, nullptr);
            CMFCPopupMenuBar* bar = popup->GetMenuBar();
            for (int index = 0; index < bar->GetCount(); ++index) {
                const CMFCToolBarButton* button = bar->GetButton(index);
                items.push_back({button->m_nID, button->m_strText, (button->GetStyle() & TBBS_CHECKED) != 0});
            }
            step(*popup);
        }});
        const POINT at = ItemCentre(1);
        ::SetCursorPos(at.x, at.y);
        qvtest::InjectClick(at, platform::MouseButton::Right);
        qvtest::PumpWithPopups();
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr) << "the menu is closed again";
        return items;
    }
    // Chooses the item that carries the command `kind`'s column.
    std::function<void(CMFCPopupMenu&)> Choose(int kind)
    {
        return [kind](CMFCPopupMenu& popup) {
            CMFCPopupMenuBar* bar = popup.GetMenuBar();
            for (int index = 0; index < bar->GetCount(); ++index)
                if (bar->GetButton(index)->m_nID == ID_ST_LIST_HDR_FIRST + static_cast<UINT>(kind)) {
                    qvtest::InjectClick(qvtest::ItemCentreOf(&popup, index));
                    return;
                }
            ADD_FAILURE() << "no item for kind " << kind;
        };
    }
    static void Dismiss(CMFCPopupMenu&) { qvtest::InjectKey(VK_ESCAPE); }

    CContextMenuManager m_menus;
};

TEST_F(HeaderMenu, ListsTheKindsInPositionOrderWithoutMaskedOnesCheckedForColumnsShownWithAWidth)
{
    ASSERT_NO_FATAL_FAILURE(OpenArranged());
    const std::vector<MenuItem> items = RightClickHeader(&HeaderMenu::Dismiss);
    std::vector<MenuItem> expected;
    const std::vector<CStudiesListCtrl::ColumnTableEntry> table = List().GetColumnTable();
    for (const int kind : {2, 1, 3, 4, 5, 7, 8, 9, 10, 11, 12}) {
        const int title = table[static_cast<std::size_t>(kind)].title;
        expected.push_back({ID_ST_LIST_HDR_FIRST + static_cast<UINT>(kind),
                            LoadResourceStringPart(static_cast<UINT>(title), -1), kind != 3 && kind != 8});
    }
    EXPECT_EQ(items, expected);
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 4, 5, 7, 8, 9, 10, 11, 12})) << "nothing chosen";
}

TEST_F(HeaderMenu, TheChosenItemHidesAShownColumnRestoresANarrowedOneAndShowsAHiddenOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenArranged());
    auto& list = List();

    RightClickHeader(Choose(4));
    EXPECT_FALSE(list.m_columns[4].visible);
    EXPECT_EQ(list.ColumnToVisible(4), -1);
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 5, 7, 8, 9, 10, 11, 12}));

    // Shown at no width, the column gets its default width and stays.
    ASSERT_EQ(ItemWidth(list.ColumnToVisible(8)), 0);
    RightClickHeader(Choose(8));
    EXPECT_TRUE(list.m_columns[8].visible);
    EXPECT_EQ(ItemWidth(list.ColumnToVisible(8)), list.DefaultColumnWidth(IDS_MODALITY));
    EXPECT_EQ(HeaderCount(), 10);

    RightClickHeader(Choose(3));
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 3, 5, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ItemWidth(list.ColumnToVisible(3)), 120);
    EXPECT_EQ(ItemText(list.ColumnToVisible(3)), LoadResourceStringPart(IDS_SEX, -1));
    uitest::PaintWhole(m_host->GetSafeHwnd());
    qvtest::SaveWhenAsked(list.GetSafeHwnd(), "studies-list-columns.png");

    // The header's items stay one per shown kind, each cell asked for by its own index.
    const std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
    for (int item = 0; item < HeaderCount(); ++item) {
        LVCOLUMNW record{};
        record.mask = LVCF_SUBITEM;
        ASSERT_TRUE(list.GetColumn(item, &record));
        EXPECT_EQ(record.iSubItem, item);
        EXPECT_EQ(ItemText(item),
                  item == 0
                      ? L""
                      : LoadResourceStringPart(
                            static_cast<UINT>(table[static_cast<std::size_t>(list.VisibleToColumn(item))].title), -1));
    }
}

TEST_F(HeaderMenu, EveryColumnCommandIsEnabledAndKindsOutsideTheTableOrMaskedChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenArranged());
    auto& list = List();
    for (const UINT id :
         {ID_ST_LIST_HDR_FIRST, ID_ST_LIST_HDR_FIRST + 6, ID_ST_LIST_HDR_FIRST + 50, ID_ST_LIST_HDR_LAST}) {
        SCOPED_TRACE(id);
        CCmdUI state;
        state.m_nID = id;
        EXPECT_TRUE(state.DoUpdate(&list, TRUE));
        EXPECT_TRUE(state.m_bEnableChanged);
    }
    const std::vector<int> before = KindsOnScreen();
    for (const int kind : {-1, 6, 13, 99}) {
        SCOPED_TRACE(kind);
        list.SendMessage(WM_COMMAND, ID_ST_LIST_HDR_FIRST + static_cast<UINT>(kind), 0);
        EXPECT_EQ(KindsOnScreen(), before);
    }
}

TEST_F(ColumnsTest, TheSortArrowFollowsTheSortedColumnAndGoesToTheFirstDataColumnWhenItIsHidden)
{
    struct Case {
        const char* what;
        int hiddenBefore; // a column hidden before the arrow is put on; -1 for none
        int key;          // the arrow's key (visible column, signed)
        int kind;         // the column then hidden or shown
        int arrowKey;     // the list's key afterwards, which the sorted column's tint follows
        int arrowFlag;
    };
    // Kind k stands at item k until a column goes.
    const Case cases[] = {
        {"descending study date hidden", -1, -5, 5, -1, HDF_SORTDOWN},
        {"ascending study UID hidden", -1, 12, 12, 1, HDF_SORTUP},
        {"the first data column itself hidden", -1, 1, 1, 1, HDF_SORTUP},
        {"a column left of the arrow hidden", -1, 7, 4, 6, HDF_SORTUP},
        {"a column right of the arrow hidden", -1, -7, 9, -7, HDF_SORTDOWN},
        {"a column left of the arrow shown again", 4, 6, 4, 7, HDF_SORTUP},
        {"a column right of the arrow shown again", 9, -7, 9, -7, HDF_SORTDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
        auto& list = List();
        if (c.hiddenBefore >= 0)
            list.ToggleColumn(c.hiddenBefore);
        list.m_sortKey = -5;
        list.SetSortArrow(c.key, 0);
        const int sortedKind = list.VisibleToColumn(std::abs(c.key));
        list.ToggleColumn(c.kind);
        EXPECT_EQ(list.m_sortKey, -5) << "the rows keep their order";
        EXPECT_EQ(list.GetSortKey(), c.arrowKey);
        const int arrowItem = std::abs(c.arrowKey);
        EXPECT_EQ(browsertest::ArrowItems(Header()), (std::vector<std::pair<int, int>>{{arrowItem, c.arrowFlag}}));
        if (sortedKind != c.kind) {
            EXPECT_EQ(list.VisibleToColumn(arrowItem), sortedKind) << "the arrow stays on the sorted column";
        }
        uitest::CloseTemplateDialog(*m_host);
        m_host = nullptr;
    }
}

TEST_F(ColumnsTest, TheSortedColumnKeepsItsTintWhenAColumnLeftOfItIsHidden)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    list.SetSortArrow(-7, 0);
    list.ToggleColumn(4);
    ASSERT_EQ(list.ColumnToVisible(7), 6);
    uitest::PaintWhole(m_host->GetSafeHwnd());
    qvtest::SaveWhenAsked(list.GetSafeHwnd(), "studies-list-sorted-column.png");
    const RECT headerRect = ItemRect(0);
    // Below the header, where the list has no rows and shows its columns' backgrounds.
    const auto pixel = [&](int item) {
        const RECT rect = ItemRect(item);
        return uitest::FramedClientPixel(m_host->GetSafeHwnd(), list.GetSafeHwnd(),
                                         POINT{(rect.left + rect.right) / 2, headerRect.bottom + 40});
    };
    const COLORREF plain = pixel(2);
    EXPECT_NE(pixel(6), plain) << "the study ID's column, sorted, is tinted";
    EXPECT_EQ(pixel(7), plain) << "its neighbour, which now stands where it stood, is not";
    EXPECT_EQ(pixel(5), plain);
}

TEST_F(ColumnsTest, TheSortArrowFollowsTheSortedColumnWhenTheHidingMaskChanges)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
    table[3].hidingMask = 1;
    table[8].hidingMask = 2;
    const std::vector<std::int32_t> positions = columnstest::ZeroTo(kKinds);
    const std::vector<std::int32_t> widths(kKinds, kNarrowWidth);
    list.SetupColumnsFrom(table, positions.data(), widths.data(), false);
    list.SetSortArrow(-7, 0);
    struct Step {
        int mask;
        int arrowKey; // before each step the arrow is put on this kind's column, when not 0
        int arrowKeyAfter;
        int arrowFlag;
    };
    const Step steps[] = {
        {1, 0, -6, HDF_SORTDOWN}, // the sex column goes: the study ID's arrow moves left
        {2, 0, -7, HDF_SORTDOWN}, // back again, the modality goes on its right
        {0, 9, 9, HDF_SORTUP},    // the modality comes back left of the description's arrow
        {2, 8, 1, HDF_SORTUP},    // the sorted modality itself hidden
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mask);
        if (step.arrowKey != 0)
            list.SetSortArrow(list.ColumnToVisible(step.arrowKey), 0);
        list.SetHiddenColumnMask(step.mask);
        EXPECT_EQ(list.GetSortKey(), step.arrowKeyAfter);
        EXPECT_EQ(browsertest::ArrowItems(Header()),
                  (std::vector<std::pair<int, int>>{{std::abs(step.arrowKeyAfter), step.arrowFlag}}));
    }
}

TEST_F(ColumnsTest, ChangingTheHidingMaskTakesOutAndPutsBackTheColumnsItHides)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
    table[3].hidingMask = 1;
    table[7].hidingMask = 2;
    table[9].hidingMask = 3;
    std::vector<std::int32_t> positions = {0, 1, 2, 12, 4, 5, 6, 7, 8, 9, 10, 11, 3};
    std::vector<std::int32_t> widths(kKinds, kNarrowWidth);
    list.SetupColumnsFrom(table, positions.data(), widths.data(), false);
    ASSERT_EQ(KindsOnScreen(), (std::vector<int>{0, 1, 2, 12, 4, 5, 6, 7, 8, 9, 10, 11, 3}));
    struct Step {
        int mask;
        std::vector<int> onScreen;
    };
    const Step steps[] = {
        {1, {0, 1, 2, 12, 4, 5, 6, 7, 8, 10, 11}},
        {2, {0, 1, 2, 12, 4, 5, 6, 8, 10, 11, 3}},
        {2, {0, 1, 2, 12, 4, 5, 6, 8, 10, 11, 3}},
        {0, {0, 1, 2, 12, 4, 5, 6, 7, 8, 9, 10, 11, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mask);
        list.SetHiddenColumnMask(step.mask);
        EXPECT_EQ(list.m_hiddenColumnMask, step.mask);
        EXPECT_EQ(KindsOnScreen(), step.onScreen);
        // Items stay in kind order; their sub-items are their indexes.
        const std::vector<int> byItem = KindsByItem();
        EXPECT_TRUE(std::is_sorted(byItem.begin(), byItem.end()));
        for (int item = 0; item < HeaderCount(); ++item) {
            LVCOLUMNW record{};
            record.mask = LVCF_SUBITEM;
            ASSERT_TRUE(list.GetColumn(item, &record));
            EXPECT_EQ(record.iSubItem, item);
            EXPECT_EQ(list.ColumnToVisible(list.VisibleToColumn(item)), item);
        }
    }
    // A column the mask hides is no column to toggle.
    list.SetHiddenColumnMask(2);
    list.ToggleColumn(7);
    const std::vector<int> shown = KindsOnScreen();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 7), shown.end());
    list.SetHiddenColumnMask(0);
    EXPECT_TRUE(list.m_columns[7].visible);
}

}
