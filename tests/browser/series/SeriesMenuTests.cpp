// The series menus over Doe^Peter's studies of pydicom's dicomdirtests files: one popup per study
// in the thumbnail order with the study of the selection checked, direct entries for one study,
// the selected loading series listed and the other loading ones replaced by one waiting entry at
// the end of their group, the "none" entry and labels that hold menu markers.
#include "browser/series/SeriesMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudiesContainer_C.h"
#include "tests/browser/series/DoeOpenStudies.h"
#include "ui/controls/CStudyPointerChoiceButton.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using browsertest::DoeOpenStudies;
using browsertest::MakeLoading;
using SeriesPtr = DoeOpenStudies::SeriesPtr;

// The kind comes from the marker that an item's text starts with, so a menu can be checked without
// opening it as a popup. Other is what an item keeps when none of the three markers matches.
enum class EntryKind { Series, Study, Waiting, Other };

// One entry of a menu as the test reads it back from the menu's text.
struct Entry {
    EntryKind kind = EntryKind::Other;
    const void* object = nullptr; // the series of a series entry
    // Filled only for series and study entries; it stays empty for a waiting entry and for plain
    // text.
    std::wstring label;
    bool checked = false;
    // Null for an item without a submenu. The parent menu owns the handle, so it may be read only
    // while that menu exists.
    HMENU popup = nullptr;
};

// Reads one level only: to see the series of a study, a test calls this again with the study
// entry's popup. The handle must be a live menu, since the result of FromHandle is used unchecked.
std::vector<Entry> ReadMenu(HMENU handle)
{
    CMenu* menu = CMenu::FromHandle(handle);
    std::vector<Entry> entries;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        Entry entry;
        std::wstring text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        entry.checked = (menu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0;
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i)))
            entry.popup = sub->GetSafeHmenu();
        // Behind the marker stand a number, a colon and the label. Only the first colon separates,
        // so a rest of "12:a:b" gives the label "a:b"; without a colon, npos + 1 wraps to 0 and
        // the whole rest becomes the label. Call it only after starts_with has matched the marker,
        // or substr may cut the wrong text or throw.
        const auto payload = [&](std::wstring_view marker) {
            const std::wstring rest = text.substr(marker.size());
            entry.label = rest.substr(rest.find(L':') + 1);
            return menus::MenuPayloadTable::ParseNumber(rest);
        };
        if (text.starts_with(CPointerChoicePopupMenuButton::kMarker)) {
            entry.kind = EntryKind::Series;
            // A number that does not parse leaves the object null, which is also how the "none"
            // entry reads, so tests that expect "none" check the label as well.
            if (const auto number = payload(CPointerChoicePopupMenuButton::kMarker))
                entry.object = menus::MenuPayloadTable::FindPointer(menus::MenuPayloadKind::PointerChoice, *number);
        } else if (text.starts_with(CStudyPointerChoiceButton::kMarker)) {
            entry.kind = EntryKind::Study;
            // Called for the label it stores; the number is dropped, so a study entry's object
            // stays null.
            payload(CStudyPointerChoiceButton::kMarker);
        } else if (text.starts_with(CWaitingPopupMenuButton::kMarker)) {
            entry.kind = EntryKind::Waiting;
        }
        entries.push_back(entry);
    }
    return entries;
}

// Entries of other kinds are skipped, so a result shorter than the input shows that the menu holds
// something besides series. A series entry without an object counts as -100 instead of being
// dropped, which keeps the two sizes comparable.
std::vector<std::int32_t> NumbersOf(const std::vector<Entry>& entries)
{
    std::vector<std::int32_t> numbers;
    for (const Entry& entry : entries)
        if (entry.kind == EntryKind::Series)
            numbers.push_back(entry.object != nullptr
                                  ? static_cast<const odm::SeriesBase_C*>(entry.object)->GetSeriesNumber()
                                  : -100);
    return numbers;
}

// A factory and not a picture: each call makes a new one. Passing an empty WaitingPicture instead
// leaves the waiting entry out of the menu.
browser::WaitingPicture Wheel()
{
    return [] { return utility::intrusive_ptr<Animate::Bitmap>(new Animate::CWaiting({})); };
}

class SeriesMenus : public ::testing::Test {
protected:
    // The payload table is reached through static functions and outlives the test, so what the
    // test's menus stored must be dropped here or it would still be there for the next test.
    void TearDown() override { menus::MenuPayloadTable::DropAll(); }
    // Has no menu handle until a test calls CreatePopupMenu. Tests that build one menu per case
    // use a local CMenu instead.
    CMenu menu;
};

}

TEST_F(SeriesMenus, SeriesOfSeveralStudiesGoIntoOnePopupPerStudyInTheThumbnailOrder)
{
    DoeOpenStudies doe;
    ASSERT_EQ(doe.all.size(), 9u);
    const SeriesPtr chosen = doe.Series("Brain-MRA", 2);
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(browser::BuildSeriesMenu(doe.all, &menu, ID_MENUITEM_SERIES, {chosen}, false, Wheel()));

    const std::vector<Entry> top = ReadMenu(menu.GetSafeHmenu());
    const auto sorted = doe.open.container.GetSortedStudies();
    // Fatal, because the loop below indexes this vector in step with the sorted studies.
    ASSERT_EQ(top.size(), 4u);
    std::size_t index = 0;
    for (const auto& study : *sorted) {
        SCOPED_TRACE(study->GetStudyInstanceUID());
        const Entry& entry = top[index++];
        EXPECT_EQ(entry.kind, EntryKind::Study);
        ASSERT_NE(entry.popup, nullptr);
        EXPECT_EQ(entry.checked, study == Study_C::OfSeries(chosen.get())) << "the study of the selection only";
        const std::vector<Entry> series = ReadMenu(entry.popup);
        std::vector<std::int32_t> expected;
        // The expected numbers come from the studies' own series, not from the menu. Both lists
        // are sorted before they are compared, so the order inside a popup is not tested here.
        for (const SeriesPtr& each : doe.all)
            if (Study_C::OfSeries(each.get()) == study)
                expected.push_back(each->GetSeriesNumber());
        std::vector<std::int32_t> listed = NumbersOf(series);
        std::sort(expected.begin(), expected.end());
        std::vector<std::int32_t> sortedListed = listed;
        std::sort(sortedListed.begin(), sortedListed.end());
        EXPECT_EQ(sortedListed, expected) << "every series of the study once";
        EXPECT_EQ(listed.size(), series.size()) << "no waiting entry without loading series";
        // Compared by pointer because numbers repeat between studies: Brain-MRA and Carotids both
        // have a series 2, and only the chosen one may be checked.
        for (const Entry& each : series)
            EXPECT_EQ(each.checked, each.object == chosen.get());
    }
    // The study entries carry the study's label: patient name and date.
    EXPECT_TRUE(top.front().label.starts_with(L"Doe^Peter (")) << top.front().label;
}

TEST_F(SeriesMenus, SeriesOfOneStudyAreDirectEntriesAndNoneComesFirst)
{
    const DoeOpenStudies doe({""});
    ASSERT_EQ(doe.all.size(), 2u);
    const SeriesPtr scout = doe.Series("", 4);
    const SeriesPtr score = doe.Series("", 5);
    struct Case {
        const char* name;
        std::vector<SeriesPtr> series;
        std::vector<SeriesPtr> selected;
    };
    // The null series in the second case stands between two real ones, so finding "None" at the
    // top shows that it was moved there.
    const std::vector<Case> cases = {
        {"two series, the second selected", {score, scout}, {score}},
        {"none offered and selected", {scout, SeriesPtr(), score}, {SeriesPtr()}},
        {"nothing offered", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        ASSERT_TRUE(browser::BuildSeriesMenu(c.series, &popup, ID_MENUITEM_SERIES, c.selected, false, Wheel()));
        const std::vector<Entry> entries = ReadMenu(popup.GetSafeHmenu());
        for (const Entry& entry : entries) {
            EXPECT_EQ(entry.kind, EntryKind::Series) << "no study popups for one study";
            EXPECT_EQ(entry.popup, nullptr);
        }
        // An empty offer still yields one "None" entry. The case ends here because the size check
        // below would compare 1 entry with 0 series.
        if (c.series.empty()) {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].object, nullptr);
            EXPECT_EQ(entries[0].label, L"None");
            continue;
        }
        // Works only because the one case with three series is the one that holds a null; a case
        // with three real series would need another test for this.
        const bool hasNone = c.series.size() == 3;
        ASSERT_EQ(entries.size(), c.series.size());
        if (hasNone) {
            EXPECT_EQ(entries[0].object, nullptr) << "none first";
            EXPECT_EQ(entries[0].label, L"None");
            EXPECT_TRUE(entries[0].checked);
        }
        for (std::size_t i = hasNone ? 1 : 0; i < entries.size(); ++i) {
            EXPECT_NE(entries[i].object, nullptr);
            // In the "none" case the selected pointer is null and these objects are not, so
            // neither real series may be checked.
            EXPECT_EQ(entries[i].checked, !c.selected.empty() && entries[i].object == c.selected[0].get());
            const auto* series = static_cast<const odm::SeriesBase_C*>(entries[i].object);
            // The cast removes a const that only Entry::object added. Each label is compared with
            // that of the entry's own series, so the order of the two is left open.
            EXPECT_EQ(entries[i].label, const_cast<odm::SeriesBase_C*>(series)->GetListText(false))
                << "the long list text";
        }
    }
}

TEST_F(SeriesMenus, LoadingSeriesAreReplacedByOneWaitingEntryAtTheEndOfTheirGroup)
{
    const DoeOpenStudies doe;
    const SeriesPtr selected = doe.Series("Brain-MRA", 1);
    const SeriesPtr loading = doe.Series("Brain-MRA", 700);
    const SeriesPtr other = doe.Series("Brain-MRA", 2);
    // The series must be loading before the menu is built. One of the two is the selection and the
    // other is not, which is the difference this test is about.
    MakeLoading(selected, "1.2.826.0.1.3680043.10.543.207.1");
    MakeLoading(loading, "1.2.826.0.1.3680043.10.543.207.2");
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with a waiting picture" : "without");
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        ASSERT_TRUE(browser::BuildSeriesMenu(doe.all, &popup, ID_MENUITEM_SERIES, {selected}, false,
                                             withPicture ? Wheel() : browser::WaitingPicture()));
        // The study is found by its check mark, as only the study of the selection carries one;
        // the other popups are searched for stray waiting entries on the way.
        HMENU mra = nullptr;
        for (const Entry& study : ReadMenu(popup.GetSafeHmenu())) {
            if (study.checked) {
                mra = study.popup;
                continue;
            }
            for (const Entry& entry : ReadMenu(study.popup))
                EXPECT_NE(entry.kind, EntryKind::Waiting) << "the other groups load nothing";
        }
        ASSERT_NE(mra, nullptr);
        const std::vector<Entry> entries = ReadMenu(mra);
        // Of the study's three series, number 700 is left out, which leaves 2; the waiting entry
        // makes it 3. Without a picture, series 700 is missing with nothing in its place.
        ASSERT_EQ(entries.size(), withPicture ? 3u : 2u);
        std::vector<const void*> objects{entries[0].object, entries[1].object};
        std::sort(objects.begin(), objects.end());
        std::vector<const void*> expected{selected.get(), other.get()};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(objects, expected) << "the loading selection is listed, series 700 is not";
        for (const Entry& entry : entries) {
            if (entry.object == selected.get()) {
                EXPECT_TRUE(entry.checked);
            }
        }
        if (withPicture) {
            EXPECT_EQ(entries.back().kind, EntryKind::Waiting);
        }
    }
}

TEST_F(SeriesMenus, LabelsThatHoldMenuMarkersArePlainSeriesEntries)
{
    const DoeOpenStudies doe({""});
    const SeriesPtr series = doe.Series("", 4);
    // The description itself looks like a marker with a number and a label, so a search anywhere
    // in the item's text could take it for another kind of entry or read 12 as the payload number.
    series->SetSeriesDescription(L"# WAITTING BUTTON #12:x");
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(browser::BuildSeriesMenu({series}, &menu, ID_MENUITEM_SERIES, {}, true, {}));
    std::wstring text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    // The class must follow from the marker at the very start of the text, which the menu builder
    // puts before the label.
    EXPECT_EQ(FindMenuButtonClass(text), &CPointerChoicePopupMenuButton::kRuntimeClass);
    const std::vector<Entry> entries = ReadMenu(menu.GetSafeHmenu());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].object, series.get()) << "the entry's number names the series, not the label's";
}

TEST_F(SeriesMenus, ANullMenuGetsNothing)
{
    bool called = false;
    // With no menu to fill, the call must fail before it asks for a waiting picture, hence the
    // flag in the factory.
    EXPECT_FALSE(browser::BuildSeriesMenu({}, nullptr, ID_MENUITEM_SERIES, {}, false, [&called] {
        called = true;
        return utility::intrusive_ptr<Animate::Bitmap>();
    }));
    EXPECT_FALSE(called);
    SeriesPtr chosen;
    EXPECT_FALSE(browser::TrackSeriesMenu(chosen, {}, {}, 0, 0, nullptr, false, false, {}));
}

TEST(LoadingSeries, TheFirstLoadingSeriesOfARangeOfAStudyAndOfAStudyUid)
{
    const DoeOpenStudies doe;
    const SeriesPtr carotid = doe.Series("Carotids", 2);
    const SeriesPtr brain = doe.Series("Brain", 1);
    // The list is made before any series is set loading and still shows the change later, so it
    // shares the series objects with the studies. Results are iterators into this list and may be
    // compared only with its own end.
    const browser::SeriesRefList range(doe.all);
    EXPECT_TRUE(browser::FindLoadingSeries(range) == range.end());
    MakeLoading(carotid, "1.2.826.0.1.3680043.10.543.207.3");
    MakeLoading(brain, "1.2.826.0.1.3680043.10.543.207.4");
    const auto first = browser::FindLoadingSeries(range);
    ASSERT_TRUE(first != range.end());
    // Either series is accepted, so the test does not depend on the order in which the studies
    // were opened.
    EXPECT_TRUE(*first == carotid || *first == brain);
    const auto ofBrain = browser::FindLoadingSeriesOfStudy(range, doe.StudyOf("Brain").get());
    ASSERT_TRUE(ofBrain != range.end());
    EXPECT_EQ(*ofBrain, brain);
    // The CT study has no loading series, so the end is returned although series of other studies
    // in the range are loading.
    EXPECT_TRUE(browser::FindLoadingSeriesOfStudy(range, doe.StudyOf("").get()) == range.end());
    const auto byUid = browser::FindLoadingSeriesWithStudyUID(range, doe.StudyOf("Carotids").get());
    ASSERT_TRUE(byUid != range.end());
    EXPECT_EQ(*byUid, carotid);
}
