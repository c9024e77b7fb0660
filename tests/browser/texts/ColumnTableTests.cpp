// The studies list's table of columns, and the positions and widths it reads back for its layout
// record from its records and its header.
#include "browser/list/CStudiesListCtrl.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/HeadlessScreen.h"
#include "tests/browser/TestListOwner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace columntabletest {

TEST(StudiesColumnTable, HoldsThirteenColumnsInKindOrderWithGappedPositions)
{
    const auto host = qvtest::UseHeadlessScreen();
    struct Expected {
        int title;
        int position;
        bool rightAligned;
    };
    const Expected expected[] = {
        {0, 0, false},
        {IDS_PATIENT_ID, 1, false},
        {IDS_PATIENT_NAME, 2, false},
        {IDS_SEX, 3, false},
        {IDS_DATE_OF_BIRTH, 4, true},
        {IDS_STUDY_DATE, 6, true},
        {IDS_STUDY_TIME, 7, false},
        {IDS_STUDY_ID, 8, false},
        {IDS_MODALITY, 9, false},
        {IDS_DESCRIPTION, 12, false},
        {IDS_ACCESSION_NO_, 13, false},
        {IDS_REFERRING_PHYSICIAN, 14, false},
        {IDS_STUDY_UID, 15, false},
    };
    {
        const CStudiesListCtrl list(nullptr);
        const std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
        ASSERT_EQ(table.size(), std::size(expected));
        for (std::size_t kind = 0; kind < table.size(); ++kind) {
            SCOPED_TRACE(kind);
            const CStudiesListCtrl::ColumnTableEntry& entry = table[kind];
            EXPECT_EQ(entry.title, expected[kind].title);
            EXPECT_EQ(entry.position, expected[kind].position);
            EXPECT_EQ(entry.rightAligned, expected[kind].rightAligned);
            EXPECT_EQ(entry.hidingMask, 0);
            EXPECT_FALSE(entry.splitButton);
            EXPECT_FALSE(entry.headerFlag);
            // The state column's width is fixed in pixels; the others follow their titles.
            EXPECT_EQ(entry.width, kind == 0 ? 20 : list.DefaultColumnWidth(entry.title));
        }
    }
    qvtest::UseStandardHeadlessDisplay();
}

class StudiesColumnPositions : public browsertest::StudiesListScene {
protected:
    // A record of `kind` at `position`, shown at header item `item` (-1: none).
    void AddColumn(int kind, int position, bool visible, int width, int item)
    {
        CStudiesListCtrl::ColumnRecord record;
        record.position = position;
        record.visible = visible;
        record.width = width;
        list->m_columns.push_back(record);
        list->m_columnToVisible.push_back(item);
        if (item >= 0) {
            ASSERT_EQ(list->InsertColumn(item, L"column", LVCFMT_LEFT, width), item);
            list->m_visibleToColumn.push_back(kind);
        }
        list->m_columnCount = static_cast<int>(list->m_columns.size());
    }
};

TEST_F(StudiesColumnPositions, ReadShownWidthsFromTheHeaderAndKeepHiddenOnes)
{
    ASSERT_NO_FATAL_FAILURE(AddColumn(0, 0, true, 20, 0));
    ASSERT_NO_FATAL_FAILURE(AddColumn(1, 3, true, 50, 1));
    ASSERT_NO_FATAL_FAILURE(AddColumn(2, 1, true, 97, 2));
    ASSERT_NO_FATAL_FAILURE(AddColumn(3, 2, false, 120, -1)); // hidden, keeps its width
    ASSERT_NO_FATAL_FAILURE(AddColumn(4, 4, true, 46, -1));   // shown, but hidden by the mask
    ASSERT_TRUE(list->SetColumnWidth(1, 77));                 // the user resized the patient ID

    std::vector<int> positions;
    std::vector<std::pair<int, int>> widths;
    list->GetColumnPositions(positions, widths);

    EXPECT_EQ(positions, (std::vector<int>{0, 3, 1, 2, 4}));
    const std::vector<std::pair<int, int>> expected = {{20, 20}, {77, 77}, {97, 97}, {0, 120}, {46, 46}};
    EXPECT_EQ(widths, expected);
    EXPECT_EQ(list->m_columns[1].width, 77);
}

} // namespace columntabletest
