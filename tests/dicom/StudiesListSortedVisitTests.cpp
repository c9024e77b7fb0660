/*
 * Checks the sorted view that StudiesList keeps beside its plain list order. Modify changes the
 * list and makes the view stale; VisitSorted brings it up to date if needed and passes it to the
 * callback as a span, under the list's lock. SetSortFunction sets the comparator for later sorts
 * and can take an ordering that builds the view at once. The last test covers the stored position,
 * which is separate from the list's texts.
 */
#include "dicom/ListOfStudies.h"
#include "dicom/STUDY.h"
#include "dicom/StudiesList.h"
#include "dicom/Study.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using DicomServices::ListOfStudies;
using DicomServices::StudiesList;
using DicomServices::Study;
using utility::intrusive_ptr;

// GoogleTest makes a new fixture for every test, so a test starts with an empty list and no sort
// function.
class StudiesListSortedVisit : public ::testing::Test {
protected:
    // Studies joined to the list, in this order, each with its UID and study date.
    void Fill(const std::vector<std::pair<std::string, std::int32_t>>& studies)
    {
        // All studies go in with one Modify call, in the order given, which is also the order that
        // ties fall back to.
        m_list->Modify([&](ListOfStudies& list, bool&) {
            for (const auto& [uid, date] : studies) {
                STUDY record;
                record.studyInstanceUID = uid;
                record.studyDate = date;
                list.Append(intrusive_ptr<Study>(new Study(record, m_list.get())));
            }
        });
    }
    // Joins the UIDs into one string, so with one-letter UIDs the order reads as a word. The text
    // is copied during the visit, and the span is not used after it.
    std::string VisitedUIDs()
    {
        std::string uids;
        m_list->VisitSorted([&uids](std::span<const intrusive_ptr<Study>> studies) {
            for (const intrusive_ptr<Study>& study : studies)
                uids += study->GetStudy().studyInstanceUID;
        });
        return uids;
    }

    const intrusive_ptr<StudiesList> m_list{new StudiesList()};
};

TEST_F(StudiesListSortedVisit, TheVisitSeesTheWholeListInSortedOrderAndSortsOnlyAfterAChange)
{
    Fill({{"a", 3}, {"b", 1}, {"c", 2}, {"d", 1}});
    EXPECT_EQ(VisitedUIDs(), "abcd") << "without a comparator: list order";

    int comparisons = 0;
    m_list->SetSortFunction([&comparisons](const STUDY& left, const STUDY& right) {
        ++comparisons;
        return left.studyDate < right.studyDate;
    });
    // The dates are a 3, b 1, c 2, d 1. Ascending order gives b and d, then c, then a; b stays
    // before d because it was added first.
    EXPECT_EQ(VisitedUIDs(), "bdca") << "ties keep list order";
    EXPECT_GT(comparisons, 0);
    // Set back so that the count below covers the next visit alone.
    comparisons = 0;
    EXPECT_EQ(VisitedUIDs(), "bdca");
    EXPECT_EQ(comparisons, 0) << "a current view is not sorted again";

    Fill({{"e", 0}});
    // Date 0 is the lowest, so the newly added study moves to the front although it is last in the
    // list.
    EXPECT_EQ(VisitedUIDs(), "ebdca") << "a change of the list makes the view stale";
    EXPECT_TRUE(m_list->m_orderedViewValid);

    std::size_t studiesSeen = 0;
    m_list->VisitSorted([&](std::span<const intrusive_ptr<Study>> studies) {
        studiesSeen = studies.size();
        // The visit runs under the list's lock, which the thread may take again.
        m_list->Visit([&](const ListOfStudies& list) { EXPECT_EQ(list.Count(), studies.size()); });
    });
    // Checked outside the callback: had the visit not run, the size would still be 0.
    EXPECT_EQ(studiesSeen, 5u);
}

TEST_F(StudiesListSortedVisit, AnOrderingBuildsTheViewAtOnceAndTheComparatorEveryLaterSort)
{
    Fill({{"a", 3}, {"b", 1}, {"c", 2}, {"d", 1}});
    EXPECT_EQ(VisitedUIDs(), "abcd");

    int comparisons = 0;
    int orderings = 0;
    std::vector<std::string> handed;
    m_list->SetSortFunction(
        [&comparisons](const STUDY& left, const STUDY& right) {
            ++comparisons;
            return left.studyDate < right.studyDate;
        },
        [&](std::span<const STUDY* const> records, std::vector<std::size_t>& order) {
            ++orderings;
            for (const STUDY* record : records)
                handed.push_back(record->studyInstanceUID);
            // Backwards, which the comparator would never give: the view shows whose order it is.
            order = {3, 2, 1, 0};
        });
    // No visit has taken place since the call, so SetSortFunction itself has run the ordering.
    EXPECT_EQ(orderings, 1);
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "b", "c", "d"})) << "the records in list order";
    EXPECT_TRUE(m_list->m_orderedViewValid);
    EXPECT_EQ(VisitedUIDs(), "dcba");
    EXPECT_EQ(comparisons, 0) << "the ordered view is current";

    Fill({{"e", 0}});
    // The ordering is used once and not kept for later: e comes first by date, then the
    // comparator's b, d, c, a.
    EXPECT_EQ(VisitedUIDs(), "ebdca") << "after a change the comparator sorts";
    EXPECT_GT(comparisons, 0);
    EXPECT_EQ(orderings, 1);

    // Taking the sort function away must also drop the view sorted by it, or the next visit would
    // still show "ebdca".
    m_list->SetSortFunction(nullptr);
    EXPECT_EQ(VisitedUIDs(), "abcde") << "no sort function: list order";
}

TEST_F(StudiesListSortedVisit, AnEmptyListOrAMissingVisitIsHarmless)
{
    int visits = 0;
    m_list->VisitSorted([&visits](std::span<const intrusive_ptr<Study>> studies) {
        ++visits;
        EXPECT_TRUE(studies.empty());
    });
    // An empty list still gets its one visit, with an empty span, so a callback must not count on
    // a first study.
    EXPECT_EQ(visits, 1);
    Fill({{"a", 1}});
    // An empty callback must not be invoked, as calling an empty std::function throws.
    m_list->VisitSorted({});
    EXPECT_TRUE(m_list->m_orderedViewValid) << "the view is still brought up to date";
}

TEST_F(StudiesListSortedVisit, TheComparatorSeesEachStudysOwnRecordAtOneAddress)
{
    // Equal dates everywhere: a comparator that breaks ties by the records' addresses is only
    // consistent when every record keeps one address through the whole sort.
    std::vector<std::pair<std::string, std::int32_t>> studies;
    studies.reserve(64);
    for (int index = 0; index < 64; ++index)
        studies.emplace_back("1.2." + std::to_string(index), 7);
    Fill(studies);
    std::map<const STUDY*, std::string> uidAt;
    bool addressChangedHands = false;
    m_list->SetSortFunction([&](const STUDY& left, const STUDY& right) {
        for (const STUDY* record : {&left, &right}) {
            // emplace leaves an existing entry alone, so the map keeps the first UID seen at an
            // address. If the sort worked on temporary copies, another UID could turn up at the
            // same address and set the flag.
            const auto [entry, added] = uidAt.emplace(record, record->studyInstanceUID);
            addressChangedHands |= !added && entry->second != record->studyInstanceUID;
        }
        return &left < &right;
    });
    std::vector<const Study*> sorted;
    m_list->VisitSorted([&](std::span<const intrusive_ptr<Study>> view) {
        for (const intrusive_ptr<Study>& study : view)
            sorted.push_back(study.get());
    });
    EXPECT_FALSE(addressChangedHands);
    // Sorting has to compare every one of the 64 studies at least once, so fewer addresses are
    // impossible, and more would mean that copies were compared.
    EXPECT_EQ(uidAt.size(), studies.size()) << "one address per study, no copies";
    std::vector<std::string> expected;
    expected.reserve(uidAt.size());
    // The map is ordered by address, as the comparator is, so walking through it yields the order
    // the view should have.
    for (const auto& [address, uid] : uidAt)
        expected.push_back(uid);
    std::vector<std::string> visited;
    visited.reserve(sorted.size());
    for (const Study* study : sorted)
        visited.push_back(study->GetStudy().studyInstanceUID);
    EXPECT_EQ(visited, expected) << "the view follows the records' addresses";
}

TEST_F(StudiesListSortedVisit, ThePositionIsEmptyUntilStoredAndTheTopStudyChangesAlone)
{
    std::string focused = "stale";
    std::string top = "stale";
    // Both texts start as "stale", so the check fails if GetPosition leaves them untouched while
    // no position is stored.
    m_list->GetPosition(focused, top);
    EXPECT_EQ(focused + top, "");

    m_list->SetPosition("1.2.3", "1.2.4");
    m_list->GetPosition(focused, top);
    EXPECT_EQ(focused, "1.2.3");
    EXPECT_EQ(top, "1.2.4");

    m_list->SetTopStudy("1.2.9");
    m_list->GetPosition(focused, top);
    EXPECT_EQ(focused, "1.2.3") << "the focused study stays";
    EXPECT_EQ(top, "1.2.9");

    // Empty texts are stored like others and clear the position, with no special case for them.
    m_list->SetPosition("", "");
    m_list->GetPosition(focused, top);
    EXPECT_EQ(focused + top, "");
    std::string first;
    std::string second;
    m_list->GetTexts(first, second);
    EXPECT_EQ(first + second, "") << "the position is not one of the texts";
}

}
