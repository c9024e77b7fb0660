// Rebuilding the studies list's rows from a sorted studies list: the studies of a local store
// of pydicom's dicomdirtests files, duplicates of a combined source's members, and the saved
// expanded rows that a rebuild brings back with their embedded lists.
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudyTexts.h"

#include "dicom/StudyQuery.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/RowInvariants.h"
#include "tests/browser/TestListOwner.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace browsertest;

const std::string kRowsDicomdirFolder = std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/";

// The dicomdirtests folders of the two patients: six studies, 13 series, 31 files.
class RowsOfAStore : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        int files = 0;
        for (const char* folder : {"77654033", "98892001", "98892003"}) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(kRowsDicomdirFolder + folder)) {
                if (!entry.is_regular_file())
                    continue;
                ASSERT_TRUE(m_store.Raw().Add(entry.path().string())) << entry.path();
                ++files;
            }
        }
        ASSERT_EQ(files, 31);
        m_state.state->localStudies = m_store.GetStore();
        m_source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        m_listed = ListPtr(new DicomServices::StudiesList());
        ASSERT_TRUE(owner.services.SearchLocalStudies(m_source, m_listed, StudyQuery{}));
    }

    studytest::SampleStore m_store;
    studytest::GlobalStateGuard m_state;
    zodcm::StudiesSource m_source;
    ListPtr m_listed;
};

TEST_F(RowsOfAStore, EachStudyIsOneCollapsedTopLevelRowInSortedOrder)
{
    m_listed->SetSortFunction(&browsertest::NewerFirst);
    ShowStudies(m_listed, m_source);

    ASSERT_EQ(list->m_rows.size(), 6u);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    std::vector<std::string> shown;
    for (const StudiesListItem& row : list->m_rows) {
        EXPECT_EQ(row.state, 'c');
        EXPECT_EQ(row.level, 0);
        EXPECT_EQ(row.childRows, 0);
        const STUDY record = row.study->GetStudy();
        shown.push_back(record.patientName + " " + record.studyDescription);
    }
    // 2003-05-05 05:07:43, 04:53:57, 02:51:09; the two studies of 2001-01-01 at midnight by UID;
    // 1995-09-03.
    const std::vector<std::string> expected = {
        "Doe^Peter Carotids",
        "Doe^Peter Brain-MRA",
        "Doe^Peter Brain",
        "Doe^Peter ",
        "Doe^Archibald XR C Spine Comp Min 4 Views",
        "Doe^Archibald CT, HEAD/BRAIN WO CONTRAST",
    };
    EXPECT_EQ(shown, expected);

    // A second rebuild of the same list gives the same rows.
    list->RemoveAllRows();
    EXPECT_EQ(ItemCount(), 0);
    ShowStudies(m_listed, m_source);
    ASSERT_EQ(list->m_rows.size(), 6u);
    EXPECT_EQ(list->m_rows[0].study->GetStudy().studyDescription, "Carotids");
}

TEST_F(RowsOfAStore, OnlyTheLocalStoreAsksForLockedOrOnDemandStudies)
{
    ShowStudies(m_listed, m_source);
    list->m_sourceKey = m_source.key;
    EXPECT_FALSE(list->HasLockedOrOnDemandStudies()) << "nothing of the store is locked";

    struct Case {
        const char* what;
        void (*mark)(STUDY&);
    };
    const Case cases[] = {
        {"locked", [](STUDY& record) { record.locked = true; }},
        {"on demand", [](STUDY& record) { record.onDemand = true; }},
        {"encrypted", [](STUDY& record) { record.encrypted = true; }},
    };
    const StudyPtr last = StudiesOf(m_listed).back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        last->Modify([](STUDY& record) { record.locked = record.onDemand = record.encrypted = false; });
        last->Modify(c.mark);
        list->m_sourceKey = m_source.key;
        EXPECT_TRUE(list->HasLockedOrOnDemandStudies());
        for (const auto kind : {zodcm::StudiesSourceKey::kDicomDir, zodcm::StudiesSourceKey::kWorklist,
                                zodcm::StudiesSourceKey::kPriorStudies, zodcm::StudiesSourceKey::kNone}) {
            list->m_sourceKey.kind = kind;
            EXPECT_FALSE(list->HasLockedOrOnDemandStudies()) << "source kind " << kind;
        }
    }
    list->m_sourceKey = m_source.key;
    list->m_studies = nullptr;
    EXPECT_FALSE(list->HasLockedOrOnDemandStudies()) << "no list shown";
}

// ------------------------------------------------------------------ a combined source

STUDY RowsRecord(const std::string& uid, STUDY::Key key, const std::string& name = "Doe^Jane")
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.patientName = name;
    record.sourceKey = key;
    return record;
}

// A member key of a combined source, as the registry numbers configured devices.
zodcm::StudiesSourceKey MemberDeviceKey(std::int32_t serial)
{
    zodcm::StudiesSourceKey key;
    key.kind = zodcm::StudiesSourceKey::kRemoteDevice;
    key.serial = serial;
    return key;
}

using RowsOfACombinedSource = StudiesListScene;

TEST_F(RowsOfACombinedSource, HidingDuplicatesKeepsTheEarlierMembersStudy)
{
    const STUDY::Key first{zodcm::StudiesSourceKey::kRemoteDevice, 70};
    const STUDY::Key second{zodcm::StudiesSourceKey::kRemoteDevice, 71};
    const STUDY::Key outsider{zodcm::StudiesSourceKey::kRemoteDevice, 72};
    zodcm::StudiesSource group;
    group.isGroup = true;
    group.members = {MemberDeviceKey(70), MemberDeviceKey(71)};
    // The second member's copy comes first in the list: the member order decides, not the list's.
    const ListPtr studies = MakeStudiesList({
        RowsRecord("2.1", second, "second's copy"),
        RowsRecord("2.1", first, "first's copy"),
        RowsRecord("2.2", second, "second's own"),
        RowsRecord("2.1", outsider, "outsider's copy"),
        RowsRecord("", second, "second's empty UID"),
        RowsRecord("", first, "first's empty UID"),
        RowsRecord("2.3", first, "first's later copy"),
        RowsRecord("2.3", second, "second's later copy"),
    });
    const auto shownNames = [this] {
        std::vector<std::string> names;
        for (const StudiesListItem& row : list->m_rows)
            names.push_back(row.study->GetStudy().patientName);
        return names;
    };

    ShowStudies(studies, group, true);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"first's copy", "second's own", "outsider's copy",
                                                      "first's empty UID", "first's later copy"}));

    list->RemoveAllRows();
    ShowStudies(studies, group, false);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_EQ(shownNames().size(), 8u) << "without hiding every study is shown";

    list->RemoveAllRows();
    ShowStudies(studies, zodcm::StudiesSource(), true);
    EXPECT_EQ(shownNames().size(), 8u) << "a source without members hides nothing";
}

// ------------------------------------------------------------------ saved expanded rows

STUDY Dated(STUDY record, std::int32_t julianDay)
{
    record.studyDate = julianDay;
    return record;
}

// A shown list of three studies and an expanded first row made by hand as a refill saves it:
// its own study as an expanded level-1 row over three spacer rows with its embedded list, and
// a level-1 row of a study that is no longer related, and an expanded level-1 row of a study
// whose UID is related but listed from another source now.
class RowsBroughtBack : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        m_shown = MakeStudiesList({RowsRecord("3.1", kLocal), RowsRecord("3.2", kLocal), RowsRecord("3.3", kLocal)});
        // The related studies as the services listed them, the own study among them, sorted
        // newest first: "3.2" before the own study, "3.9" last, so that neither the list's order
        // nor the sorted one puts the own study first. "3.9" is new since the row was expanded,
        // "3.8" gone.
        m_related =
            MakeStudiesList({Dated(RowsRecord("3.1", kLocal), 2452000), Dated(RowsRecord("3.9", kLocal), 2451000),
                             Dated(RowsRecord("3.2", kLocal), 2453000)});
        SortNewestFirst(m_related);
        m_earlier =
            MakeStudiesList({RowsRecord("3.1", kLocal), RowsRecord("3.8", kLocal), RowsRecord("3.2", kWorklist)});
        m_source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        SaveExpandedRow(m_related, true);
    }

    // Newest first, as expanding a row sorts its related studies. Each comparison, which runs
    // under the related list's lock, looks from another thread whether the shown list's lock is
    // free: it must be held, taken first.
    void SortNewestFirst(const ListPtr& related)
    {
        related->SetSortFunction([this, shown = m_shown->GetLock()](const STUDY& x, const STUDY& y) {
            ++m_relatedComparisons;
            bool free = false;
            std::thread([&] {
                free = shown->try_lock();
                if (free)
                    shown->unlock();
            }).join();
            m_shownLockFreeWhileSorting = m_shownLockFreeWhileSorting || free;
            return CompareRelatedStudies(x, y);
        });
    }

    // The saved expanded row of "3.1" with its related studies, and, when asked, its own study's
    // expanded row with its embedded list.
    void SaveExpandedRow(const ListPtr& related, bool withOwnChild)
    {
        SavedExpandedRow& saved = m_saved.emplace_back();
        saved.row = StudiesListItem(FindStudy(m_shown, "3.1"), 0);
        saved.row.state = 'x';
        saved.row.relatedStudies = related;
        saved.row.childRows = 3;
        m_ownList = nullptr;
        if (withOwnChild) {
            StudiesListItem& own = saved.children.emplace_back(FindStudy(m_earlier, "3.1"), 1);
            own.state = 'x';
            own.childRows = 3;
            own.series = {SERIES{}, SERIES{}};
            own.seriesOrder = {1, 0};
            own.seriesList = MakeSeriesList(1);
            m_ownList = own.seriesList->GetSafeHwnd();
            saved.row.childRows += 4;
        }
        saved.children.emplace_back(FindStudy(m_earlier, "3.8"), 1);
        StudiesListItem& otherSource = saved.children.emplace_back(FindStudy(m_earlier, "3.2"), 1);
        otherSource.state = 'x';
        otherSource.childRows = 1;
        otherSource.seriesList = MakeSeriesList(7);
        m_otherSourceList = otherSource.seriesList->GetSafeHwnd();
    }

    static constexpr STUDY::Key kLocal{zodcm::StudiesSourceKey::kLocalStudies, -1};
    static constexpr STUDY::Key kWorklist{zodcm::StudiesSourceKey::kWorklist, -1};
    ListPtr m_shown;
    ListPtr m_related;
    ListPtr m_earlier;
    zodcm::StudiesSource m_source;
    std::vector<SavedExpandedRow> m_saved;
    HWND m_ownList = nullptr;
    HWND m_otherSourceList = nullptr;
    int m_relatedComparisons = 0;
    bool m_shownLockFreeWhileSorting = false;
};

// Each row as "UID state childRows", a related-study row indented by one blank, a spacer row
// as "-".
std::vector<std::string> RowsLayout(const std::vector<StudiesListItem>& rows)
{
    std::vector<std::string> layout;
    for (const StudiesListItem& row : rows) {
        if (row.state == 0) {
            layout.emplace_back("-");
            continue;
        }
        layout.push_back(std::string(row.level == 1 ? " " : "") + RowStudyUID(row) + " " +
                         static_cast<char>(row.state) + std::to_string(row.childRows));
    }
    return layout;
}

TEST_F(RowsBroughtBack, AnExpandedRowComesBackWithItsListAndItsStillRelatedStudies)
{
    const StudyPtr gone = FindStudy(m_earlier, "3.8");
    const long goneCount = gone->use_count();
    std::vector<SavedExpandedRow> spent = ShowStudies(m_shown, m_source, false, m_saved);
    SaveScreenWhenAsked("studies-list-rows-brought-back.png");

    EXPECT_TRUE(m_saved.empty()) << "the saved row was taken";
    // Reserved once, before the first row: three studies, the larger of three saved children and
    // three related studies, and the children's four spacer rows.
    EXPECT_EQ(list->m_rows.capacity(), 10u);
    EXPECT_GT(m_relatedComparisons, 0) << "the related studies were sorted by the rebuild";
    EXPECT_FALSE(m_shownLockFreeWhileSorting) << "the related list's lock is taken inside the shown list's";
    ASSERT_TRUE(RowsKeepTheirLayout(*list));
    ASSERT_EQ(list->m_rows.size(), 9u);
    const auto& rows = list->m_rows;
    EXPECT_EQ(rows[0].study, FindStudy(m_shown, "3.1"));
    EXPECT_EQ(rows[0].state, 'x');
    EXPECT_EQ(rows[0].relatedStudies, m_related);
    EXPECT_EQ(rows[0].childRows, 6) << "own row and its three spacer rows, and two related rows";
    EXPECT_EQ(rows[1].study, FindStudy(m_earlier, "3.1")) << "the saved child itself, first though not newest";
    EXPECT_EQ(rows[1].state, 'x');
    EXPECT_EQ(rows[1].childRows, 3);
    ASSERT_TRUE(rows[1].seriesList);
    EXPECT_EQ(rows[1].seriesList->GetSafeHwnd(), m_ownList);
    EXPECT_TRUE(::IsWindow(m_ownList));
    EXPECT_EQ(rows[1].seriesOrder, (std::vector<std::int64_t>{1, 0}));
    for (std::size_t spacer = 2; spacer < 5; ++spacer)
        EXPECT_TRUE(IsSpacerRow(rows[spacer])) << spacer;
    // Then the related studies newest first, without the own study: "3.2" from this source, a
    // new row as the saved one is of another source, and the new "3.9" collapsed in its sorted
    // place, last, where the list's order would not put it.
    EXPECT_EQ(rows[5].study, FindStudy(m_related, "3.2"));
    EXPECT_EQ(rows[5].level, 1);
    EXPECT_EQ(rows[5].state, 'c');
    EXPECT_EQ(rows[6].study, FindStudy(m_related, "3.9"));
    EXPECT_EQ(rows[6].level, 1);
    EXPECT_EQ(rows[6].state, 'c');
    EXPECT_EQ(rows[7].study, FindStudy(m_shown, "3.2"));
    EXPECT_EQ(rows[7].level, 0);
    EXPECT_EQ(rows[8].study, FindStudy(m_shown, "3.3"));

    // The children that did not come back outlive the rebuild and go with what the caller was
    // handed back.
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_TRUE(::IsWindow(m_otherSourceList));
    EXPECT_EQ(gone->use_count(), goneCount);
    spent.clear();
    EXPECT_FALSE(::IsWindow(m_otherSourceList));
    EXPECT_EQ(gone->use_count(), goneCount - 1) << "the row of the study no longer related is gone";
    EXPECT_TRUE(::IsWindow(m_ownList));
}

TEST_F(RowsBroughtBack, TheOwnStudysRowComesFirstWhetherOrNotTheRelatedStudiesListIt)
{
    // The services may leave the own study out of the related studies; a saved row may hold no
    // row of its own study. The own study's row still comes first, a new collapsed one when none
    // was saved.
    const ListPtr withoutOwn =
        MakeStudiesList({Dated(RowsRecord("3.9", kLocal), 2451000), Dated(RowsRecord("3.2", kLocal), 2453000)});
    SortNewestFirst(withoutOwn);
    const std::vector<std::string> savedOwn = {"3.1 x6",  " 3.1 x3", "-",      "-",     "-",
                                               " 3.2 c0", " 3.9 c0", "3.2 c0", "3.3 c0"};
    const std::vector<std::string> newOwn = {"3.1 x3", " 3.1 c0", " 3.2 c0", " 3.9 c0", "3.2 c0", "3.3 c0"};
    struct Case {
        const char* what;
        bool relatedListOwn;
        bool savedOwnChild;
        const std::vector<std::string>& layout;
    };
    const Case cases[] = {
        {"both", true, true, savedOwn},
        {"the related studies lack the own study", false, true, savedOwn},
        {"no row of the own study saved", true, false, newOwn},
        {"neither", false, false, newOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->RemoveAllRows();
        m_saved.clear();
        SaveExpandedRow(c.relatedListOwn ? m_related : withoutOwn, c.savedOwnChild);
        ShowStudies(m_shown, m_source, false, m_saved);
        EXPECT_TRUE(RowsKeepTheirLayout(*list));
        EXPECT_EQ(RowsLayout(list->m_rows), c.layout);
        ASSERT_GE(list->m_rows.size(), 2u);
        const StudiesListItem& own = list->m_rows[1];
        if (c.savedOwnChild) {
            EXPECT_EQ(own.study, FindStudy(m_earlier, "3.1"));
            ASSERT_TRUE(own.seriesList);
            EXPECT_EQ(own.seriesList->GetSafeHwnd(), m_ownList);
        } else {
            EXPECT_EQ(own.study, FindStudy(m_shown, "3.1")) << "a row of the expanded row's own study";
            EXPECT_FALSE(own.seriesList);
        }
    }
}

TEST_F(RowsBroughtBack, RowsOfStudiesNoLongerListedStayWithTheCaller)
{
    // A second saved row, expanded into its series, of a study that is still shown, and a third
    // of a study the shown list lost.
    SavedExpandedRow& series = m_saved.emplace_back();
    series.row = StudiesListItem(FindStudy(m_shown, "3.3"), 0);
    series.row.state = 'x';
    series.row.childRows = 2;
    series.row.seriesList = MakeSeriesList(8);
    const HWND seriesList = series.row.seriesList->GetSafeHwnd();
    const ListPtr lost = MakeStudiesList({RowsRecord("3.7", kLocal)});
    SavedExpandedRow& unlisted = m_saved.emplace_back();
    unlisted.row = StudiesListItem(StudiesOf(lost).front(), 0);
    unlisted.row.state = 'x';
    unlisted.row.childRows = 1;
    unlisted.row.seriesList = MakeSeriesList(9);
    const HWND unlistedList = unlisted.row.seriesList->GetSafeHwnd();

    ShowStudies(m_shown, m_source, false, m_saved);
    ASSERT_TRUE(RowsKeepTheirLayout(*list));
    ASSERT_EQ(list->m_rows.size(), 11u);
    EXPECT_EQ(list->m_rows[8].study, FindStudy(m_shown, "3.3"));
    EXPECT_EQ(list->m_rows[8].childRows, 2);
    EXPECT_EQ(list->m_rows[8].seriesList->GetSafeHwnd(), seriesList);
    EXPECT_TRUE(IsSpacerRow(list->m_rows[9]));
    EXPECT_TRUE(IsSpacerRow(list->m_rows[10]));

    ASSERT_EQ(m_saved.size(), 1u);
    EXPECT_EQ(m_saved[0].row.study, StudiesOf(lost).front());
    EXPECT_TRUE(::IsWindow(unlistedList));
    m_saved.clear();
    EXPECT_FALSE(::IsWindow(unlistedList)) << "the caller's saved list destroys it";
}

TEST_F(RowsBroughtBack, HidingDuplicatesAppliesToTheRelatedStudiesToo)
{
    const STUDY::Key first{zodcm::StudiesSourceKey::kRemoteDevice, 80};
    const STUDY::Key second{zodcm::StudiesSourceKey::kRemoteDevice, 81};
    zodcm::StudiesSource group;
    group.isGroup = true;
    group.members = {MemberDeviceKey(80), MemberDeviceKey(81)};
    m_related->Modify([&](DicomServices::ListOfStudies& studies, bool&) {
        studies.Append(StudyPtr(new DicomServices::Study(RowsRecord("3.5", second), m_related.get())));
        studies.Append(StudyPtr(new DicomServices::Study(RowsRecord("3.5", first), m_related.get())));
    });

    ShowStudies(m_shown, group, true, m_saved);
    ASSERT_TRUE(RowsKeepTheirLayout(*list));
    std::vector<std::string> related;
    for (std::size_t row = 1; row <= static_cast<std::size_t>(list->m_rows[0].childRows); ++row) {
        const StudiesListItem& item = list->m_rows[row];
        if (item.level == 1)
            related.push_back(item.study->GetStudy().studyInstanceUID +
                              (item.study->GetStudy().sourceKey == first ? " first" : ""));
    }
    // Newest first after the own study; the undated "3.5" last.
    EXPECT_EQ(related, (std::vector<std::string>{"3.1", "3.2", "3.9", "3.5 first"}));
}

// ------------------------------------------------------------------ row keys

TEST_F(RowsBroughtBack, ARowKeyNamesTheStudyItsSourceAndARelatedRowsParent)
{
    ShowStudies(m_shown, m_source, false, m_saved);
    ASSERT_TRUE(RowsKeepTheirLayout(*list));
    const RowKey empty;
    struct Case {
        int row;
        RowKey key;
    };
    const Case cases[] = {
        {0, {"3.1", "", kLocal}},    {1, {"3.1", "3.1", kLocal}}, {3, empty}, // a spacer row
        {5, {"3.2", "3.1", kLocal}}, // the parent is above the own row's spacer rows
        {6, {"3.9", "3.1", kLocal}}, {7, {"3.2", "", kLocal}},    {-1, empty}, {9, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const RowKey key = list->GetRowKey(c.row);
        EXPECT_EQ(key.studyUID, c.key.studyUID);
        EXPECT_EQ(key.parentUID, c.key.parentUID);
        EXPECT_EQ(key.sourceKey, c.key.sourceKey);
    }
    EXPECT_EQ(empty.sourceKey.kind, 0);
    EXPECT_EQ(empty.sourceKey.index, -1);
}

}
