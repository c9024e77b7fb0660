// The layout store meeting damaged input and layouts it cannot write: stored values that cannot
// be read, value names that are no number it gives out, list names of no layout, lists without
// their last terminator, import files that break off, and a layout whose blob cannot be built.
#include "platform/registry/Registry.h"
#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "tests/workspace/layouts/LayoutStoreScene.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using layoutstore::ListNames;
using layoutstore::PutNameList;
using layoutstore::PutStoredLayout;
using layoutstore::StoreBlob;
using layoutstore::StoredLayouts;
using layoutstore::StoredNameList;

using InputNames = std::vector<std::wstring>;

// Leaves out the bytes, for cases that only ask which values exist. The lists compared with it
// have to be in ascending order of the value names.
InputNames InputValueNames()
{
    InputNames names;
    for (const auto& [name, bytes] : StoredLayouts())
        names.push_back(name);
    return names;
}

// A store whose layouts of the names given cannot be written, as when their blob cannot be built.
class UnwritableLayoutStore : public CLayoutInfoManager {
public:
    // Filled after the store has started, so the loading of the stored layouts is not affected.
    std::set<std::wstring> unwritable;

protected:
    // Decides by the name the layout has at the moment of writing and leaves the bytes untouched
    // on refusal. A case that renames a layout therefore has to list the new name as well.
    bool SerialiseLayout(const ::Layouts::LAYOUTINFO& layout, std::vector<std::uint8_t>& bytes) const override
    {
        if (unwritable.count(layout.name) != 0)
            return false;
        return CLayoutInfoManager::SerialiseLayout(layout, bytes);
    }
};

class LayoutStoreInput : public layoutstore::LayoutStoreScene {};

// The lambda gets the fixture handed in, so it can start and stop stores of its own choice.
struct StoreInputCase {
    const char* what;
    std::function<void(LayoutStoreInput&)> run;
};

TEST_F(LayoutStoreInput, KeepsWhatItCannotReadOrWrite)
{
    const StoreInputCase cases[] = {
        {"a layout that cannot be written keeps its stored value and takes no number",
         [](LayoutStoreInput& scene) {
             const std::vector<std::uint8_t> stored = StoreBlob(L"A");
             PutStoredLayout(L"00000001", stored);
             auto& store = scene.StartAs<UnwritableLayoutStore>();
             // A2 is included because the renaming below writes the layout under its new name.
             store.unwritable = {L"A", L"A2", L"Fails"};
             Layouts::LAYOUTINFO& layout = *store.FindByName(L"A");
             EXPECT_FALSE(store.SaveLayout(layout));
             // Renaming succeeds in memory although nothing can be written; the stored value keeps
             // the old bytes, which the comparison at the end of the case proves.
             EXPECT_TRUE(store.RenameLayout(layout, L"A2"));
             store.AddLayout(L"Fails", 2, false);
             // The failed layout stays without a number and does not use one up: the next layout
             // written gets 00000002, not 00000003.
             EXPECT_EQ(store.FindByName(L"Fails")->number, -1);
             store.AddLayout(L"Written", 2, false);
             const auto values = StoredLayouts();
             EXPECT_EQ(InputValueNames(), (InputNames{L"00000001", L"00000002"}));
             EXPECT_EQ(values.at(L"00000001"), stored);
             EXPECT_FALSE(values.at(L"00000002").empty());
         }},
        {"value names past 7ffffffe raise no number and are removed and renamed under their names",
         [](LayoutStoreInput& scene) {
             // Names that must not count as numbers: two of eight digits above 7ffffffe, one of
             // nine digits, one that is no hexadecimal number, and two that are hexadecimal but
             // too short. Taking 7fffffff, the largest 32-bit signed value, as the highest number
             // would leave no room for a next one.
             PutStoredLayout(L"7fffffff", StoreBlob(L"High"));
             PutStoredLayout(L"ffffffff", StoreBlob(L"Higher"));
             PutStoredLayout(L"123456789", StoreBlob(L"Longer"));
             PutStoredLayout(L"00000003", StoreBlob(L"Three"));
             PutStoredLayout(L"My layout", StoreBlob(L"Named"));
             PutStoredLayout(L"Cafe", StoreBlob(L"Cafe"));
             PutStoredLayout(L"1", StoreBlob(L"One"));
             CLayoutInfoManager& store = scene.Start();
             for (const wchar_t* name : {L"High", L"Higher", L"Longer", L"Named", L"Cafe", L"One"})
                 EXPECT_EQ(store.FindByName(name)->number, -1) << name;
             EXPECT_EQ(store.FindByName(L"Three")->number, 3);
             store.AddLayout(L"New", 2, false);
             // Only 00000003 counts as a number, so the next one is 3 + 1 = 4.
             EXPECT_EQ(store.FindByName(L"New")->number, 4);
             store.RemoveLayout(L"Higher", true, true, false);
             // A layout without a number is given the next free one when it is renamed, here 5,
             // and its old value 7fffffff disappears.
             EXPECT_TRUE(store.RenameLayout(*store.FindByName(L"High"), L"High2"));
             EXPECT_EQ(store.FindByName(L"High2")->number, 5);
             EXPECT_TRUE(store.RenameLayout(*store.FindByName(L"Named"), L"Named2"));
             store.RemoveLayout(L"Cafe", true, true, false);
             EXPECT_TRUE(store.RenameLayout(*store.FindByName(L"One"), L"One2"));
             // New has taken 4, High2 5, Named2 6 and One2 7. Higher and Cafe were removed under
             // their own value names, and 123456789 remains because nothing touched its layout.
             EXPECT_EQ(InputValueNames(),
                       (InputNames{L"00000003", L"00000004", L"00000005", L"00000006", L"00000007", L"123456789"}));
         }},
        {"an unreadable stored value is skipped and left in place",
         [](LayoutStoreInput& scene) {
             const std::vector<std::uint8_t> damaged{'L', 'A', 'Y', 1, 2, 3};
             // A damaged value, a good one and an empty one: only the good one becomes a layout,
             // and the bad one before it does not end the loading.
             PutStoredLayout(L"00000001", damaged);
             PutStoredLayout(L"00000002", StoreBlob(L"B"));
             PutStoredLayout(L"00000003", {});
             CLayoutInfoManager& store = scene.Start();
             EXPECT_EQ(layoutstore::UserLayoutCount(store), 1);
             // User layouts stand behind the defaults, so the last index holds the only one
             // loaded.
             EXPECT_EQ(store.GetAt(store.GetCount(true) - 1)->name, L"B");
             scene.Stop();
             // Checked after Stop, so neither loading nor closing the store has cleaned away or
             // rewritten what could not be read.
             EXPECT_EQ(StoredLayouts().at(L"00000001"), damaged);
             EXPECT_EQ(InputValueNames(), (InputNames{L"00000001", L"00000002", L"00000003"}));
         }},
        {"list names of no layout are dropped and written no more",
         [](LayoutStoreInput& scene) {
             PutStoredLayout(L"00000001", StoreBlob(L"B"));
             // Covers an unknown name and a duplicate at once: Gone is dropped and the second B is
             // ignored, which leaves a single B.
             PutNameList(L"RecentLayouts", {L"Gone", L"B", L"B"});
             PutNameList(L"FavouriteLayouts", {L"B", L"Gone too"});
             CLayoutInfoManager& store = scene.Start();
             EXPECT_EQ(ListNames(store, 0), (InputNames{L"B"}));
             EXPECT_EQ(ListNames(store, 1), (InputNames{L"B"}));
             // B already stands in the recent list and among the favourites, so it is not listed
             // with the others as well.
             EXPECT_TRUE(layoutstore::UserListNames(store, 2).empty());
             scene.Stop();
             EXPECT_EQ(StoredNameList(L"RecentLayouts"), (InputNames{L"B"}));
             EXPECT_EQ(StoredNameList(L"FavouriteLayouts"), (InputNames{L"B"}));
         }},
        {"a list without its last terminator is read up to its length",
         [](LayoutStoreInput& scene) {
             PutStoredLayout(L"00000001", StoreBlob(L"B"));
             PutStoredLayout(L"00000002", StoreBlob(L"C"));
             HKEY key = Profile::OpenAppSubKey(L"Layouts", false, true);
             ASSERT_NE(key, nullptr);
             // Three characters, B, a terminator and C, with nothing after the C. The registry
             // keeps the size it is given, so a reader that waits for a closing terminator would
             // run past the data.
             const wchar_t unterminated[] = {L'B', L'\0', L'C'};
             EXPECT_EQ(RegSetValueExW(key, L"FavouriteLayouts", 0, REG_MULTI_SZ,
                                      reinterpret_cast<const BYTE*>(unterminated), sizeof unterminated),
                       ERROR_SUCCESS);
             RegCloseKey(key);
             CLayoutInfoManager& store = scene.Start();
             EXPECT_EQ(ListNames(store, 1), (InputNames{L"B", L"C"}));
         }},
        {"the lists of a run that never read them stay as stored",
         [](LayoutStoreInput& scene) {
             PutStoredLayout(L"00000001", StoreBlob(L"B"));
             PutNameList(L"RecentLayouts", {L"B"});
             PutNameList(L"FavouriteLayouts", {L"B"});
             // Started without reading the lists, the store has nothing in them. Writing them at
             // Stop would replace both stored lists with empty ones.
             scene.Start(false);
             scene.Stop();
             EXPECT_EQ(StoredNameList(L"RecentLayouts"), (InputNames{L"B"}));
             EXPECT_EQ(StoredNameList(L"FavouriteLayouts"), (InputNames{L"B"}));
         }},
        {"an import stops at its first bad blob and keeps those before",
         [](LayoutStoreInput& scene) {
             CLayoutInfoManager& store = scene.Start();
             std::vector<std::uint8_t> file = StoreBlob(L"P");
             const std::vector<std::uint8_t> bad{'L', 'A', 'Y', 0, 0, 0, 0, 9, 9};
             // The bad blob stands between two good ones, so the result shows both that P before
             // it is kept and that Q after it is not reached.
             file.insert(file.end(), bad.begin(), bad.end());
             const std::vector<std::uint8_t> after = StoreBlob(L"Q");
             file.insert(file.end(), after.begin(), after.end());
             // False reports the broken file, yet what was imported up to there is not undone: P
             // is in the store and has its value 00000001.
             EXPECT_FALSE(store.ImportLayouts(file, true, 0, false, false));
             EXPECT_NE(store.FindByName(L"P"), nullptr);
             EXPECT_EQ(store.FindByName(L"Q"), nullptr);
             EXPECT_EQ(InputValueNames(), (InputNames{L"00000001"}));
             // Empty input holds no bad blob and counts as a success.
             EXPECT_TRUE(store.ImportLayouts({}, true, 0, false, false));
         }},
        {"an import resets the aspects of every screen with a working area",
         [](LayoutStoreInput& scene) {
             CLayoutInfoManager& store = scene.Start();
             auto layout = layoutstore::StoreSampleLayout(L"Aspects", 2);
             // Put in front, so that back() still means the sample's own screen. This one has no
             // working area and no segment, and its aspects of 0.5 must come through the import
             // unchanged.
             layout->screens.insert(
                 layout->screens.begin(),
                 std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kNoWorkingAreaKind, 1, 1, 0.5, 0.5, nullptr));
             layout->screens.back()->aspectX = 0.8;
             layout->screens.back()->aspectY = 1.2;
             EXPECT_TRUE(store.ImportLayouts(layoutstore::StoreBlobOf(*layout), false, 0, false, true));
             const Layouts::LAYOUTINFO& imported = *store.FindByName(L"Aspects");
             ASSERT_EQ(imported.screens.size(), 2u);
             EXPECT_EQ(imported.screens[0]->aspectX, 0.5);
             // The 0.8 and 1.2 set above have both become 1.0, while the screen without a working
             // area keeps its 0.5.
             EXPECT_EQ(imported.screens[1]->aspectX, 1.0);
             EXPECT_EQ(imported.screens[1]->aspectY, 1.0);
         }},
    };
    for (const StoreInputCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Values left by one case would change the numbers given out in the next, so the keys are
        // emptied before every run.
        ClearStoreKeys();
        entry.run(*this);
        Stop();
    }
}

}
