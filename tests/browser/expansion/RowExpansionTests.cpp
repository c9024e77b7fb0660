// Expanding and collapsing the rows of the Doe studies: a top-level study opens into the
// patient's other studies, its own study first with its series list open; a related study opens
// its series list; collapsing takes away exactly the rows a row owns. The series come from the
// local store, or, for the studies of a DICOMDIR, from the records themselves.
#include "tests/browser/expansion/ExpansionScene.h"

#include "core/dicomtext/DicomDateTime.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace expansiontest;

using RealStudies = ExpansionScene;

// Passed to RowOf, which finds the top-level row showing this study and gives -1 if the list has
// none.
const char kPeterCtUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.1";

// Rows after the expansion, from the top: the study itself, its level-1 row, the spacers under
// that row's series list, then the related CT. If the level-1 row owns 6 spacers, the CT is at top
// + 8 and the top row owns 1 + 6 + 1 = 8 rows.
TEST_F(RealStudies, ArchibaldsCrOpensIntoItsOwnSeriesAndThenHisEarlierCt)
{
    ShowStore();
    const int top = RowOf(kArchibaldCrUid);
    ASSERT_GE(top, 0);
    const std::size_t rowsBefore = list->m_rows.size();
    EXPECT_TRUE(Expand(top));
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_EQ(ItemCount(), static_cast<int>(list->m_rows.size()));

    // References into the row storage are taken only after Expand, since inserting rows can
    // invalidate earlier ones. Nothing below adds or removes rows, so these two stay valid to the
    // end of the test.
    const StudiesListItem& expanded = Row(top);
    EXPECT_EQ(expanded.state, StudiesListItem::kExpanded);
    ASSERT_TRUE(expanded.relatedStudies);
    EXPECT_FALSE(expanded.seriesList) << "the top row's own series open on its level-1 row";

    // Its own study again, open on its three series of one image each.
    const StudiesListItem& own = Row(top + 1);
    // The pointers are compared, not the UIDs: both rows must share one study entry.
    EXPECT_EQ(own.study, expanded.study);
    EXPECT_EQ(own.level, 1);
    EXPECT_EQ(own.state, StudiesListItem::kExpanded);
    ASSERT_TRUE(own.seriesList);
    EXPECT_EQ(own.seriesList->GetItemCount(), 3);
    EXPECT_EQ(SeriesDescriptions(top + 1),
              (std::vector<std::string>{"Cervical LAT", "Cervical OBLI 1", "Cervical OBLI 2"}));
    // This loop reads the series as the row stores them, while SeriesDescriptions above goes
    // through seriesOrder. Here both orders run by series number, from 1 to 3.
    for (std::size_t index = 0; index < own.series.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(own.series[index].seriesNumber, static_cast<int>(index) + 1);
        EXPECT_EQ(own.series[index].imageCount, 1);
        EXPECT_EQ(own.series[index].modality, "CR");
    }
    // The series list lies over its reserved rows; then comes the CT of 3 September 1995.
    const int related = top + 2 + own.childRows;
    for (int spacer = top + 2; spacer < related; ++spacer)
        EXPECT_TRUE(IsSpacerRow(Row(spacer))) << spacer;
    const StudiesListItem& ct = Row(related);
    EXPECT_EQ(RowStudyUID(ct), kArchibaldCtUid);
    EXPECT_EQ(ct.level, 1);
    EXPECT_EQ(ct.state, StudiesListItem::kCollapsed);
    EXPECT_EQ(ct.study->GetStudy().studyDate, DicomDateTime::DateToJulian(1995, 9, 3));
    EXPECT_NE(ct.study, m_doe.Find("Doe^Archibald", "CT, HEAD/BRAIN WO CONTRAST"))
        << "a related row shows the related-studies list's own entry";

    EXPECT_EQ(expanded.childRows, 1 + own.childRows + 1);
    // The top row was already counted in rowsBefore, so the list grows by exactly the rows it now
    // owns.
    EXPECT_EQ(list->m_rows.size(), rowsBefore + static_cast<std::size_t>(expanded.childRows));
    // One query serves the whole expansion: the related CT stays collapsed, so its series are not
    // asked for.
    EXPECT_EQ(owner.services.seriesQueries, 1);

    // A level-1 row's list stands one icon and its margin further right than column 0 ends.
    CRect place;
    ::GetWindowRect(own.seriesList->GetWrapper().GetSafeHwnd(), &place);
    // GetWindowRect answers in screen coordinates and GetItemRect in the list's client
    // coordinates; without the conversion the two places could not be compared.
    list->ScreenToClient(&place);
    CRect ownBounds;
    ASSERT_TRUE(list->GetItemRect(top + 1, &ownBounds, LVIR_BOUNDS));
    EXPECT_EQ(place.left, ownBounds.left + list->GetColumnWidth(0) + list->m_iconWidth + 3);
    EXPECT_EQ(place.top, ownBounds.bottom + 2);
}

TEST_F(RealStudies, OnlyACollapsedStudyRowOpensAndOnlyAnOpenRowCloses)
{
    ShowStore();
    const int top = RowOf(kPeterCtUid);
    ASSERT_TRUE(Expand(top));
    const std::size_t rows = list->m_rows.size();
    const int spacer = top + 2;
    ASSERT_TRUE(IsSpacerRow(Row(spacer)));
    // In turn: before the first row, one past the last, a spacer, the open top row, and its
    // level-1 row, which was opened with it. Each must be refused with false and leave the rows
    // alone.
    for (const int row : {-1, static_cast<int>(rows), spacer, top, top + 1}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Expand(row));
        EXPECT_EQ(list->m_rows.size(), rows);
    }
    // Level 1 must be given: the same study also has a top-level row, and RowOf looks at level 0
    // by default.
    const int collapsed = RowOf("Doe^Peter", "Carotids", 1);
    // CollapseRow's result is not passed on by Collapse, so the unchanged row count is what shows
    // that nothing was closed.
    for (const int row : {-1, static_cast<int>(rows), spacer, collapsed}) {
        SCOPED_TRACE(row);
        Collapse(row);
        EXPECT_EQ(list->m_rows.size(), rows);
    }
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
}

TEST_F(RealStudies, PetersCtListsHisThreeMrStudiesNewestFirst)
{
    ShowStore();
    const int top = RowOf(kPeterCtUid);
    ASSERT_GE(top, 0);
    ASSERT_TRUE(Expand(top));
    EXPECT_TRUE(RowsKeepTheirLayout(*list));

    std::vector<std::string> related;
    std::vector<int> times;
    // childRows counts every row below the top one, spacers included. With top at 0 and 5 spacers
    // it is 1 + 5 + 3 = 9: the related rows are 7, 8 and 9, and end is 10.
    const int end = top + 1 + Row(top).childRows;
    for (int row = top + 2 + Row(top + 1).childRows; row < end; ++row) {
        const STUDY record = Row(row).study->GetStudy();
        related.push_back(record.studyDescription);
        times.push_back(record.studyTime);
        // All three studies share this date, so their order rests on the time alone.
        EXPECT_EQ(record.studyDate, DicomDateTime::DateToJulian(2003, 5, 5));
    }
    EXPECT_EQ(related, (std::vector<std::string>{"Carotids", "Brain-MRA", "Brain"}));
    SaveScreenWhenAsked("peter-ct-expanded.png");
    // Study times count ten-thousandths of a second since midnight: 05:07:43 is 18463 seconds,
    // hence 184630000. A full day gives 864000000, which still fits a 32-bit int.
    EXPECT_EQ(times, (std::vector<int>{(5 * 3600 + 7 * 60 + 43) * 10000, (4 * 3600 + 53 * 60 + 57) * 10000,
                                       (2 * 3600 + 51 * 60 + 9) * 10000}));
}

TEST_F(RealStudies, CollapsingALevelOneRowTakesAwayExactlyItsRows)
{
    ShowStore();
    const int top = RowOf(kPeterCtUid);
    ASSERT_TRUE(Expand(top));
    const int mra = RowOf("Doe^Peter", "Brain-MRA", 1);
    ASSERT_GT(mra, top);
    ASSERT_TRUE(Expand(mra));
    ASSERT_TRUE(RowsKeepTheirLayout(*list));
    const StudiesListItem& opened = Row(mra);
    ASSERT_TRUE(opened.seriesList);
    EXPECT_EQ(opened.seriesList->GetItemCount(), static_cast<int>(opened.series.size()));
    // The window handle is fetched while the row still holds its list. After the collapse the row
    // has no list to ask, and only the saved handle can show that the window is gone.
    const HWND mraLines = opened.seriesList->GetWrapper().GetSafeHwnd();

    // These are copies, not references, because Collapse changes both counts.
    const int parentBefore = Row(top).childRows;
    const int owned = Row(mra).childRows;
    const std::size_t rowsBefore = list->m_rows.size();
    Collapse(mra);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    // A parent's count includes the rows nested below its children. If the own row and the MRA own
    // 5 spacers each, the top row has 1 + 5 + 3 + 5 = 14 before and 9 after.
    EXPECT_EQ(Row(top).childRows, parentBefore - owned);
    EXPECT_EQ(list->m_rows.size(), rowsBefore - static_cast<std::size_t>(owned));
    EXPECT_EQ(Row(mra).state, StudiesListItem::kCollapsed);
    EXPECT_FALSE(::IsWindow(mraLines)) << "collapsing closes the embedded list";
    for (const char* description : {"Carotids", "Brain-MRA", "Brain"})
        EXPECT_GT(RowOf("Doe^Peter", description, 1), top) << description << " stays a related row";
    EXPECT_TRUE(Row(top + 1).seriesList) << "the own study's list stays open";

    // Collapsing the top row takes its related rows and every list under it.
    const HWND ownLines = Row(top + 1).seriesList->GetWrapper().GetSafeHwnd();
    Collapse(top);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    // Only the six top-level studies are left, one row each.
    EXPECT_EQ(list->m_rows.size(), 6u);
    EXPECT_FALSE(::IsWindow(ownLines));
    EXPECT_FALSE(Row(top).relatedStudies);
}

TEST_F(RealStudies, TheExpandedStudysRecordKeepsTheSeriesTheStoreListedAndTheirModalities)
{
    ShowStore();
    const StudyPtr spine = m_doe.Find("Doe^Archibald", "XR C Spine Comp Min 4 Views");
    ASSERT_TRUE(spine);
    EXPECT_TRUE(spine->GetStudy().series.empty()) << "the store's search lists no series";
    ASSERT_TRUE(Expand(RowOf(kArchibaldCrUid)));
    // The record is read again after the expansion, as it is the expansion that fills in the
    // series and the modality.
    const STUDY record = spine->GetStudy();
    ASSERT_EQ(record.series.size(), 3u);
    std::vector<std::string> descriptions;
    for (const SERIES& series : record.series)
        descriptions.push_back(series.seriesDescription);
    // Sorted so that the check does not depend on the order in which the store listed the series.
    std::sort(descriptions.begin(), descriptions.end());
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Cervical LAT", "Cervical OBLI 1", "Cervical OBLI 2"}));
    EXPECT_EQ(record.modality, "CR") << "the three series' modalities merged";
}

TEST_F(RealStudies, TheRecordTakesTheUnionOfTheListedSeriesModalitiesWhateverTheQueryAnswered)
{
    struct Case {
        const char* what;
        std::vector<std::string> modalities;
        bool answered;
        std::string merged;
    };
    // A series' modality may itself hold several values parted by a backslash. In the first case
    // MR, CT, MR\SR and an empty one split into MR, CT, MR, SR; the repeat and the empty value
    // drop out, and sorting gives CT\MR\SR.
    const Case cases[] = {
        {"several, in byte order, each once", {"MR", "CT", "MR\\SR", ""}, true, "CT\\MR\\SR"},
        {"the query failed after listing some", {"US"}, false, "US"},
        {"none", {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->RemoveAllRows();
        STUDY record = studytest::MakeRecord("8.1", "Moe^Lu", "Z1");
        record.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
        // A value that no case answers with: if the old modality were kept or merged in, it would
        // show in the result, even where the query lists nothing.
        record.modality = "XA";
        const ListPtr listed = MakeStudiesList({record});
        std::vector<SERIES> answer;
        for (std::size_t index = 0; index < c.modalities.size(); ++index)
            answer.push_back(
                MadeSeries("8.1." + std::to_string(index + 1), static_cast<int>(index) + 1, c.modalities[index]));
        // The answer has to be in place before Expand, which runs the query.
        owner.services.answer = answer;
        owner.services.answered = c.answered;
        Show(listed, DoeStudiesStore::LocalKey());
        ASSERT_TRUE(Expand(0)) << "no related study in the store: the series open at once";
        const STUDY stored = FindStudy(listed, "8.1")->GetStudy();
        EXPECT_EQ(stored.modality, c.merged);
        EXPECT_EQ(stored.series.size(), c.modalities.size());
        EXPECT_EQ(Row(0).series.size(), c.modalities.size());
        // With no related studies there is no level-1 row, so the series list belongs to the
        // top-level row itself.
        ASSERT_TRUE(Row(0).seriesList);
        EXPECT_EQ(Row(0).seriesList->GetItemCount(), static_cast<int>(c.modalities.size()));
    }
}

TEST_F(RealStudies, AMediumsSeriesComeFromItsRecordsWithoutAStoreQuery)
{
    const ListPtr medium = DoeStudiesStore::OpenDicomdir();
    ASSERT_TRUE(medium);
    Show(medium, zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kDicomDir));
    ASSERT_EQ(list->m_rows.size(), 6u);
    const int top = RowOf(kArchibaldCrUid);
    ASSERT_GE(top, 0);
    ASSERT_TRUE(Expand(top));
    EXPECT_TRUE(RowsKeepTheirLayout(*list));

    EXPECT_EQ(owner.services.seriesQueries, 0);
    // The DICOMDIR's series records carry numbers and UIDs, no descriptions.
    std::vector<std::string> uids;
    for (const std::int64_t index : Row(top + 1).seriesOrder)
        uids.push_back(Row(top + 1).series.at(static_cast<std::size_t>(index)).seriesInstanceUID);
    const std::string root = "1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.";
    EXPECT_EQ(uids, (std::vector<std::string>{root + "10", root + "6", root + "8"})) << "series 1, 2 and 3";
    ASSERT_TRUE(Row(top + 1).seriesList);
    EXPECT_EQ(Row(top + 1).seriesList->GetItemCount(), 3);
    // The related study comes from the medium's own list, as its source lists it.
    const int related = top + 2 + Row(top + 1).childRows;
    // Stops the test before Row, whose bounds-checked access would throw for an index past the
    // end.
    ASSERT_LT(related, static_cast<int>(list->m_rows.size()));
    const STUDY ct = Row(related).study->GetStudy();
    EXPECT_EQ(ct.studyInstanceUID, kArchibaldCtUid);
    EXPECT_EQ(ct.sourceKey.kind, zodcm::StudiesSourceKey::kDicomDir);
    EXPECT_EQ(Row(top).childRows, 1 + Row(top + 1).childRows + 1);
}

TEST_F(RealStudies, WithoutAnOwnerNoQueryRunsAndTheRecordKeepsItsSeries)
{
    STUDY record = studytest::MakeRecord("8.2", "Moe^Lu", "Z1");
    record.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
    record.series = {MadeSeries("8.2.1", 1, "XA")};
    record.modality = "XA";
    const ListPtr listed = MakeStudiesList({record});
    Show(listed, DoeStudiesStore::LocalKey());
    // Cleared only after the rows are built, so that just the expansion runs without an owner. A
    // query that lists nothing would empty the record's series and modality; with no query at all,
    // both must stay.
    list->m_owner = nullptr;
    ASSERT_TRUE(Expand(0));
    const STUDY stored = FindStudy(listed, "8.2")->GetStudy();
    ASSERT_EQ(stored.series.size(), 1u);
    EXPECT_EQ(stored.series[0].seriesInstanceUID, "8.2.1");
    EXPECT_EQ(stored.modality, "XA");
    EXPECT_EQ(owner.services.seriesQueries, 0);
}

TEST_F(RealStudies, TheLinesFollowTheListsSortKey)
{
    // A medium whose record lists series 2 before series 1.
    STUDY record = studytest::MakeRecord("7.2", "Roe^Ann", "R1");
    record.sourceKey = {zodcm::StudiesSourceKey::kDicomDir, -1};
    record.series = {MadeSeries("7.2.2", 2, "SR"), MadeSeries("7.2.1", 1, "MR")};
    struct Case {
        const char* what;
        int heldKey;             // the sort key of a list the row still holds; 0: none
        std::int32_t seriesSort; // the row's before
        std::vector<std::int64_t> order;
    };
    // The orders are indices into the record's series, where index 0 is series 2 and index 1 is
    // series 1. Key 1 sorts ascending, giving {1, 0}; key -1 descending, giving {0, 1}. In the
    // last two cases the row's own key disagrees with the list's, and the list's must win.
    const Case cases[] = {
        {"a new list sorts by series ascending", 0, 0, {1, 0}},
        {"a new list's arrow wins over the row's key", 0, -1, {1, 0}},
        {"a held list sorted descending", -1, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->RemoveAllRows();
        const ListPtr medium = MakeStudiesList({record});
        // Published before Show, which looks the source up in the registry.
        StudiesSourceRegistry::SetStudiesList(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kDicomDir), medium);
        Show(medium, zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kDicomDir));
        list->m_rows[0].seriesSort = c.seriesSort;
        if (c.heldKey != 0) {
            std::unique_ptr<CListCtrlPlus> held = MakeSeriesList(0);
            held->SetSortArrow(c.heldKey, 1);
            // The row must hold the list before it is expanded, so that the expansion finds its
            // sort key instead of starting with a new list's.
            list->m_rows[0].seriesList = std::move(held);
        }
        ASSERT_TRUE(Expand(0));
        EXPECT_EQ(Row(0).seriesOrder, c.order);
        EXPECT_EQ(Row(0).seriesSort, c.heldKey != 0 ? c.heldKey : 1);
    }
}

TEST_F(RealStudies, AnExpansionRemembersTheFocusedAndTopStudies)
{
    ShowStore();
    const int cr = RowOf(kArchibaldCrUid);
    // With cr at least 2, the selected row cr - 1 is never row 0, so the focused and the top study
    // differ and a mix-up of the two would be noticed.
    ASSERT_GE(cr, 2) << "a selected row between the top row and the expanded one";
    const std::string selected = RowStudyUID(Row(cr - 1));
    // The stored position is blanked first, so that what is read back below was not left from
    // earlier.
    StudiesSourceRegistry::StorePosition(DoeStudiesStore::LocalKey(), "", "");
    SelectRow(cr - 1);
    ASSERT_TRUE(Expand(cr));
    std::string focused;
    std::string top;
    StudiesSourceRegistry::GetPosition(DoeStudiesStore::LocalKey(), focused, top);
    EXPECT_EQ(focused, selected);
    // Row 0 lies above the expanded row, so the inserted rows do not move it.
    EXPECT_EQ(top, RowStudyUID(Row(0)));
    EXPECT_NE(top, focused);
}
}
