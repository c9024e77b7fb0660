// A click on a row's expander opens or closes the row, except for an offline study; afterwards
// the list view shows as many items as there are rows and every embedded list knows its row. The
// studies are the Doe studies of a local store of pydicom's dicomdirtests files.
#include "tests/browser/input/InputScene.h"

#include "tests/browser/DoeStudiesStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inputtest;

// Rows, newest first: 0 to 2 Doe^Peter's MR studies, 3 his CT, 4 Doe^Archibald's CR, 5 his CT.
class ExpanderClicks : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(owner.services));
        m_doe.Studies()->SetSortFunction(&browsertest::NewerFirst);
        ShowStudies(m_doe.Studies(), m_doe.Source());
        ASSERT_EQ(list->m_rows.size(), 6u);
        ASSERT_EQ(RowStudyUID(list->m_rows[4]), kArchibaldCrUid);
        FocusList();
    }

    // The middle of the expander of a top-level row: column 0 is one icon and 3 pixels wide.
    POINT Expander(int row) const { return RowPoint(row, (kIcon + 3) / 2); }
    void SetOffline(const std::string& uid, bool offline) const
    {
        FindStudy(m_doe.Studies(), uid)->Modify([offline](STUDY& record) { record.offline = offline; });
    }
    // Every embedded list names its own row, and the list view shows every row.
    ::testing::AssertionResult RowsAreNumbered() const
    {
        if (ItemCount() != static_cast<int>(list->m_rows.size()))
            return ::testing::AssertionFailure() << ItemCount() << " items for " << list->m_rows.size() << " rows";
        for (std::size_t row = 0; row < list->m_rows.size(); ++row) {
            const CListCtrlPlus* lines = list->m_rows[row].GetSeriesList();
            if (lines != nullptr && lines->m_ownerRow != static_cast<int>(row))
                return ::testing::AssertionFailure() << "the list of row " << row << " names row " << lines->m_ownerRow;
        }
        return ::testing::AssertionSuccess();
    }

    DoeStudiesStore m_doe;
};

TEST_F(ExpanderClicks, AClickOnTheExpanderOpensTheRowAndASecondClosesIt)
{
    Click(Expander(4));
    ASSERT_EQ(list->m_rows[4].state, StudiesListItem::kExpanded);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    // His own CR study opened into its series, then his CT as a related study.
    ASSERT_GT(list->m_rows.size(), 7u);
    EXPECT_EQ(list->m_rows[5].level, 1);
    EXPECT_EQ(RowStudyUID(list->m_rows[5]), kArchibaldCrUid);
    const std::size_t related = 5 + 1 + static_cast<std::size_t>(list->m_rows[5].childRows);
    ASSERT_LT(related, list->m_rows.size());
    EXPECT_EQ(RowStudyUID(list->m_rows[related]), kArchibaldCtUid);
    EXPECT_EQ(list->m_rows[related].level, 1);
    EXPECT_TRUE(RowsAreNumbered());

    // Doe^Peter's CT above opens too; Doe^Archibald's row and its embedded list move down.
    Click(Expander(3));
    ASSERT_EQ(list->m_rows[3].state, StudiesListItem::kExpanded);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_TRUE(RowsAreNumbered());

    const int archibald = 3 + 1 + list->m_rows[3].childRows;
    ASSERT_EQ(RowStudyUID(list->m_rows[static_cast<std::size_t>(archibald)]), kArchibaldCrUid);
    Click(Expander(archibald));
    EXPECT_EQ(list->m_rows[static_cast<std::size_t>(archibald)].state, StudiesListItem::kCollapsed);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_TRUE(RowsAreNumbered());
}

TEST_F(ExpanderClicks, AClickBesideTheExpanderLeavesTheRowAsItIs)
{
    Click(RowPoint(4, kIcon + 3 + 10));
    EXPECT_EQ(list->m_rows[4].state, StudiesListItem::kCollapsed);
    EXPECT_EQ(list->m_rows.size(), 6u);
    EXPECT_EQ(SelectedRows(), std::vector<int>{4});
}

TEST_F(ExpanderClicks, AClickOnAnOfflineStudysExpanderNeitherOpensNorClosesIt)
{
    SetOffline(kArchibaldCrUid, true);
    Click(Expander(4));
    EXPECT_EQ(list->m_rows[4].state, StudiesListItem::kCollapsed);
    EXPECT_EQ(list->m_rows.size(), 6u);

    // Opened while online, then offline: it stays open.
    SetOffline(kArchibaldCrUid, false);
    Click(Expander(4));
    ASSERT_EQ(list->m_rows[4].state, StudiesListItem::kExpanded);
    const std::size_t rows = list->m_rows.size();
    SetOffline(kArchibaldCrUid, true);
    Click(Expander(4));
    EXPECT_EQ(list->m_rows[4].state, StudiesListItem::kExpanded);
    EXPECT_EQ(list->m_rows.size(), rows);
}

TEST_F(ExpanderClicks, TheOpenedRowsSeriesListTellsTheListWhatIsChosenInIt)
{
    Click(Expander(4));
    ASSERT_EQ(list->m_rows[5].level, 1);
    CListCtrlPlus* lines = list->m_rows[5].GetSeriesList();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetItemCount(), 3) << "Doe^Archibald's three CR series";

    m_messages->Reset();
    lines->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    qvtest::PumpDialogInput();
    EXPECT_EQ(list->m_seriesListFocusRow, 5);
    EXPECT_EQ(m_messages->Count(), 1);

    FocusList();
    list->m_seriesListFocusRow = -1;
    ::SetFocus(lines->GetSafeHwnd());
    qvtest::PumpDialogInput();
    EXPECT_EQ(list->m_seriesListFocusRow, 5);
}
}
