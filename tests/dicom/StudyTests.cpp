/*
 * Checks that a study list's two structures, the ordered sequence of studies and the index by
 * study instance UID, stay in step while studies are added, changed, moved and erased. The fixture
 * tests reach straight into the list's members and compare index entries by pointer. The last test
 * goes through the list's Modify, Visit and sorted-view calls instead: a modification marks the
 * sorted view stale unless its callback reports no change, and BuildSortedView has to run before
 * the view is read again.
 */
#include "dicom/StudiesList.h"
#include "dicom/Study.h"
#include "dicom/ListOfStudies.h"

#include <mutex>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using DicomServices::StudiesList;
using DicomServices::Study;
using utility::intrusive_ptr;

class StudyList : public ::testing::Test {
protected:
    // The study gets its list in the constructor, before Append. The returned pointer is a further
    // reference beside the list's own, which the use_count checks below rely on.
    intrusive_ptr<Study> Add(StudiesList& list, const std::string& key)
    {
        STUDY record;
        record.studyInstanceUID = key;
        intrusive_ptr<Study> study(new Study(record, &list));
        list.m_studies.Append(study);
        return study;
    }
    static std::vector<Study*> Indexed(const StudiesList& list, const std::string& key)
    {
        std::vector<Study*> found;
        auto [first, last] = list.m_studies.GetIndex().equal_range(key);
        for (auto entry = first; entry != last; ++entry)
            found.push_back(entry->second.get());
        return found;
    }

    StudiesList m_list;
};

TEST_F(StudyList, StudiesSharingAKeyLeaveOnlyTheirOwnEntry)
{
    const auto first = Add(m_list, "1.2.3");
    const auto second = Add(m_list, "1.2.3");
    EXPECT_EQ(Indexed(m_list, "1.2.3"), (std::vector<Study*>{first.get(), second.get()}));
    // Both entries have the same key, so leaving must match the study itself; removal by key alone
    // would take the first entry too.
    second->LeaveList(m_list);
    EXPECT_EQ(Indexed(m_list, "1.2.3"), std::vector<Study*>{first.get()});
}

TEST_F(StudyList, ModifyReindexesOnlyOnAKeyChangeButAlwaysMarksTheOrderStale)
{
    const auto study = Add(m_list, "A");
    // Set by hand so that the next check shows Modify clearing it, even after a callback that
    // changes nothing.
    m_list.m_orderedViewValid = true;
    study->Modify([](STUDY&) {});
    EXPECT_FALSE(m_list.m_orderedViewValid);
    EXPECT_EQ(Indexed(m_list, "A").size(), 1u);

    // A study with an empty UID has no index entry but stays in the sequence, so the two sizes may
    // differ.
    study->Modify([](STUDY& record) { record.studyInstanceUID.clear(); });
    EXPECT_TRUE(m_list.m_studies.GetIndex().empty());
    EXPECT_EQ(m_list.m_studies.Count(), 1u); // still listed
    study->Modify([](STUDY& record) { record.studyInstanceUID = "B"; });
    EXPECT_EQ(Indexed(m_list, "B"), std::vector<Study*>{study.get()});
}

TEST_F(StudyList, RemovalFromAnotherListDoesNothing)
{
    StudiesList other;
    const auto study = Add(m_list, "A");
    other.m_studies.OnStudyRemoved(*study);
    EXPECT_EQ(Indexed(m_list, "A").size(), 1u);
}

TEST_F(StudyList, MovingToNoListUnindexesAndDropsTheSharedLock)
{
    const auto study = Add(m_list, "A");
    // Counted while the study is still a member: it shares the list's lock, and leaving must give
    // up exactly that one reference.
    const std::int32_t sharers = m_list.GetLock()->use_count();
    study->SetList(nullptr);
    EXPECT_TRUE(m_list.m_studies.GetIndex().empty());
    EXPECT_EQ(m_list.GetLock()->use_count(), sharers - 1);
    EXPECT_EQ(study->GetList(), nullptr);

    StudiesList other;
    // SetList alone creates the index entry in the new list; nothing is appended here.
    study->SetList(&other);
    EXPECT_EQ(Indexed(other, "A"), std::vector<Study*>{study.get()});
    study->SetList(&other); // re-entered, not doubled
    EXPECT_EQ(Indexed(other, "A").size(), 1u);
}

TEST_F(StudyList, ClearAndEraseTakeStudiesOutOfListAndIndex)
{
    const auto a = Add(m_list, "A");
    const auto b = Add(m_list, "B");
    const auto c = Add(m_list, "C");
    // Erase returns the position after the removed study, so erasing A yields B.
    auto next = m_list.m_studies.Erase(m_list.m_studies.GetStudies().begin());
    EXPECT_EQ(next->get(), b.get());
    EXPECT_TRUE(Indexed(m_list, "A").empty());
    EXPECT_EQ(a->use_count(), 1); // only the test holds it now

    m_list.m_studies.Clear();
    EXPECT_EQ(m_list.m_studies.Count(), 0u);
    EXPECT_TRUE(m_list.m_studies.GetIndex().empty());
    EXPECT_EQ(b->use_count(), 1);
    EXPECT_EQ(c->use_count(), 1);
}

}

namespace {

STUDY DatedRecord(const std::string& uid, std::int32_t date)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.studyDate = date;
    return record;
}

TEST(StudiesListOperations, ChangesInvalidateTheSortedViewWhichFollowsTheComparator)
{
    const intrusive_ptr<DicomServices::StudiesList> list(new DicomServices::StudiesList());
    list->Modify([](DicomServices::ListOfStudies& studies, bool&) {
        // b and d share the date 1, which gives the comparator a tie to settle.
        for (const auto& [uid, date] : {std::pair{"a", 3}, {"b", 1}, {"c", 2}, {"d", 1}})
            studies.Append(intrusive_ptr<DicomServices::Study>(new DicomServices::Study(DatedRecord(uid, date), nullptr)));
    });
    const auto order = [&list] {
        std::string uids;
        // Held over both the rebuild and the walk, so the view cannot change between them.
        const std::lock_guard guard(*list->GetLock());
        list->BuildSortedView();
        for (const auto& study : list->GetSortedView())
            uids += study->GetStudy().studyInstanceUID;
        return uids;
    };
    EXPECT_EQ(order(), "abcd") << "without a comparator: list order";
    list->SetSortFunction([](const STUDY& left, const STUDY& right) { return left.studyDate < right.studyDate; });
    // By date, b and d (1) come first in list order, then c (2), then a (3).
    EXPECT_EQ(order(), "bdca") << "ties keep list order";
    // The flag lets a callback report that it changed nothing; a callback that leaves it alone
    // counts as a change, as the erase below shows.
    list->Modify([](DicomServices::ListOfStudies&, bool& changed) { changed = false; });
    EXPECT_TRUE(list->m_orderedViewValid) << "an unchanged list keeps its view";
    // Takes out a, which is first in list order but last in the sorted view, so "bdca" becomes
    // "bdc".
    list->Modify([](DicomServices::ListOfStudies& studies, bool&) { studies.Erase(studies.GetStudies().begin()); });
    EXPECT_FALSE(list->m_orderedViewValid);
    EXPECT_EQ(order(), "bdc");
    std::size_t visited = 0;
    list->Visit([&visited](const DicomServices::ListOfStudies& studies) { visited = studies.Count(); });
    EXPECT_EQ(visited, 3u);
    list->SetTexts("first", "second");
    list->SetSecondText("again");
    std::string first;
    std::string second;
    list->GetTexts(first, second);
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "again");
}

}
