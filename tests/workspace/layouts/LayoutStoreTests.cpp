// The layout store over a real main frame: what it keeps across starts in "Layouts", its name
// lists, the question on importing a layout of an existing name, the shortcuts of layouts that
// are gone, and the stored values that damaged input and unwritable layouts leave.
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "tests/workspace/layouts/LayoutStoreScene.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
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

using StoreNames = std::vector<std::wstring>;

// The names come out of a std::map, so they are sorted and unique whatever order the values were
// written in. Comparing the whole vector therefore also proves that no other value is left:
// {0000000a, 0000000b} fails if a third one exists.
std::vector<std::wstring> StoredValueNames()
{
    std::vector<std::wstring> names;
    for (const auto& [name, bytes] : StoredLayouts())
        names.push_back(name);
    return names;
}

bool StoreListsHold(CLayoutInfoManager& store, const std::wstring& name)
{
    for (std::int32_t kind = 0; kind <= 2; ++kind) {
        const StoreNames names = ListNames(store, kind);
        if (std::find(names.begin(), names.end(), name) != names.end())
            return true;
    }
    return false;
}

// Counts only the direct children of the first screen's root, which fits what StoreSampleLayout
// builds: one column is a root with a view and no children, giving 1, and three columns are three
// leaves, giving 3. A deeper tree would be counted too low.
std::size_t StorePaneCount(const Layouts::LAYOUTINFO& layout)
{
    const Layouts::SEGMENT* root = layout.screens.empty() ? nullptr : layout.screens.front()->root.get();
    if (root == nullptr)
        return 0;
    return root->children.empty() ? 1 : root->children.size();
}

// The cases get the fixture by reference as this type, so they can use only its public members,
// such as Start, Stop, Boxes and MainPaneCount. The protected ones stay reachable from the test
// body alone.
class LayoutStore : public layoutstore::LayoutStoreScene {};

// The function returns void because the ASSERT macros need that. A failed ASSERT leaves only its
// own case, and the loop at the end of the test goes on with the next one.
struct StoreCase {
    const char* what;
    std::function<void(LayoutStore&)> run;
};

TEST_F(LayoutStore, KeepsItsLayoutsAndListsAcrossStarts)
{
    const StoreCase cases[] = {
        {"eight layouts applied leave the last seven, newest last; one applied again moves to the end",
         [](LayoutStore& scene) {
             // One digit after seven zeros keeps the value name at eight characters, which holds
             // only up to 9.
             for (int number = 1; number <= 8; ++number)
                 PutStoredLayout(L"0000000" + std::to_wstring(number), StoreBlob(L"L" + std::to_wstring(number)));
             CLayoutInfoManager& store = scene.Start();
             for (int number = 1; number <= 8; ++number)
                 store.AddRecent(*store.FindByName(L"L" + std::to_wstring(number)));
             // List 0 reads newest first. Eight were added and seven are kept, so L1, the oldest,
             // has dropped out.
             EXPECT_EQ(ListNames(store, 0), (StoreNames{L"L8", L"L7", L"L6", L"L5", L"L4", L"L3", L"L2"}));
             // L4 is already listed, so it moves to the front instead of appearing twice, and
             // nothing else drops out.
             store.AddRecent(*store.FindByName(L"L4"));
             EXPECT_EQ(ListNames(store, 0), (StoreNames{L"L4", L"L8", L"L7", L"L6", L"L5", L"L3", L"L2"}));
             scene.Stop();
             // The stored value runs the other way, oldest first, so L4 is last here although it
             // is first in the list. It is read after Stop because the store writes its lists when
             // it goes.
             EXPECT_EQ(StoredNameList(L"RecentLayouts"), (StoreNames{L"L2", L"L3", L"L5", L"L6", L"L7", L"L8", L"L4"}));
             CLayoutInfoManager& again = scene.Start();
             EXPECT_EQ(ListNames(again, 0), (StoreNames{L"L4", L"L8", L"L7", L"L6", L"L5", L"L3", L"L2"}));
         }},
        {"GetListLayout(0, 0) is the layout applied last",
         [](LayoutStore& scene) {
             PutStoredLayout(L"00000001", StoreBlob(L"A"));
             PutStoredLayout(L"00000002", StoreBlob(L"B"));
             CLayoutInfoManager& store = scene.Start();
             store.AddRecent(*store.FindByName(L"A"));
             store.AddRecent(*store.FindByName(L"B"));
             ASSERT_NE(store.GetListLayout(0, 0), nullptr);
             EXPECT_EQ(store.GetListLayout(0, 0)->name, L"B");
             EXPECT_EQ(store.GetListLayout(0, 1)->name, L"A");
             // An index past the end, a negative index and an unknown list kind each give null.
             EXPECT_EQ(store.GetListLayout(0, 2), nullptr);
             EXPECT_EQ(store.GetListLayout(0, -1), nullptr);
             EXPECT_EQ(store.GetListLayout(3, 0), nullptr);
             EXPECT_EQ(layoutstore::UserListNames(store, 2), (StoreNames{L"A", L"B"}));
         }},
        {"a stored starting layout is applied and never listed",
         [](LayoutStore& scene) {
             PutStoredLayout(L"Starting_layout", StoreBlob(L"Starting_layout", 3));
             PutStoredLayout(L"00000001", StoreBlob(L"A"));
             CLayoutInfoManager& store = scene.Start();
             // Three panes can only come from the stored starting layout, since A has a single
             // one.
             EXPECT_EQ(scene.MainPaneCount(), 3u);
             ASSERT_NE(store.GetStartingLayout(), nullptr);
             EXPECT_EQ(store.FindByName(L"Starting_layout"), nullptr);
             EXPECT_FALSE(StoreListsHold(store, L"Starting_layout"));
             EXPECT_EQ(layoutstore::UserLayoutCount(store), 1);
         }},
        {"without a starting layout a single pane is applied and nothing is stored",
         [](LayoutStore& scene) {
             // Loading is held back so that three panes can be on screen first. Otherwise the
             // single pane expected after LoadLayouts might simply have been there before.
             CLayoutInfoManager& store = scene.Start(false);
             auto three = layoutstore::StoreSampleLayout(L"Three", 3);
             ASSERT_TRUE(store.ApplyLayout(three.get(), false, LayoutContent{}));
             ASSERT_EQ(scene.MainPaneCount(), 3u);
             store.LoadLayouts();
             EXPECT_EQ(scene.MainPaneCount(), 1u);
             EXPECT_EQ(store.GetStartingLayout(), nullptr);
             EXPECT_TRUE(StoredValueNames().empty());
         }},
        {"a value named 0000000a makes the next layout 0000000b",
         [](LayoutStore& scene) {
             PutStoredLayout(L"0000000a", StoreBlob(L"Ten"));
             CLayoutInfoManager& store = scene.Start();
             // The value name is read as a hexadecimal number: 0000000a is 10, so the next layout
             // gets 11 and is stored as 0000000b.
             EXPECT_EQ(store.FindByName(L"Ten")->number, 10);
             store.AddLayout(L"New", 2, false);
             ASSERT_NE(store.FindByName(L"New"), nullptr);
             EXPECT_EQ(store.FindByName(L"New")->number, 11);
             EXPECT_EQ(StoredValueNames(), (StoreNames{L"0000000a", L"0000000b"}));
             EXPECT_EQ(layoutstore::UserListNames(store, 2), (StoreNames{L"Ten", L"New"}));
         }},
        {"an imported layout of an existing name replaces it and its value when answered Yes",
         [](LayoutStore& scene) {
             PutStoredLayout(L"00000002", StoreBlob(L"A"));
             CLayoutInfoManager& store = scene.Start();
             // A is made a favourite before the import, so that the check of list 1 below can show
             // the replacement taking over its place.
             store.AddToList(1, *store.FindByName(L"A"));
             scene.Boxes().answer = IDYES;
             std::vector<std::uint8_t> file = StoreBlob(L"A", 3);
             const std::vector<std::uint8_t> second = StoreBlob(L"B", 2);
             // An import file is layout blobs one after another, with nothing between them.
             file.insert(file.end(), second.begin(), second.end());
             EXPECT_TRUE(store.ImportLayouts(file, true, 0, true, true));
             // Only A clashes with a kept name, so B is taken without a question.
             ASSERT_EQ(scene.Boxes().boxes.size(), 1u);
             EXPECT_EQ(scene.Boxes().boxes[0].text, LoadStringText(IDS_REPLACE_LAYOUT));
             EXPECT_EQ(scene.Boxes().boxes[0].style & (MB_TYPEMASK | MB_ICONMASK), UINT{MB_YESNO | MB_ICONQUESTION});
             ASSERT_NE(store.FindByName(L"A"), nullptr);
             EXPECT_EQ(StorePaneCount(*store.FindByName(L"A")), 3u);
             // The replacement does not reuse the old number: 00000002 is deleted, A is stored as
             // 3 and B as 4.
             EXPECT_EQ(StoredValueNames(), (StoreNames{L"00000003", L"00000004"}));
             // A keeps its places in the lists; B is new and joins the others.
             EXPECT_EQ(ListNames(store, 1), (StoreNames{L"A"}));
             EXPECT_EQ(layoutstore::UserListNames(store, 2), (StoreNames{L"A", L"B"}));
         }},
        {"an imported layout of an existing name is dropped when answered No",
         [](LayoutStore& scene) {
             PutStoredLayout(L"00000002", StoreBlob(L"A"));
             CLayoutInfoManager& store = scene.Start();
             scene.Boxes().answer = IDNO;
             std::vector<std::uint8_t> file = StoreBlob(L"A", 3);
             const std::vector<std::uint8_t> second = StoreBlob(L"B", 2);
             file.insert(file.end(), second.begin(), second.end());
             // The import still succeeds when one of its layouts is refused. The refused one uses
             // up no number, so B is stored as 00000003, and A keeps its single pane and its
             // value.
             EXPECT_TRUE(store.ImportLayouts(file, true, 0, true, true));
             EXPECT_EQ(StorePaneCount(*store.FindByName(L"A")), 1u);
             EXPECT_EQ(StoredValueNames(), (StoreNames{L"00000002", L"00000003"}));
         }},
        {"an imported layout whose UID is taken gets a new one",
         [](LayoutStore& scene) {
             auto kept = layoutstore::StoreSampleLayout(L"Kept", 1);
             PutStoredLayout(L"00000001", layoutstore::StoreBlobOf(*kept));
             CLayoutInfoManager& store = scene.Start();
             // The names differ and only the UID is shared, so the clash to settle is that of the
             // UIDs alone.
             auto imported = layoutstore::StoreSampleLayout(L"Imported", 2);
             *imported->uid = *kept->uid;
             EXPECT_TRUE(store.ImportLayouts(layoutstore::StoreBlobOf(*imported), false, 0, false, false));
             EXPECT_EQ(store.FindByName(L"Kept")->GetUidText(), kept->GetUidText());
             const std::string newUid = store.FindByName(L"Imported")->GetUidText();
             EXPECT_NE(newUid, kept->GetUidText());
             // rfind from position 0 matches only at the start, so this checks that the new UID
             // begins with the root.
             EXPECT_EQ(newUid.rfind(Layouts::kLayoutUidRoot, 0), 0u);
             EXPECT_EQ(store.FindByUid(newUid.c_str()), store.FindByName(L"Imported"));
         }},
        {"a shortcut to a layout deleted is gone at the next start, the others stay",
         [](LayoutStore& scene) {
             auto first = layoutstore::StoreSampleLayout(L"First", 1);
             auto second = layoutstore::StoreSampleLayout(L"Second", 2);
             PutStoredLayout(L"00000001", layoutstore::StoreBlobOf(*first));
             PutStoredLayout(L"00000002", layoutstore::StoreBlobOf(*second));
             auto& bindings = layoutstore::StoreHotKeyBindings();
             // The bindings are in place before the store is made, since its start is what looks
             // for shortcuts of missing layouts. Ctrl+3 carries Second's UID under another command
             // kind, to show that a matching UID alone does not remove a binding.
             bindings.push_back({L"Ctrl+1", layoutstore::StoreHotKeyCommand(2, "First", first->GetUidText())});
             bindings.push_back({L"Ctrl+2", layoutstore::StoreHotKeyCommand(2, "Second", second->GetUidText())});
             bindings.push_back({L"Ctrl+3", layoutstore::StoreHotKeyCommand(1, "Zoom", second->GetUidText())});
             CLayoutInfoManager& store = scene.Start();
             EXPECT_EQ(bindings.size(), 3u);
             EXPECT_TRUE(store.RemoveLayout(L"Second", true, true, false));
             // Removing the layout leaves its shortcut alone; the next start drops it.
             EXPECT_EQ(bindings.size(), 3u);
             scene.Start();
             std::vector<std::wstring> keys;
             for (const auto& binding : bindings)
                 keys.push_back(binding.keys);
             EXPECT_EQ(keys, (StoreNames{L"Ctrl+1", L"Ctrl+3"}));
         }},
        {"removing a layout takes it off every list, writes the favourites and recent at once and deletes its value",
         [](LayoutStore& scene) {
             PutStoredLayout(L"00000001", StoreBlob(L"A"));
             PutStoredLayout(L"00000002", StoreBlob(L"B"));
             PutNameList(L"RecentLayouts", {L"A", L"B"});
             PutNameList(L"FavouriteLayouts", {L"A"});
             CLayoutInfoManager& store = scene.Start();
             EXPECT_TRUE(store.RemoveLayout(L"A", true, true, false));
             EXPECT_EQ(store.FindByName(L"A"), nullptr);
             EXPECT_FALSE(StoreListsHold(store, L"A"));
             // The store is still alive here, so the removal itself wrote the lists, not the
             // store's end.
             EXPECT_EQ(StoredNameList(L"RecentLayouts"), (StoreNames{L"B"}));
             EXPECT_TRUE(StoredNameList(L"FavouriteLayouts").empty());
             EXPECT_EQ(StoredValueNames(), (StoreNames{L"00000002"}));
             // Without its lists and its value: the layout goes from memory alone.
             EXPECT_TRUE(store.RemoveLayout(L"B", false, false, false));
             EXPECT_EQ(store.FindByName(L"B"), nullptr);
             // With both flags false the entry of B stays in the recent list, so the count is
             // still 1 although the layout can no longer be found.
             EXPECT_EQ(store.GetListCount(0), 1);
             EXPECT_EQ(StoredValueNames(), (StoreNames{L"00000002"}));
             EXPECT_FALSE(store.RemoveLayout(L"Missing", true, true, false));
         }},
    };
    for (const StoreCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        // SetUp runs once for the whole table, so registry keys, bindings and recorded boxes are
        // reset here for each case.
        ClearStoreKeys();
        layoutstore::StoreHotKeyBindings().clear();
        m_boxes.boxes.clear();
        // A case that expects a question sets its own answer; the others start with neither Yes
        // nor No.
        m_boxes.answer = IDCANCEL;
        entry.run(*this);
        // The store must go before the next case begins. Left alive, it would be destroyed inside
        // that case's Start and write its old lists over the ones the case had just stored.
        Stop();
    }
}

}
