// What keeps spacer rows out of the selection: a navigation key that lands on them goes on to the
// next study row in its direction (or back where it came from), a click on one chooses the last
// study row again, and a range leaves them out. Every change is posted to the page; the row whose
// embedded list had the focus is forgotten when the focus comes from elsewhere.
#include "tests/browser/input/InputScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace inputtest;

// Rows: 0 Ames (expanded over rows 1 and 2), 3 Berg, 4 Cole (expanded over rows 5 and 6, the
// list's last rows).
class SpacerRows : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowRows({{"Ames^Ada", true, 2}, {"Berg^Bo"}, {"Cole^Cy", true, 2}}));
        ASSERT_EQ(list->m_rows.size(), 7u);
        FocusList();
    }
};

TEST_F(SpacerRows, ANavigationKeyOntoSpacerRowsGoesOnToTheNextStudyRowOrBack)
{
    struct Case {
        const char* what;
        int from;
        UINT key;
        int to;
    };
    const Case cases[] = {
        {"down over Ames's spacer rows to Berg", 0, VK_DOWN, 3},
        {"up over them to Ames", 3, VK_UP, 0},
        {"down from Cole: no study row below, so back to Cole", 4, VK_DOWN, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ClearSelection();
        Choose(c.from);
        Press(c.key);
        EXPECT_EQ(SelectedRows(), std::vector<int>{c.to});
        EXPECT_EQ(FocusedRow(), c.to);
        EXPECT_EQ(list->m_focusRow, c.to) << "the spacer row that had the focus for a moment is not the focus row";
        EXPECT_EQ(list->m_lastStudyRow, c.from);
        EXPECT_FALSE(list->m_keyboardMove);
    }
}

TEST_F(SpacerRows, AClickOnASpacerRowChoosesTheLastStudyRowAgain)
{
    Click(RowPoint(3, 10));
    ASSERT_EQ(SelectedRows(), std::vector<int>{3});
    // Left of the embedded list, which lies over the rest of the spacer row.
    Click(RowPoint(1, 10));
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(FocusedRow(), 3);
    EXPECT_EQ(list->m_lastStudyRow, 3);
}

TEST_F(SpacerRows, ARangeOfRowsLeavesTheSpacerRowsOut)
{
    Click(RowPoint(0, 60));
    ClickHolding(VK_SHIFT, RowPoint(4, 60));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 3, 4}));

    list->ClearSelection();
    PressWithControl('A');
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 3, 4}));
}

TEST_F(SpacerRows, EveryChangeOfTheRowsSelectionIsPostedToThePage)
{
    qvtest::PumpDialogInput();
    m_messages->Reset();
    qvtest::PumpDialogInput();
    EXPECT_EQ(m_messages->Count(), 0);
    Click(RowPoint(3, 60));
    EXPECT_GT(m_messages->Count(), 0);

    // So does a change in an embedded list.
    m_messages->Reset();
    Lines(0).SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    qvtest::PumpDialogInput();
    EXPECT_EQ(m_messages->Count(), 1);
}

TEST_F(SpacerRows, TheFocusFromElsewhereForgetsTheRowWhoseEmbeddedListHadIt)
{
    ::SetFocus(Lines(4).GetSafeHwnd());
    qvtest::PumpDialogInput();
    EXPECT_EQ(list->m_seriesListFocusRow, 4) << "the embedded list told the list it has the focus";

    FocusList();
    EXPECT_EQ(list->m_seriesListFocusRow, -1) << "back from the embedded list";

    ::SetFocus(Lines(4).GetSafeHwnd());
    qvtest::PumpDialogInput();
    ASSERT_EQ(list->m_seriesListFocusRow, 4);
    ::SetFocus(page.GetSafeHwnd());
    qvtest::PumpDialogInput();
    FocusList();
    EXPECT_EQ(list->m_seriesListFocusRow, -1) << "from the page";

    // Only the list itself as the window that had the focus keeps the row.
    list->m_seriesListFocusRow = 4;
    ::SendMessageW(list->GetSafeHwnd(), WM_SETFOCUS, reinterpret_cast<WPARAM>(list->GetSafeHwnd()), 0);
    EXPECT_EQ(list->m_seriesListFocusRow, 4);
}

}
