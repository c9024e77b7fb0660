// A study as chosen in the studies list: its record copied under its lock, and the series chosen
// under it taken from the row's lines in display order.
#include "browser/list/SelectedStudy.h"

#include "browser/list/StudiesListItem.h"
#include "tests/browser/TestListOwner.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace browsertest;

// Both tests put this one record into a list and make a SelectedStudy from its study pointer. The
// first compares the study's use count before and after the construction and reads the copied
// fields. The second changes the record's series filter through Modify, makes a new SelectedStudy
// for each case and adds the series while it holds the list's lock.
STUDY ChosenRecord()
{
    STUDY record;
    record.studyInstanceUID = "4.1";
    record.patientName = "Doe^Peter";
    record.studyDate = 2452765;
    record.sourceKey = {1, -1};
    return record;
}

TEST(SelectedStudyMade, CopiesTheRecordAndLeavesTheStudysCountAsItWas)
{
    const ListPtr studies = MakeStudiesList({ChosenRecord()});
    const StudyPtr study = StudiesOf(studies).front();
    // Read before the extra pointer exists, so an equal count later, with the object still alive,
    // shows that the count moved in was given back.
    const long before = study->use_count();
    StudyPtr handed = study; // the caller's count, which the record takes over
    const SelectedStudy selected(std::move(handed), 0);
    EXPECT_EQ(study->use_count(), before);
    EXPECT_EQ(selected.study.studyInstanceUID, "4.1");
    EXPECT_EQ(selected.study.patientName, "Doe^Peter");
    EXPECT_EQ(selected.study.studyDate, 2452765);
    EXPECT_TRUE(selected.seriesUIDs.empty());
    EXPECT_EQ(selected.tag, 0);
    EXPECT_FALSE(selected.parentStudy);

    // A null study is accepted and leaves the record at its defaults: an empty UID and a date of
    // -1.
    const SelectedStudy none(nullptr, 0);
    EXPECT_TRUE(none.study.studyInstanceUID.empty());
    EXPECT_EQ(none.study.studyDate, -1);
}

TEST(SelectedStudySeries, TheFilteredSeriesAreAddedInDisplayOrder)
{
    const ListPtr studies = MakeStudiesList({ChosenRecord()});
    const StudyPtr study = StudiesOf(studies).front();
    StudiesListItem row(study, 0);
    for (const char* uid : {"4.1.1", "4.1.2", "4.1.3"})
        row.series.emplace_back().seriesInstanceUID = uid;
    row.seriesOrder = {2, 1, 0}; // the lines show the series backwards

    struct Case {
        const char* what;
        std::set<std::string> filter;
        std::vector<std::string> added;
    };
    const Case cases[] = {
        {"two of three", {"4.1.1", "4.1.3"}, {"4.1.3", "4.1.1"}},
        {"all", {"4.1.1", "4.1.2", "4.1.3"}, {"4.1.3", "4.1.2", "4.1.1"}},
        {"a UID the row does not show", {"4.1.9"}, {}},
        {"no filter", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        study->Modify([&c](STUDY& record) { record.seriesFilter = c.filter; });
        // Made after Modify because the filter is read from the copied record; an earlier copy
        // would carry the filter of the case before.
        SelectedStudy selected(study, 0);
        const std::lock_guard guard(*studies->GetLock());
        selected.AddSelectedSeries(row, selected.study);
        EXPECT_EQ(selected.seriesUIDs, c.added);
    }
}

}
