// The mouse on the studies list: where a press counts as one on the expander, which double clicks
// open the selected studies, and which clicks leave the embedded lists' selections alone.
#include "tests/browser/input/InputScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace inputtest;

// Rows: 0 Ames expanded into related studies, 1 Ames's own study at level 1, 2 his older study
// at level 1, 3 Berg. All offline, so that no click on an expander opens or closes a row.
class OfflineRelatedRows : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        STUDY ames = NamedRecord("7.1", "Ames^Ada");
        STUDY older = NamedRecord("7.2", "Ames^Ada");
        STUDY berg = NamedRecord("7.3", "Berg^Bo");
        for (STUDY* record : {&ames, &older, &berg})
            record->offline = true;
        m_shown = MakeStudiesList({ames, berg});
        m_related = MakeStudiesList({older});
        std::vector<SavedExpandedRow> saved(1);
        saved[0].row = StudiesListItem(FindStudy(m_shown, "7.1"), 0);
        saved[0].row.state = StudiesListItem::kExpanded;
        saved[0].row.relatedStudies = m_related;
        saved[0].children.emplace_back(FindStudy(m_shown, "7.1"), 1);
        saved[0].children.emplace_back(FindStudy(m_related, "7.2"), 1);
        ShowStudies(m_shown, m_source, false, saved);
        ASSERT_TRUE(RowsKeepTheirLayout(*list));
        ASSERT_EQ(list->m_rows.size(), 4u);
        ASSERT_EQ(list->m_rows[2].level, 1);
        ASSERT_EQ(list->m_rows[2].state, StudiesListItem::kCollapsed);
        FocusList();
    }

    // Left of the expander's reach, under the last row, on the screen.
    POINT BelowTheRows() const
    {
        const RECT last = RowRect(static_cast<int>(list->m_rows.size()) - 1);
        POINT below{last.left + 5, last.bottom + 30};
        ::ClientToScreen(ListWindow(), &below);
        return below;
    }

    ListPtr m_related;
};

TEST_F(OfflineRelatedRows, APressCountsAsOnTheExpanderWithinItsIconsFromTheRowsStart)
{
    // One icon (16) and 3 pixels from the row's left edge; a level-1 row's run starts one icon
    // further right; two icons for the worklist.
    struct Case {
        std::int32_t sourceKind;
        int row;
        int x;
        bool onExpander;
    };
    constexpr std::int32_t local = zodcm::StudiesSourceKey::kLocalStudies;
    constexpr std::int32_t worklist = zodcm::StudiesSourceKey::kWorklist;
    const Case cases[] = {
        {local, 3, 2, true},      {local, 3, 18, true},    {local, 3, 19, false},    {local, 2, 10, false},
        {local, 2, 16, true},     {local, 2, 34, true},    {local, 2, 35, false},    {worklist, 3, 34, true},
        {worklist, 3, 35, false}, {worklist, 2, 50, true}, {worklist, 2, 51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source kind " << c.sourceKind << ", row " << c.row << ", x " << c.x);
        list->m_sourceKey.kind = c.sourceKind;
        list->m_pressedOnExpander = !c.onExpander;
        Click(RowPoint(c.row, c.x));
        EXPECT_EQ(list->m_pressedOnExpander, c.onExpander);
    }

    // A press below the rows leaves the flag as it was.
    list->m_pressedOnExpander = true;
    Click(BelowTheRows());
    EXPECT_TRUE(list->m_pressedOnExpander);
}

TEST_F(OfflineRelatedRows, ADoubleClickOpensTheSelectedStudiesUnlessOnTheExpanderOrInColumnZero)
{
    struct Case {
        const char* what;
        int row;
        int x; // from the row's left edge; -1: in the middle of the patient name's cell
        int opened;
    };
    const Case cases[] = {
        {"on a top-level row's name", 3, -1, 1},
        {"in column 0 of a top-level row", 3, 5, 0},
        {"on a level-1 row's expander, which lies in column 1", 2, 24, 0},
        {"in column 1 of a level-1 row right of its expander", 2, 60, 1},
        {"on a level-1 row's name", 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.opened = 0;
        DoubleClick(c.x < 0 ? CellPoint(c.row, list->ColumnToVisible(browser::kPatientNameColumn))
                            : RowPoint(c.row, c.x));
        EXPECT_EQ(SelectedRows(), std::vector<int>{c.row});
        EXPECT_EQ(owner.opened, c.opened);
    }

    // Below the rows nothing is selected any more.
    owner.opened = 0;
    DoubleClick(BelowTheRows());
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(owner.opened, 0);
}

// Rows: 0 Ames expanded over rows 1 and 2 with an embedded list, 3 Berg.
class EmbeddedSelections : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowRows({{"Ames^Ada", true, 2}, {"Berg^Bo"}}));
        FocusList();
    }
    void ChooseLines()
    {
        Lines(0).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Lines(0).SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        list->m_seriesListFocusRow = 0;
    }
};

TEST_F(EmbeddedSelections, OnlyAClickWithoutShiftOrCtrlClearsThem)
{
    struct Case {
        const char* what;
        UINT held; // 0 for none
        bool kept;
    };
    const Case cases[] = {
        {"Shift", VK_SHIFT, true},
        {"Ctrl", VK_CONTROL, true},
        {"no key", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ClearSelection();
        ChooseLines();
        if (c.held != 0)
            ClickHolding(c.held, RowPoint(3, 60));
        else
            Click(RowPoint(3, 60));
        EXPECT_EQ(Lines(0).GetSelectedItems(), c.kept ? (std::vector<int>{0, 2}) : std::vector<int>{});
        EXPECT_EQ(list->m_seriesListFocusRow, c.kept ? 0 : -1);
        EXPECT_EQ(SelectedRows(), std::vector<int>{3}) << "the click chose its row";
    }
}

TEST_F(EmbeddedSelections, ARightPressClearsThemUnlessShiftOrCtrlIsHeld)
{
    struct Case {
        const char* what;
        UINT held;
        bool kept;
    };
    const Case cases[] = {
        {"Ctrl", VK_CONTROL, true},
        {"Shift", VK_SHIFT, true},
        {"no key", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseLines();
        RightClick(RowPoint(3, 60), c.held);
        EXPECT_EQ(Lines(0).GetSelectedItems(), c.kept ? (std::vector<int>{0, 2}) : std::vector<int>{});
    }
}

}
