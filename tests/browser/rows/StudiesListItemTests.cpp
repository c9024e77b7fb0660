// One row of the studies list: what its constructors give, what a move takes and shares, what
// collapsing keeps, and that a row's embedded series list goes with the row; and the layout
// check of the rows, which must see each way a layout can go wrong.
#include "browser/list/StudiesListItem.h"

#include "tests/browser/RowInvariants.h"
#include "tests/browser/TestListOwner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace browsertest;

// The tests build rows by hand over small study lists and follow two kinds of ownership: the
// counted references to studies and related lists, seen through use_count, and the embedded list
// window, seen through IsWindow on a handle saved beforehand. The window tests need the scene of
// StudiesListScene, while the constructor and layout tests run without it. The last test fills
// plain rows from a table and compares the verdict of the layout check with the expected one.
STUDY ItemRecord(const std::string& uid)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.sourceKey = {1, -1};
    return record;
}

SERIES ItemSeries(const std::string& uid)
{
    SERIES series;
    series.seriesInstanceUID = uid;
    return series;
}

TEST(StudiesListItemMade, AStudyRowIsCollapsedAndASpacerRowIsEmpty)
{
    const ListPtr studies = MakeStudiesList({ItemRecord("1.1")});
    const StudyPtr study = StudiesOf(studies).front();
    // The baseline already includes the pointers held here and by the list, so the row alone
    // accounts for the one count more inside the block, and for its return at the closing brace.
    const long before = study->use_count();
    {
        const StudiesListItem row(study, 1);
        EXPECT_EQ(row.study, study);
        EXPECT_EQ(study->use_count(), before + 1) << "the row holds one count of its study";
        EXPECT_FALSE(row.relatedStudies);
        EXPECT_EQ(row.state, 'c');
        EXPECT_EQ(row.level, 1);
        EXPECT_EQ(row.childRows, 0);
        EXPECT_EQ(row.seriesSort, 0);
        EXPECT_TRUE(row.series.empty());
        EXPECT_TRUE(row.seriesOrder.empty());
        EXPECT_FALSE(row.seriesList);
    }
    EXPECT_EQ(study->use_count(), before);

    // A null study gives the same kind of row as the default constructor: state 0 instead of 'c',
    // which is what makes it a spacer row.
    const StudiesListItem nullStudy(nullptr, 0);
    EXPECT_EQ(nullStudy.state, 0) << "a row without a study has no state";
    EXPECT_TRUE(IsSpacerRow(nullStudy));
    EXPECT_TRUE(IsSpacerRow(StudiesListItem()));
}

using StudiesListItemWindows = StudiesListScene;

TEST_F(StudiesListItemWindows, AMoveTakesTheSeriesAndTheListAndSharesTheCounts)
{
    const ListPtr studies = MakeStudiesList({ItemRecord("1.1"), ItemRecord("1.2")});
    const StudyPtr study = StudiesOf(studies).front();
    const ListPtr related = MakeStudiesList({});
    // Both counts are taken before any row exists. After the move the source and the target each
    // hold a reference, hence the + 2 checked below.
    const long studyCount = study->use_count();
    const long relatedCount = related->use_count();

    StudiesListItem row(study, 0);
    row.relatedStudies = related;
    row.state = 'x';
    row.childRows = 3;
    row.seriesSort = -2;
    row.series = {ItemSeries("s1"), ItemSeries("s2")};
    row.seriesOrder = {1, 0};
    row.seriesList = MakeSeriesList(0);
    // The raw pointer and the window handle are saved before the move, so the test can show that
    // the same object and the same window travel along and that no new list is made.
    CListCtrlPlus* const window = row.seriesList.get();
    const HWND handle = window->GetSafeHwnd();

    StudiesListItem moved(std::move(row));
    EXPECT_EQ(moved.study, study);
    EXPECT_EQ(moved.relatedStudies, related);
    // NOLINTNEXTLINE(bugprone-use-after-move): what a moved-from row keeps is the point.
    EXPECT_EQ(row.study, study) << "the references are copied, not taken";
    EXPECT_EQ(row.relatedStudies, related);
    EXPECT_EQ(study->use_count(), studyCount + 2);
    EXPECT_EQ(related->use_count(), relatedCount + 2);
    EXPECT_EQ(moved.state, 'x');
    EXPECT_EQ(moved.childRows, 3);
    EXPECT_EQ(moved.seriesSort, -2);
    ASSERT_EQ(moved.series.size(), 2u);
    EXPECT_EQ(moved.series[1].seriesInstanceUID, "s2");
    EXPECT_EQ(moved.seriesOrder, (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(moved.seriesList.get(), window);
    // Unlike the counted references, the list window has a single owner, so the source must be
    // left without it; otherwise two rows would destroy one window.
    EXPECT_FALSE(row.seriesList);
    EXPECT_TRUE(row.series.empty());

    // Assignment over a row with a list of its own closes that list and releases its study.
    const StudyPtr other = StudiesOf(studies).back();
    // The target differs from the moved row in its study, its level and its list, so each of the
    // three shows whether the assignment replaced it.
    StudiesListItem target(other, 1);
    target.seriesList = MakeSeriesList(1);
    const HWND replaced = target.seriesList->GetSafeHwnd();
    // This count includes the one the target holds, so it must fall by exactly one when the
    // assignment drops that study.
    const long otherCount = other->use_count();
    target = std::move(moved);
    EXPECT_FALSE(::IsWindow(replaced)) << "the list the target held is destroyed";
    EXPECT_EQ(other->use_count(), otherCount - 1);
    EXPECT_EQ(target.study, study);
    EXPECT_EQ(target.level, 0);
    EXPECT_EQ(target.seriesList.get(), window);
    EXPECT_EQ(target.seriesList->GetSafeHwnd(), handle);

    // An assignment that first closed the target's own list would destroy the very window it is
    // about to take, so the handle is checked again afterwards.
    target = std::move(target);
    // NOLINTNEXTLINE(bugprone-use-after-move): a row assigned to itself is still whole.
    EXPECT_EQ(target.seriesList.get(), window) << "assigning a row to itself keeps it";
    EXPECT_TRUE(::IsWindow(handle));
}

TEST_F(StudiesListItemWindows, CollapsingClosesTheListAndKeepsTheSeries)
{
    const ListPtr studies = MakeStudiesList({ItemRecord("1.1")});
    StudiesListItem row(StudiesOf(studies).front(), 0);
    row.relatedStudies = MakeStudiesList({});
    row.state = 'x';
    row.childRows = 4;
    row.seriesSort = 3;
    row.series = {ItemSeries("s1")};
    row.seriesOrder = {0};
    row.seriesList = MakeSeriesList(0);
    const HWND handle = row.seriesList->GetSafeHwnd();

    // Collapsing gives up what belongs to the open display, namely the window, the related list
    // and the child count. The loaded series, their order and the sort column stay.
    row.Collapse();
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_FALSE(row.seriesList);
    EXPECT_FALSE(row.relatedStudies);
    EXPECT_EQ(row.state, 'c');
    EXPECT_EQ(row.childRows, 0);
    EXPECT_EQ(row.seriesSort, 3);
    EXPECT_EQ(row.series.size(), 1u);
    EXPECT_EQ(row.seriesOrder.size(), 1u);

    // A collapsed row does not change, even with fields a collapse would clear.
    row.childRows = 2;
    row.relatedStudies = MakeStudiesList({});
    row.Collapse();
    EXPECT_EQ(row.childRows, 2);
    EXPECT_TRUE(row.relatedStudies);
    StudiesListItem spacer;
    // A spacer row has state 0, and collapsing must not turn it into a collapsed study row.
    spacer.Collapse();
    EXPECT_TRUE(IsSpacerRow(spacer));
}

TEST_F(StudiesListItemWindows, DestroyingARowDestroysItsListWindow)
{
    const ListPtr studies = MakeStudiesList({ItemRecord("1.1")});
    // Declared outside the block because the handle has to outlive the row whose destructor is
    // being checked.
    HWND handle = nullptr;
    {
        StudiesListItem row(StudiesOf(studies).front(), 0);
        row.state = 'x';
        row.seriesList = MakeSeriesList(0);
        handle = row.seriesList->GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(handle));
    }
    EXPECT_FALSE(::IsWindow(handle));

    // The state is still 'c' here, a state in which Collapse changes nothing; CloseSeriesList
    // closes the window all the same.
    StudiesListItem row(StudiesOf(studies).front(), 0);
    row.seriesList = MakeSeriesList(0);
    handle = row.seriesList->GetSafeHwnd();
    row.CloseSeriesList();
    EXPECT_FALSE(row.seriesList);
    EXPECT_FALSE(::IsWindow(handle));
    // A second call finds no list and must do nothing.
    row.CloseSeriesList();
}

// Layouts made by hand: each broken one is refused, the sound ones pass.
TEST(StudiesListRowLayout, TheCheckRefusesEachBrokenLayout)
{
    const ListPtr studies = MakeStudiesList({ItemRecord("1.1"), ItemRecord("1.2"), ItemRecord("1.3")});
    const std::vector<StudyPtr> all = StudiesOf(studies);
    // A row: study index (-1 none), level, state, childRows.
    struct Row {
        int study;
        int level;
        int state;
        int childRows;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        bool holds;
    };
    // A parent's childRows counts all rows beneath it, those of its children included. In the
    // related path, 5 is the own study at level 1, its 2 spacer rows and 2 related studies; the
    // last row, at level 0, belongs to nobody. In the case of the child that owns too much, the
    // parent counts 2, but the child row and its 2 spacers make 3.
    const Case cases[] = {
        {"no rows", {}, true},
        {"collapsed rows", {{0, 0, 'c', 0}, {1, 0, 'c', 0}}, true},
        {"series path", {{0, 0, 'x', 2}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {1, 0, 'c', 0}}, true},
        {"related path",
         {{0, 0, 'x', 5}, {0, 1, 'x', 2}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {1, 1, 'c', 0}, {2, 1, 'c', 0}, {1, 0, 'c', 0}},
         true},
        {"a spacer row on its own", {{0, 0, 'c', 0}, {-1, 0, 0, 0}}, false},
        {"a level-1 row without a parent", {{1, 1, 'c', 0}}, false},
        {"a collapsed row that owns rows", {{0, 0, 'c', 1}, {-1, 0, 0, 0}}, false},
        {"too few spacer rows", {{0, 0, 'x', 2}, {-1, 0, 0, 0}}, false},
        {"a study row among the spacer rows", {{0, 0, 'x', 2}, {-1, 0, 0, 0}, {1, 0, 'c', 0}}, false},
        {"a related path without the own study first", {{0, 0, 'x', 2}, {1, 1, 'c', 0}, {2, 1, 'c', 0}}, false},
        {"a child that owns more than the parent counts",
         {{0, 0, 'x', 2}, {0, 1, 'x', 2}, {-1, 0, 0, 0}, {-1, 0, 0, 0}},
         false},
        {"an unknown state", {{0, 0, 'z', 0}}, false},
        {"a spacer row at level 1", {{0, 0, 'x', 1}, {-1, 1, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StudiesListItem> rows;
        for (const Row& row : c.rows) {
            // The constructor sets the state to 'c', or to 0 without a study. The table's values
            // then overwrite it, so that combinations the constructor does not give, such as state
            // 'z', can be tried. The reference is used only before the next emplace_back, which
            // may move the rows.
            StudiesListItem& item =
                rows.emplace_back(row.study >= 0 ? all[static_cast<std::size_t>(row.study)] : nullptr, row.level);
            item.state = row.state;
            item.childRows = row.childRows;
        }
        // The second call is evaluated only when the comparison fails, to add the check's own
        // message to the output.
        EXPECT_EQ(static_cast<bool>(RowsKeepTheirLayout(rows)), c.holds) << RowsKeepTheirLayout(rows).message();
    }
}

}
