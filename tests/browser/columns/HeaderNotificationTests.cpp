// What the studies list does with its header's notifications, driven by the mouse on the
// header: column 0 is neither resized nor moved and no column takes its place, a dragged order
// becomes the columns' positions once the header lets the mouse go, a new width is kept in the
// column's record, and a divider double click sizes column 0 for its icons only.
#include "tests/browser/columns/ColumnsScene.h"

#include "platform/window/InputFunctions.h"

namespace {

using columnstest::ColumnsTest;
using columnstest::kKinds;
using columnstest::ZeroTo;

TEST_F(ColumnsTest, ColumnZeroKeepsItsWidthWhileOtherColumnsAreResizedIntoTheirRecords)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    const POINT zero = DividerOf(0);
    Drag(zero, POINT{zero.x + 25, zero.y});
    EXPECT_EQ(ItemWidth(0), kNarrowWidth);

    const POINT second = DividerOf(2);
    Drag(second, POINT{second.x + 25, second.y});
    EXPECT_EQ(ItemWidth(2), kNarrowWidth + 25);
    EXPECT_EQ(list.m_columns[2].width, kNarrowWidth + 25);
    EXPECT_EQ(list.GetColumnWidth(2), kNarrowWidth + 25) << "the list view took the width over too";
    for (int kind = 0; kind < kKinds; ++kind)
        if (kind != 2) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(list.m_columns[static_cast<std::size_t>(kind)].width, kNarrowWidth);
        }
}

TEST_F(ColumnsTest, NoDragMovesColumnZeroOrPutsAColumnInItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    struct Case {
        const char* what;
        int item;
        int toItem; // dropped on the left part of this item
    };
    const Case cases[] = {
        {"column 0 dragged right", 0, 4},
        {"a column dragged to the far left", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT target = ItemRect(c.toItem);
        Drag(ItemCentre(c.item), OnScreen(POINT{target.left + 3, (target.top + target.bottom) / 2}));
        EXPECT_EQ(HeaderOrder(), ZeroTo(kKinds));
        EXPECT_EQ(Positions(), ZeroTo(kKinds));
        EXPECT_FALSE(list.m_columnsReordered);
    }
}

TEST_F(ColumnsTest, ADraggedOrderBecomesThePositionsOnceTheHeaderLetsTheMouseGo)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    // The study UID (item 12) dropped before the patient ID (slot 1).
    const RECT target = ItemRect(1);
    Drag(ItemCentre(12), OnScreen(POINT{target.left + 3, (target.top + target.bottom) / 2}));
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(list.m_columnsReordered) << "taken over when the header released the mouse";
    EXPECT_EQ(Positions(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}));

    // With a hidden column the shown ones share out the positions they hold among themselves.
    list.ToggleColumn(5);
    const RECT first = ItemRect(HeaderOrder()[1]);
    Drag(ItemCentre(list.ColumnToVisible(9)), OnScreen(POINT{first.left + 3, (first.top + first.bottom) / 2}));
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 9, 12, 1, 2, 3, 4, 6, 7, 8, 10, 11}));
    EXPECT_EQ(Positions(), (std::vector<int>{0, 3, 4, 5, 7, 6, 8, 9, 10, 1, 11, 12, 2}))
        << "the hidden study date keeps its 6";
}

TEST_F(ColumnsTest, ADividerDoubleClickSizesColumnZeroForItsIconsAndFitsNoOtherColumn)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    list.m_iconWidth = 16;
    struct Case {
        const char* what;
        std::int32_t sourceKind;
        int item;
        int width;
    };
    const Case cases[] = {
        {"one icon", zodcm::StudiesSourceKey::kExternalStudies, 2, 16 + 3},
        {"the worklist's two icons", zodcm::StudiesSourceKey::kWorklist, 0, 2 * 16 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.m_sourceKey.kind = c.sourceKind;
        DoubleClickDivider(c.item);
        EXPECT_EQ(ItemWidth(0), c.width);
        EXPECT_EQ(list.m_columns[0].width, kNarrowWidth) << "column 0's record keeps its width";
        for (int item = 1; item < kKinds; ++item)
            EXPECT_EQ(ItemWidth(item), kNarrowWidth) << item;
    }
}

TEST_F(ColumnsTest, HeaderItemsBeyondTheColumnRecordsAreLeftToTheHeader)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
    table.resize(3);
    for (auto& entry : table)
        entry.width = kNarrowWidth;
    list.SetupColumnsFrom(table, nullptr, nullptr, false);
    // A column the records know nothing of, put in by hand.
    ASSERT_EQ(list.InsertColumn(3, L"extra", LVCFMT_LEFT, kNarrowWidth), 3);
    qvtest::PumpDialogInput();

    const POINT divider = DividerOf(3);
    Drag(divider, POINT{divider.x + 20, divider.y});
    EXPECT_EQ(ItemWidth(3), kNarrowWidth + 20);
    const RECT first = ItemRect(1);
    Drag(ItemCentre(3), OnScreen(POINT{first.left + 3, (first.top + first.bottom) / 2}));
    EXPECT_EQ(HeaderOrder(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(Positions(), (std::vector<int>{0, 1, 2})) << "more header items than records: no positions taken";
    EXPECT_FALSE(list.m_columnsReordered) << "the extra item's drag is none of the list's";

    // Its divider double click sizes no column 0 for icons.
    list.m_iconWidth = 16;
    DoubleClickDivider(3);
    EXPECT_EQ(ItemWidth(0), kNarrowWidth);
}

TEST_F(ColumnsTest, NoLayoutRecordIsWrittenForASourceThatIsNotRegistered)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    List().m_sourceKey = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kExternalStudies);
    EXPECT_TRUE(List().GetColumnLayout().empty());
}

}
