// The sort key stored for the shown source, as a refill applies it to the source's studies
// list: sorted once for a new list or a new key, the sorted view kept otherwise, list order for
// key 0, and the header's arrow on the column of the key.
#include "tests/browser/refresh/RefreshScene.h"

#include "dicom/ListOfStudies.h"
#include "settings/GeneralSwitchSettings.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace refreshtest;

// Wraps a list's sort function and counts its calls; its type tells whether the list still
// holds it.
struct CountingSort {
    // The function the list held before wrapping. The wrapper passes its result through unchanged,
    // so the order of the rows does not depend on the counting.
    DicomServices::StudiesList::Comparator inner;
    // Points at the fixture's counter. Copies of this object made by the function wrapper that
    // holds it therefore all count into the same number, and the const call operator can still
    // raise it.
    int* calls;
    bool operator()(const STUDY& x, const STUDY& y) const
    {
        ++*calls;
        return inner(x, y);
    }
};

class RefillSort : public RefreshScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RefreshScene::SetUp());
        // Days: Cole 3, Abel 1, Dunn 4, Bush 2.
        m_studies = MakeStudiesList(
            {Record("1.3", "Cole", 3), Record("1.1", "Abel", 1), Record("1.4", "Dunn", 4), Record("1.2", "Bush", 2)});
        // Publishing alone fills no rows. A test stores its key first and then calls Refill, so
        // its first refill already finds both the list and the key.
        Publish(m_studies);
    }

    // Needs a sort function in the list: wrapping an empty one would make the next sort call
    // nothing. Wrapping twice nests the counters, and one comparison then counts more than once,
    // which is why the tests ask only whether m_calls is above zero.
    void WrapSortFunction()
    {
        const std::lock_guard guard(*m_studies->GetLock());
        m_calls = 0;
        // The braces copy the current function before the assignment replaces it, so the wrapper
        // never refers to itself.
        m_studies->m_comparator = CountingSort{m_studies->m_comparator, &m_calls};
    }
    // target gives null as soon as the list holds a function of another type or none, so false
    // means that a refill replaced or removed the wrapper.
    bool StillWrapped()
    {
        const std::lock_guard guard(*m_studies->GetLock());
        return m_studies->m_comparator.target<CountingSort>() != nullptr;
    }
    bool HasSortFunction()
    {
        const std::lock_guard guard(*m_studies->GetLock());
        return static_cast<bool>(m_studies->m_comparator);
    }

    ListPtr m_studies;
    int m_calls = 0;
};

TEST_F(RefillSort, SortsOnlyForANewListOrANewStoredKey)
{
    // Key 5 orders by study date: Abel 1, Bush 2, Cole 3, Dunn 4.
    StoreSortKey(5);
    Refill();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Abel", "Bush", "Cole", "Dunn"}));
    ASSERT_EQ(list->m_studies, m_studies);
    WrapSortFunction();

    enum class Change { None, StudyChanged, Key };
    struct Step {
        const char* what;
        Change change;
        int key;
        // What StillWrapped must return after the refill; false both for a replaced function and
        // for a removed one.
        bool sortFunctionKept;
        bool sortedAgain; // the kept function ran
        std::vector<std::string> rows;
        // Column and "points down", as HeaderArrow returns them: key -5 gives {5, true}, key 2
        // gives {2, false}, and key 0 gives {-1, false} for no arrow.
        std::pair<int, bool> arrow;
    };
    // The steps build on each other and must stay in this order. Cole's day becomes 0 in the
    // second step and remains so, hence key -5 gives Dunn 4, Bush 2, Abel 1, Cole 0. From then on
    // date order and name order differ, which tells key 2 from key 5.
    const Step steps[] = {
        {"same list, same key", Change::None, 5, true, false, {"Abel", "Bush", "Cole", "Dunn"}, {5, false}},
        {"a study changed: the list sorts again with the function it keeps",
         Change::StudyChanged,
         5,
         true,
         true,
         {"Cole", "Abel", "Bush", "Dunn"},
         {5, false}},
        {"the stored key changed", Change::Key, -5, false, false, {"Dunn", "Bush", "Abel", "Cole"}, {5, true}},
        {"another column", Change::Key, 2, false, false, {"Abel", "Bush", "Cole", "Dunn"}, {2, false}},
        {"key 0: the list's own order", Change::Key, 0, false, false, {"Cole", "Abel", "Dunn", "Bush"}, {-1, false}},
        {"key 0 again", Change::None, 0, false, false, {"Cole", "Abel", "Dunn", "Bush"}, {-1, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.change == Change::StudyChanged) {
            // Cole's study moves before every other.
            FindStudy(m_studies, "1.3")->Modify([](STUDY& record) { record.studyDate = 2450000; });
        } else if (step.change == Change::Key) {
            StoreSortKey(step.key);
        }
        Refill();
        EXPECT_EQ(list->m_sortKey, step.key);
        EXPECT_EQ(StillWrapped(), step.sortFunctionKept);
        // A changed key sorts through a newly stored function that is not wrapped, so the counter
        // stays at zero there although the rows are in a new order.
        EXPECT_EQ(m_calls > 0, step.sortedAgain);
        EXPECT_EQ(RowNames(), step.rows);
        EXPECT_EQ(HeaderArrow(), step.arrow);
        EXPECT_EQ(ItemCount(), 4);
        if (step.change == Change::Key) {
            EXPECT_EQ(HasSortFunction(), step.key != 0) << "key 0 takes the sort function away";
        }
        // A failed EXPECT does not end the loop. Resetting here starts the next step at zero even
        // when no wrapper is put on below.
        m_calls = 0;
        // After key 0 the list has no sort function, so there is nothing to wrap.
        if (step.sortFunctionKept || step.key != 0)
            WrapSortFunction();
    }
}

TEST_F(RefillSort, ANewListOfTheSourceIsSortedByTheStoredKey)
{
    StoreSortKey(-5);
    Refill();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Dunn", "Cole", "Bush", "Abel"}));

    const ListPtr next =
        MakeStudiesList({Record("2.1", "Gray", 1), Record("2.2", "Hale", 7), Record("2.3", "Ives", 4)});
    // The stored key is not touched between the two refills, so the new list alone has to bring
    // about the sort: Hale 7, Ives 4, Gray 1.
    Publish(next);
    Refill();
    EXPECT_EQ(list->m_studies, next) << "the old list is let go";
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Hale", "Ives", "Gray"}));
    EXPECT_EQ(HeaderArrow(), std::make_pair(5, true));
}

TEST_F(RefillSort, ANewListAfterTheColumnsWereMadeAgainShowsTheArrowOfAnUnchangedKey)
{
    StoreSortKey(5);
    Refill();
    ASSERT_EQ(HeaderArrow(), std::make_pair(5, false));

    // The header items made again carry no arrow, while the key stays the one drawn last.
    list->SetupColumns(nullptr, nullptr, false);
    ASSERT_EQ(HeaderArrow(), std::make_pair(-1, false));
    // Only the list is new and key 5 is unchanged. A refill that drew the arrow just on a change
    // of key would leave the header at (-1, false).
    Publish(MakeStudiesList({Record("2.1", "Gray", 1), Record("2.2", "Hale", 7)}));
    Refill();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Gray", "Hale"}));
    EXPECT_EQ(HeaderArrow(), std::make_pair(5, false));
}

TEST_F(RefillSort, WithoutAnOwnerTheListKeepsItsOwnOrder)
{
    StoreSortKey(5);
    // The key stored above is still there; without an owner the refill uses 0 in its place.
    list->m_owner = nullptr;
    Refill();
    EXPECT_EQ(list->m_sortKey, 0);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Cole", "Abel", "Dunn", "Bush"}));
    EXPECT_EQ(HeaderArrow(), std::make_pair(-1, false));

    // Nor does a stored key that changes later sort it.
    StoreSortKey(-2);
    Refill();
    EXPECT_EQ(list->m_sortKey, 0);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Cole", "Abel", "Dunn", "Bush"}));
    // The checks above are EXPECTs, which do not leave the test, so the owner is put back before
    // TearDown runs even when one fails.
    list->m_owner = &owner;
}

// A hidden sorted column puts the arrow on the first data column, in the key's own direction,
// as hiding the sorted column does.
TEST_F(RefillSort, AKeyOfAHiddenColumnPointsTheArrowOfTheFirstDataColumnItsOwnWay)
{
    list->ToggleColumn(5);
    ASSERT_EQ(list->ColumnToVisible(5), -1);
    // Sorting and arrow part ways here: the rows still follow the stored key, while GetSortKey and
    // the arrow name column 1. Key -5 gives sort key -1 and arrow (1, true).
    for (const int key : {5, -5}) {
        SCOPED_TRACE(key);
        StoreSortKey(key);
        Refill();
        EXPECT_EQ(list->GetSortKey(), key > 0 ? 1 : -1);
        EXPECT_EQ(HeaderArrow(), std::make_pair(1, key < 0));
        EXPECT_EQ(RowNames(), key > 0 ? (std::vector<std::string>{"Abel", "Bush", "Cole", "Dunn"})
                                      : (std::vector<std::string>{"Dunn", "Cole", "Bush", "Abel"}));
    }
}

TEST_F(RefillSort, AnUnregisteredSourceLeavesRowsAndKeyAsTheyAre)
{
    StoreSortKey(5);
    Refill();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Abel", "Bush", "Cole", "Dunn"}));
    // Selection and remembered row are set to something other than their empty state, so a refill
    // that reset them would show.
    SelectRow(2);
    list->m_rememberedRow = 2;

    list->m_sourceKey = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kExternalStudies);
    Refill();
    EXPECT_EQ(list->m_studies, m_studies);
    EXPECT_EQ(list->m_sortKey, 5);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Abel", "Bush", "Cole", "Dunn"}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(list->m_rememberedRow, 2);
}

// ------------------------------------------------------------------ duplicates of a combined source

class RefillCombined : public RefreshScene {
protected:
    void TearDown() override
    {
        // The setting is deleted before the cache is reset; the other way round, a read in between
        // could cache the old value for the next test.
        Profile::DeleteValue(L"Settings", L"HideDuplicateStudies");
        Settings::ResetCache();
        StudiesSourceRegistry::RemoveTransientSources();
        RefreshScene::TearDown();
    }

    // A source of its own registered for the test (removed at the end), shown by the list.
    zodcm::StudiesSourceKey Register(bool isGroup, std::vector<zodcm::StudiesSourceKey> members)
    {
        zodcm::StudiesSource source;
        source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        // The serial keeps the identifiers apart, since the test registers one source per case and
        // removes them only in TearDown.
        source.identifier = "RefillCombinedSource" + std::to_string(source.key.serial);
        source.isGroup = isGroup;
        source.members = std::move(members);
        source.secondFurtherFlag = true; // transient
        StudiesSourceRegistry::AddSource(source);
        return source.key;
    }
};

TEST_F(RefillCombined, HidesAnotherMembersCopyOnlyForAGroupOfTwoOrMoreWithTheSettingOn)
{
    // Both keys have the same kind, so only their serials tell the two members apart.
    const zodcm::StudiesSourceKey first(zodcm::StudiesSourceKey::kRemoteDevice);
    const zodcm::StudiesSourceKey second(zodcm::StudiesSourceKey::kRemoteDevice);
    struct Case {
        const char* what;
        bool isGroup;
        std::vector<zodcm::StudiesSourceKey> members;
        int setting; // -1: not stored (on)
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"a group of two, setting not stored", true, {first, second}, -1, {"first's"}},
        {"a group of two, setting on", true, {first, second}, 1, {"first's"}},
        {"a group of two, setting off", true, {first, second}, 0, {"second's", "first's"}},
        {"a group of one", true, {second}, 1, {"second's", "first's"}},
        {"members but no group", false, {first, second}, 1, {"second's", "first's"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting the value tests the default, which writing 1 would not.
        if (c.setting < 0)
            Profile::DeleteValue(L"Settings", L"HideDuplicateStudies");
        else
            Profile::WriteInt(L"Settings", L"HideDuplicateStudies", c.setting);
        Settings::ResetCache();
        const zodcm::StudiesSourceKey shown = Register(c.isGroup, c.members);
        // Both records have the study UID 3.1 and differ in source key, which makes them copies of
        // one study. The second member's copy is listed first, yet the first member's is the one
        // kept, so the order of members decides and not that of the list.
        StudiesSourceRegistry::SetStudiesList(
            shown, MakeStudiesList({Record("3.1", "second's", 0, {second.kind, second.serial}),
                                    Record("3.1", "first's", 0, {first.kind, first.serial})}));
        list->m_sourceKey = shown;
        Refill();
        EXPECT_EQ(RowNames(), c.rows);
        // The control's count must shrink with the rows, or a hidden copy would leave a line
        // without a row behind it.
        EXPECT_EQ(ItemCount(), static_cast<int>(c.rows.size()));
    }
}

}
