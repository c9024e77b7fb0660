// What a refill keeps of the rows: expanded rows with their embedded lists, the selected rows
// found again by study, parent and source, and the focused row.
#include "tests/browser/refresh/RefreshScene.h"

#include "dicom/ListOfStudies.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace refreshtest;

// Four studies of the local store in list order (key 0), and, from the worklist, a copy of
// Gray's study under its UID. Ames's row is opened by hand into its own study's embedded list
// of two series and the related study of Bell.
class RefillKeeps : public RefreshScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RefreshScene::SetUp());
        m_studies = MakeStudiesList({Record("4.1", "Ames", 4), Record("4.2", "Bell", 3), Record("4.3", "Gray", 2),
                                     Record("4.3", "Gray@worklist", 1, kWorklist)});
        Publish(m_studies);
        StoreSortKey(0);
        Refill();
        ExpandByHand(0, {Record("4.2", "Bell", 3)}, {MakeSeries("4.1.1", 1), MakeSeries("4.1.2", 2)});
        ASSERT_EQ(RowNames(),
                  (std::vector<std::string>{"Ames", " Ames", "-", "-", " Bell", "Bell", "Gray", "Gray@worklist"}));
        ASSERT_TRUE(RowsKeepTheirLayout(*list));
        m_seriesList = list->m_rows[1].seriesList->GetSafeHwnd();
    }

    ListPtr m_studies;
    HWND m_seriesList = nullptr;
};

TEST_F(RefillKeeps, ExpandedRowsComeBackWithTheirListsAtTheirNewRows)
{
    // Ames's study goes last.
    StoreSortKey(-5);
    Refill();
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"Ames", " Ames", "-", "-", " Bell", "Bell", "Gray", "Gray@worklist"}));
    StoreSortKey(5);
    Refill();
    ASSERT_EQ(RowNames(),
              (std::vector<std::string>{"Gray@worklist", "Gray", "Bell", "Ames", " Ames", "-", "-", " Bell"}));
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    ASSERT_TRUE(list->m_rows[4].seriesList);
    EXPECT_EQ(list->m_rows[4].seriesList->GetSafeHwnd(), m_seriesList) << "the same window";
    EXPECT_EQ(list->m_rows[4].seriesList->m_ownerRow, 4);
    EXPECT_EQ(ItemCount(), 8);

    // An expanded row whose study left the list goes with its embedded list.
    m_studies->Modify([](DicomServices::ListOfStudies& studies, bool&) {
        for (auto study = studies.GetStudies().begin(); study != studies.GetStudies().end(); ++study)
            if ((*study)->GetStudy().patientName == "Ames") {
                studies.Erase(study);
                return;
            }
    });
    Refill();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Gray@worklist", "Gray", "Bell"}));
    EXPECT_FALSE(::IsWindow(m_seriesList));
    EXPECT_EQ(ItemCount(), 3);
}

TEST_F(RefillKeeps, SelectedRowsAreFoundAgainByStudyParentAndSource)
{
    struct Case {
        const char* what;
        std::vector<std::string> selected; // rows selected before, by name
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"a related row, not the same study's top-level row", {" Bell"}, {" Bell"}},
        {"a top-level row, not the same study as a related row", {"Bell"}, {"Bell"}},
        {"the local store's copy, not the worklist's", {"Gray"}, {"Gray"}},
        {"the worklist's copy, not the local store's", {"Gray@worklist"}, {"Gray@worklist"}},
        {"the own study's related row, not its parent", {" Ames"}, {" Ames"}},
        {"several", {"Ames", " Bell", "Gray@worklist"}, {"Gray@worklist", "Ames", " Bell"}},
        {"a spacer row is forgotten", {"-"}, {}},
    };
    int key = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ClearSelection();
        for (const std::string& name : c.selected)
            SelectRow(RowNamed(name));
        // Each refill turns the order round, so that rows come back at other indexes.
        StoreSortKey(key);
        key = -key;
        Refill();
        ASSERT_TRUE(RowsKeepTheirLayout(*list));
        // In the rows' new order.
        const std::vector<std::string> order = RowNames();
        std::vector<std::string> expected = c.after;
        std::sort(expected.begin(), expected.end(), [&order](const std::string& x, const std::string& y) {
            return std::find(order.begin(), order.end(), x) < std::find(order.begin(), order.end(), y);
        });
        EXPECT_EQ(SelectedNames(), expected) << "rows now: " << ::testing::PrintToString(RowNames());
        EXPECT_EQ(list->m_rememberedRow, -1);
    }
}

TEST_F(RefillKeeps, TheFocusFollowsItsStudyWhenRowsWereSelectedAndStaysAtItsIndexOtherwise)
{
    struct Case {
        const char* what;
        std::vector<std::string> selected;
        int focusRow;           // before the refill
        std::string focusAfter; // the focused row's name afterwards
        int focusRowAfter;
    };
    // The rows after sorting by date ascending:
    // 0 Gray@worklist, 1 Gray, 2 Bell, 3 Ames, 4 " Ames", 5 -, 6 -, 7 " Bell".
    const Case cases[] = {
        {"a selected study keeps the focus", {"Bell", "Gray"}, 5, "Bell", 2},
        {"the focus goes with the study of the focused row", {"Gray"}, 4, " Bell", 7},
        {"a focused spacer row: the focus stays at its index", {"Gray"}, 2, "Bell", 2},
        {"nothing selected: the index stays", {}, 3, "Ames", 3},
        {"nothing selected, the study elsewhere now", {}, 0, "Gray@worklist", 0},
        {"nothing selected, an index past the rows: row 0", {}, 12, "Gray@worklist", 0},
        {"no row focused: row 0", {}, -1, "Gray@worklist", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSortKey(0);
        Refill();
        list->ClearSelection();
        for (const std::string& name : c.selected)
            SelectRow(RowNamed(name));
        list->m_focusRow = c.focusRow;
        StoreSortKey(5);
        Refill();
        EXPECT_EQ(list->m_focusRow, c.focusRowAfter);
        EXPECT_EQ(FocusedRow(), c.focusRowAfter) << "the row carries the focus state";
        EXPECT_EQ(RowName(list->m_rows[static_cast<std::size_t>(c.focusRowAfter)]), c.focusAfter);
    }
}

TEST_F(RefillKeeps, TheFocusedRowIsScrolledIntoView)
{
    Publish(MakeStudiesList(NumberedRecords("5", 60)));
    StoreSortKey(5);
    list->m_focusRow = 50;
    Refill();
    ASSERT_EQ(ItemCount(), 60);
    const int top = list->GetTopIndex();
    EXPECT_LE(top, 50);
    EXPECT_GT(top + list->GetCountPerPage(), 50);
    EXPECT_EQ(FocusedRow(), 50);
}

}
