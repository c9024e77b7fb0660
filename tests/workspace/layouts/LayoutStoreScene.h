#pragma once
// The scene of the layout store's tests: the main frame scene with the store's registry keys
// ("Layouts" and the older "Settings\Layouts", "Settings\LayoutsList" and name lists) emptied
// before and after each test, stores made as the program makes them at start-up, stored blobs
// written with the layout writer, and a shortcut dispatcher that keeps the bindings it is given.
#include "app/core/HotKeyDispatcher.h"
#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace layoutstore {

// A layout of one main-frame screen whose tree is `columns` panes side by side.
inline std::unique_ptr<Layouts::LAYOUTINFO> StoreSampleLayout(const std::wstring& name, std::int32_t columns)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->AssignNewUid();
    layout->name = name;
    layout->nameLength = static_cast<std::uint32_t>(name.size() + 1);
    auto root = std::make_unique<Layouts::SEGMENT>(layout->segmentIdCounter);
    if (columns == 1) {
        root->views.push_back(std::make_unique<Layouts::VIEW>());
    } else {
        root->columns = columns;
        for (std::int32_t column = 0; column < columns; ++column)
            root->children.push_back(layoutscene::PaneLeaf(layout->segmentIdCounter, 1, 1));
    }
    layout->screens.push_back(
        std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, std::move(root)));
    return layout;
}

inline std::vector<std::uint8_t> StoreBlobOf(const Layouts::LAYOUTINFO& layout)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(layout.AppendTo(bytes)) << "the sample layout cannot be written";
    return bytes;
}

inline std::vector<std::uint8_t> StoreBlob(const std::wstring& name, std::int32_t columns = 1)
{
    return StoreBlobOf(*StoreSampleLayout(name, columns));
}

inline void PutStoredLayout(const std::wstring& valueName, const std::vector<std::uint8_t>& bytes)
{
    Settings::WriteLayoutsListValue(bytes.data(), static_cast<UINT>(bytes.size()), valueName);
}

// Every value of "Layouts\List" by name.
inline std::map<std::wstring, std::vector<BYTE>> StoredLayouts()
{
    std::map<std::wstring, std::vector<BYTE>> stored;
    Settings::ReadLayoutsList(stored);
    return stored;
}

// The names of a multi-string value of "Layouts" (or another section); empty when missing.
inline std::vector<std::wstring> StoredNameList(const wchar_t* valueName, const wchar_t* section = L"Layouts")
{
    std::vector<std::wstring> names;
    DWORD length = 0;
    if (!Profile::ReadMultiString(section, valueName, nullptr, length) || length == 0)
        return names;
    std::vector<wchar_t> buffer(length, L'\0');
    if (!Profile::ReadMultiString(section, valueName, buffer.data(), length))
        return names;
    for (const wchar_t* name = buffer.data(); *name != L'\0'; name += std::wcslen(name) + 1)
        names.emplace_back(name);
    return names;
}

inline void PutNameList(const wchar_t* valueName, const std::vector<std::wstring>& names,
                        const wchar_t* section = L"Layouts")
{
    std::vector<wchar_t> joined;
    for (const std::wstring& name : names) {
        joined.insert(joined.end(), name.begin(), name.end());
        joined.push_back(L'\0');
    }
    joined.push_back(L'\0');
    ASSERT_TRUE(Profile::WriteMultiString(section, valueName, joined.data()));
}

// The names of list `kind` as the pickers read them.
inline std::vector<std::wstring> ListNames(CLayoutInfoManager& store, std::int32_t kind)
{
    std::vector<std::wstring> names;
    const std::int32_t count = store.GetListCount(kind);
    for (std::int32_t index = 0; index < count; ++index) {
        const Layouts::LAYOUTINFO* layout = store.GetListLayout(kind, index);
        names.push_back(layout != nullptr ? layout->name : L"<none>");
    }
    return names;
}

// The names of list `kind` that are not defaults the program carries, in list order.
inline std::vector<std::wstring> UserListNames(CLayoutInfoManager& store, std::int32_t kind)
{
    std::vector<std::wstring> names;
    const std::int32_t count = store.GetListCount(kind);
    for (std::int32_t index = 0; index < count; ++index) {
        const Layouts::LAYOUTINFO* layout = store.GetListLayout(kind, index);
        if (layout == nullptr || layout->isDefault == 0)
            names.push_back(layout != nullptr ? layout->name : L"<none>");
    }
    return names;
}

// The number of layouts the store keeps that are not defaults.
inline std::int32_t UserLayoutCount(const CLayoutInfoManager& store)
{
    std::int32_t count = 0;
    for (std::int32_t index = 0; index < store.GetCount(true); ++index)
        count += store.GetAt(index)->isDefault == 0 ? 1 : 0;
    return count;
}

// --- The shortcut dispatcher: keeps its bindings in a list the test reads.
struct StoreHotKeyBinding {
    std::wstring keys;
    CHotKeyCMD command;
};

inline std::vector<StoreHotKeyBinding>& StoreHotKeyBindings()
{
    static std::vector<StoreHotKeyBinding> bindings;
    return bindings;
}

class StoreRecordingHotKeys final : public CHotKeyInstance {
public:
    bool FilterMessage(const MSG&) override { return false; }
    void Execute() override {}
    bool SwallowCurrentMessage() const override { return false; }
    bool SwallowAltRelease() const override { return false; }
    void RemoveBindingsIf(const BindingPredicate& predicate) override
    {
        std::erase_if(StoreHotKeyBindings(), [&predicate](const StoreHotKeyBinding& binding) {
            return predicate(binding.keys, binding.command);
        });
    }
};

// A stored command of `kind` named `name` holding `uid`.
inline CHotKeyCMD StoreHotKeyCommand(std::uint8_t kind, const std::string& name, const std::string& uid)
{
    std::vector<std::uint8_t> stored{kind};
    stored.insert(stored.end(), name.begin(), name.end());
    stored.push_back(0);
    stored.insert(stored.end(), uid.begin(), uid.end());
    stored.push_back(0);
    return CHotKeyCMD(std::move(stored));
}

class LayoutStoreScene : public layoutscene::MainFrameScene {
protected:
    void SetUp() override
    {
        layoutscene::MainFrameScene::SetUp();
        ClearStoreKeys();
        StoreHotKeyBindings().clear();
        DeleteHotKeyInstance();
        RegisterHotKeyInstanceMaker(
            []() -> std::unique_ptr<CHotKeyInstance> { return std::make_unique<StoreRecordingHotKeys>(); });
        ASSERT_NE(LoadMainFrame(), nullptr);
        // The main frame's first show may have had the state's store read (and so make) its key.
        ClearStoreKeys();
    }

    void TearDown() override
    {
        m_stores.clear();
        DeleteHotKeyInstance();
        RegisterHotKeyInstanceMaker(nullptr);
        StoreHotKeyBindings().clear();
        layoutscene::MainFrameScene::TearDown();
        ClearStoreKeys();
    }

public:
    static void ClearStoreKeys()
    {
        Profile::DeleteSubKey(nullptr, L"Layouts");
        Profile::DeleteSubKey(L"Settings", L"Layouts");
        Profile::DeleteSubKey(L"Settings", L"LayoutsList");
        for (const wchar_t* name : {L"RecentLayouts", L"FavouriteLayouts", L"DeletedDefaultLayouts"})
            Profile::DeleteValue(L"Settings", name);
    }

    // A store made as at start-up (migration, defaults, deleted defaults), loaded as at the main
    // frame's first show when `load`; the previous one goes first, writing its lists.
    CLayoutInfoManager& Start(bool load = true)
    {
        m_stores.clear();
        m_stores.push_back(std::make_unique<CLayoutInfoManager>());
        if (load)
            m_stores.back()->LoadLayouts();
        return *m_stores.back();
    }
    // The same for a store of the test's own class.
    template <typename Store>
    Store& StartAs(bool load = true)
    {
        m_stores.clear();
        auto store = std::make_unique<Store>();
        Store& reference = *store;
        m_stores.push_back(std::move(store));
        if (load)
            reference.LoadLayouts();
        return reference;
    }
    // The store goes as at the program's end.
    void Stop() { m_stores.clear(); }

    // The boxes the case raised, answered with `answer`.
    qvtest::MessageBoxRecorder& Boxes() { return m_boxes; }

    std::size_t MainPaneCount() const
    {
        std::vector<CMultipleViewPane*> panes;
        if (CWorkingAreaWnd* area = MainWorkingArea())
            area->GetPanes(panes);
        return panes.size();
    }

private:
    std::vector<std::unique_ptr<CLayoutInfoManager>> m_stores;
};

}
