// The layout store with the default layouts the program carries: a stored layout replaces the
// default of its name, a deleted default stays hidden at the next start until the defaults are
// restored, and restoring replaces a user layout of a default's name.
#include "settings/LayoutStoreValues.h"
#include "tests/workspace/layouts/BuiltInTableSupport.h"
#include "tests/workspace/layouts/LayoutStoreScene.h"
#include "workspace/layouts/BuiltInLayoutTables.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using layoutstore::ListNames;
using layoutstore::PutStoredLayout;
using layoutstore::StoreBlob;
using layoutstore::StoredLayouts;
using layoutstore::StoredNameList;

using DefaultNames = std::vector<std::wstring>;

// The names of the default table, in table order.
DefaultNames DefaultTableNames()
{
    DefaultNames names;
    // The names come straight from the table and not from a store, so they can serve as the
    // expectation for what the store makes of it.
    for (const auto& layout : builtintable::ReadTable(Layouts::DefaultLayoutTable()).layouts)
        names.push_back(layout->name);
    return names;
}

// Looks through the recent list (0), the favourites (1) and the others (2). FindByName still finds
// a hidden layout, so only this search tells whether a name is offered in a list.
bool DefaultListed(CLayoutInfoManager& store, const std::wstring& name)
{
    for (std::int32_t kind = 0; kind <= 2; ++kind) {
        const DefaultNames names = ListNames(store, kind);
        if (std::find(names.begin(), names.end(), name) != names.end())
            return true;
    }
    return false;
}

class LayoutStoreDefaults : public layoutstore::LayoutStoreScene {};

// The cases capture nothing and get the fixture and the default names handed in, so one table can
// hold them all.
struct StoreDefaultsCase {
    const char* what;
    std::function<void(LayoutStoreDefaults&, const DefaultNames&)> run;
};

TEST_F(LayoutStoreDefaults, GiveWayToTheUsersLayoutsUntilRestored)
{
    // A pack without its default block would leave every case below with nothing to replace.
    const DefaultNames defaults = DefaultTableNames();
    // The cases also index names[0] and names[1], which this check makes valid.
    ASSERT_EQ(defaults.size(), 23u);
    const StoreDefaultsCase cases[] = {
        {"the defaults are loaded in table order and listed as others",
         [](LayoutStoreDefaults& scene, const DefaultNames& names) {
             CLayoutInfoManager& store = scene.Start();
             ASSERT_EQ(store.GetCount(true), static_cast<std::int32_t>(names.size()));
             for (std::size_t index = 0; index < names.size(); ++index) {
                 EXPECT_EQ(store.GetAt(static_cast<std::int32_t>(index))->name, names[index]);
                 EXPECT_EQ(store.GetAt(static_cast<std::int32_t>(index))->isDefault, 1);
             }
             // With no recent layouts or favourites stored, each default falls into the others,
             // and the comparison covers their order too.
             EXPECT_EQ(ListNames(store, 2), names);
             EXPECT_TRUE(StoredLayouts().empty());
         }},
        {"a stored layout replaces the default of its name",
         [](LayoutStoreDefaults& scene, const DefaultNames& names) {
             // Stored before Start, because the store reads its values when it starts. The value
             // name 00000003 gives the layout its number 3.
             PutStoredLayout(L"00000003", StoreBlob(names[1], 3));
             CLayoutInfoManager& store = scene.Start();
             // The count stays at 23: the stored layout takes the place of the default instead of
             // being added to it.
             EXPECT_EQ(store.GetCount(true), static_cast<std::int32_t>(names.size()));
             const Layouts::LAYOUTINFO* layout = store.FindByName(names[1]);
             ASSERT_NE(layout, nullptr);
             EXPECT_EQ(layout->isDefault, 0);
             EXPECT_EQ(layout->number, 3);
             const DefaultNames others = ListNames(store, 2);
             EXPECT_EQ(std::count(others.begin(), others.end(), names[1]), 1);
         }},
        {"restoring the defaults replaces a user layout of a default's name and deletes its value",
         [](LayoutStoreDefaults& scene, const DefaultNames& names) {
             PutStoredLayout(L"00000005", StoreBlob(names[0], 2));
             // No default has this name, so this layout has to survive the restoring together with
             // its value.
             PutStoredLayout(L"00000006", StoreBlob(L"Mine"));
             CLayoutInfoManager& store = scene.Start();
             ASSERT_EQ(store.FindByName(names[0])->isDefault, 0);
             store.RestoreDefaults();
             const Layouts::LAYOUTINFO* layout = store.FindByName(names[0]);
             ASSERT_NE(layout, nullptr);
             EXPECT_EQ(layout->isDefault, 1);
             // The default has no value of its own in the registry, which the number -1 expresses.
             // The value 00000005 of the replaced layout is gone, as the single remaining one
             // below shows.
             EXPECT_EQ(layout->number, -1);
             ASSERT_EQ(StoredLayouts().size(), 1u);
             EXPECT_EQ(StoredLayouts().begin()->first, L"00000006");
             // 23 defaults and the one user layout make 24.
             EXPECT_EQ(store.GetCount(true), static_cast<std::int32_t>(names.size() + 1));
             EXPECT_NE(store.FindByName(L"Mine"), nullptr);
         }},
        {"a deleted default is hidden at the next start and back after restoring",
         [](LayoutStoreDefaults& scene, const DefaultNames& names) {
             CLayoutInfoManager& first = scene.Start();
             // Made a recent layout first, so that the search through the lists after the restart
             // also covers a default that had stood in the recent list.
             first.AddRecent(*first.FindByName(names[1]));
             first.RemoveLayout(names[1], true, true, true);
             // In the running store the deleted default is not found at all, whereas the next
             // start loads it again and marks it hidden.
             EXPECT_EQ(first.FindByName(names[1]), nullptr);
             EXPECT_EQ(first.GetDeletedDefaults(), (DefaultNames{names[1]}));
             // The deleted names have to reach the registry here, as the next start knows of the
             // deletion only from that list.
             EXPECT_TRUE(first.SaveOnClose());
             scene.Stop();
             EXPECT_EQ(StoredNameList(L"DeletedDefaultLayouts"), (DefaultNames{names[1]}));

             // A new reference is taken, since the one from the first start is not to be used
             // after Stop.
             CLayoutInfoManager& store = scene.Start();
             const Layouts::LAYOUTINFO* hidden = store.FindByName(names[1]);
             ASSERT_NE(hidden, nullptr);
             EXPECT_EQ(hidden->hidden, 1);
             EXPECT_FALSE(DefaultListed(store, names[1]));
             // The count with true includes hidden layouts and the one with false leaves them out:
             // 23 against 22.
             EXPECT_EQ(store.GetCount(false), store.GetCount(true) - 1);

             store.RestoreDefaults();
             EXPECT_EQ(store.FindByName(names[1])->hidden, 0);
             EXPECT_TRUE(DefaultListed(store, names[1]));
             EXPECT_TRUE(store.GetDeletedDefaults().empty());
             EXPECT_EQ(store.GetCount(false), store.GetCount(true));
             scene.Stop();
             // Read after Stop, so it shows that the emptied list was also written and the default
             // will not be hidden again at a later start.
             EXPECT_TRUE(StoredNameList(L"DeletedDefaultLayouts").empty());
         }},
    };
    for (const StoreDefaultsCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Each case starts from empty keys. A failing ASSERT leaves only the lambda, so Stop still
        // runs and the next case is not disturbed; it also has to accept a store that the case has
        // stopped itself.
        ClearStoreKeys();
        entry.run(*this, defaults);
        Stop();
    }
}

}
