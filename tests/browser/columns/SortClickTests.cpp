// Sorting by a click on a column header: the stored sort key of the shown source flips for the
// sorted column and moves to another column keeping a descending direction.
#include "tests/browser/columns/ColumnsScene.h"

#include "settings/DicomListState.h"

#include <limits>

namespace {

using columnstest::ColumnsTest;
using columnstest::kListName;

int StoredKey()
{
    return Settings::GetDicomListSortColumn(kListName);
}

TEST_F(ColumnsTest, HeaderClicksFlipTheSortedColumnAndKeepADescendingDirectionForAnother)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    // Nothing stored: newest studies first, so a click on the study date turns it ascending.
    ASSERT_EQ(StoredKey(), -5);
    struct Step {
        int item; // header item clicked; the default layout shows kind k at item k
        int key;  // the stored key afterwards
    };
    const Step steps[] = {
        {5, 5},  {5, -5},                                     // the sorted column flips
        {2, -2},                                              // another column keeps the descending direction
        {2, 2},  {2, -2}, {5, -5}, {7, -7}, {7, 7}, {12, 12}, // ascending by 7, so 12 goes ascending too
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        ClickItem(step.item);
        EXPECT_EQ(StoredKey(), step.key);
    }
}

TEST_F(ColumnsTest, TheClickedColumnIsTheKindShownThereNotTheItemIndex)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    Settings::SetDicomListSortColumn(kListName, 2);
    list.ToggleColumn(3); // item 3 now shows kind 4, the date of birth
    ClickItem(3);
    EXPECT_EQ(StoredKey(), 4);
    list.ToggleColumn(3);
    ClickItem(3);
    EXPECT_EQ(StoredKey(), 3);
}

TEST_F(ColumnsTest, NoKeyIsStoredForColumnZeroTheSourceColumnOrAnUnregisteredSource)
{
    // A table with a column for every kind up to the source column, kind 15.
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
    for (int kind = 13; kind <= 15; ++kind) {
        CStudiesListCtrl::ColumnTableEntry entry;
        entry.title = IDS_CLOSE;
        entry.width = kNarrowWidth;
        entry.position = 3 + kind;
        table.push_back(entry);
    }
    for (auto& entry : table)
        entry.width = kNarrowWidth;
    list.SetupColumnsFrom(table, nullptr, nullptr, false);
    qvtest::PumpDialogInput();
    ASSERT_EQ(list.VisibleToColumn(15), 15);
    Settings::SetDicomListSortColumn(kListName, -7);

    ClickItem(15);
    EXPECT_EQ(StoredKey(), -7) << "the source column never sorts";
    ClickItem(0);
    EXPECT_EQ(StoredKey(), -7) << "nor the state column";
    ClickItem(14);
    EXPECT_EQ(StoredKey(), -14) << "the additional text does";

    list.m_sourceKey = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kExternalStudies);
    ClickItem(2);
    EXPECT_EQ(StoredKey(), -14) << "a source that is not registered has no key";
}

// That the click sorts from no key shows only in the rows it sorts again; here, that it stores
// nothing.
TEST_F(ColumnsTest, WithoutAnOwnerTheClickStoresNoKey)
{
    ASSERT_NO_FATAL_FAILURE(Open(true, nullptr));
    m_list->m_owner = nullptr;
    m_list->SetupColumns(nullptr, nullptr, false);
    ASSERT_LT(ItemRect(2).right, 300) << "the item is on the screen";
    Settings::SetDicomListSortColumn(kListName, 5);
    ClickItem(2);
    EXPECT_EQ(StoredKey(), 5) << "a list without an owner would store 2";
}

TEST_F(ColumnsTest, AStoredKeyOfTheSmallestIntegerIsADescendingKeyOfNoColumn)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    Settings::SetDicomListSortColumn(kListName, std::numeric_limits<int>::min());
    ClickItem(2);
    EXPECT_EQ(StoredKey(), -2);
}
}
