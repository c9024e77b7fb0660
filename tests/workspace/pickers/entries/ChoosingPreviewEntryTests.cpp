// Choosing a preview entry over the main frame: a user layout applied and moved to the end of
// the recent list, a built-in one leaving the list alone, a protocol handed to the main frame by
// its name, with a copy of its layout shown.
#include "workspace/pickers/CHPPreviewMenuButton.h"
#include "workspace/pickers/CLayoutPreviewMenuButton.h"
#include "workspace/pickers/PreviewEntryText.h"

#include "frames/neighbours/HangingProtocols.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "tests/workspace/pickers/entries/PreviewEntrySamples.h"
#include "ui/UiStartup.h"
#include "ui/menus/MenuPayloadTable.h"
#include "workspace/layouts/CLayoutInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace choosing_preview_entry_tests {

// Does nothing when asked to migrate settings or to drop applicability, which keeps both steps out
// of these tests.
class ProtocolManager final : public state::HangingProtocols {
public:
    void MigrateSettings() override {}
    void InvalidateApplicability() override {}
};

// Answers the protocol's name and layout and records the names the main frame is asked to apply.
class RecordingProtocols final : public HangingProtocolStandIn {
public:
    // Differs from the menu texts used below, so a recorded name can only have come from here. The
    // last two bytes are one non-ASCII letter in UTF-8.
    std::string GetName(CHangingProtocol&) override { return "Mammo \xC3\x9C"; }
    CLayoutInfo* GetProtocolLayout(state::HangingProtocols&, CHangingProtocol&) override
    {
        // Hands out the address of a member, so the recorder keeps ownership and the protocol test
        // can tell a copy from the original by its address.
        return hasLayout ? &layout : nullptr;
    }
    CHangingProtocol* FindOrLoadByKey(state::HangingProtocols&, const std::string& name, bool) override
    {
        // The name is noted and no protocol is found, so the request itself is all that a test
        // observes.
        applied.push_back(name);
        return nullptr;
    }

    bool hasLayout = true;
    CLayoutInfo layout;
    std::vector<std::string> applied;
};

// Makes an entry by copying a plain toolbar button that carries the formatted text. The source
// button is gone on return, so the entry has to hold all it needs by itself.
template <class Item>
std::unique_ptr<Item> CopiedItem(const std::wstring& text)
{
    CMFCToolBarMenuButton source(38970, nullptr, -1, text.c_str());
    auto item = std::make_unique<Item>();
    item->CopyFrom(source);
    return item;
}

class ChoosingPreviewEntries : public layoutscene::MainFrameScene {
protected:
    void SetUp() override
    {
        // State left from an earlier test goes first, so that the manager is made anew by the
        // maker registered next. The services are also in place before the scene and the main
        // frame start up.
        Global_C::Destroy();
        state::MemberMaker<state::HangingProtocols>::Register([] { return std::make_unique<ProtocolManager>(); });
        auto protocols = std::make_unique<RecordingProtocols>();
        // Taken before the move, which empties the unique_ptr. The services own the recorder from
        // then on, so this pointer is for use within a test body, not after TearDown.
        m_protocols = protocols.get();
        SetHangingProtocolServices(std::move(protocols));
        layoutscene::MainFrameScene::SetUp();
        menus::MenuPayloadTable::DropAll();
        ASSERT_NE(LoadMainFrame(), nullptr);
    }
    void TearDown() override
    {
        menus::MenuPayloadTable::DropAll();
        // The scene is taken down while the protocol services are still set, in reverse of the
        // order in SetUp.
        layoutscene::MainFrameScene::TearDown();
        SetHangingProtocolServices(nullptr);
        Global_C::Destroy();
        state::MemberMaker<state::HangingProtocols>::Register(nullptr);
    }

    // Reads position 0 of the recent list, where the tests expect the layout chosen last. An empty
    // list or a null record gives a marker text, so a comparison fails with a readable message
    // instead of a crash.
    std::wstring NewestRecent()
    {
        CLayoutInfoManager& store = LayoutStore();
        const Layouts::LAYOUTINFO* newest = store.GetListCount(CLayoutInfoManager::kRecentList) > 0
                                                ? store.GetListLayout(CLayoutInfoManager::kRecentList, 0)
                                                : nullptr;
        return newest != nullptr ? newest->name : L"<none>";
    }

    RecordingProtocols* m_protocols = nullptr;
};

TEST_F(ChoosingPreviewEntries, AUserLayoutMovesToTheEndOfTheRecentListAndABuiltInOneDoesNot)
{
    CLayoutInfoManager& store = LayoutStore();
    std::vector<Layouts::LAYOUTINFO*> users;
    for (std::int32_t i = 0; i < store.GetCount(true) && users.size() < 2; ++i) {
        if (!store.GetAt(i)->builtIn)
            users.push_back(store.GetAt(i));
    }
    // Two different user layouts are needed: with a single one, an unwanted choice would leave the
    // same name in front and go unnoticed.
    ASSERT_EQ(users.size(), 2u) << "the store carries too few layouts to choose";
    Layouts::LAYOUTINFO* user = users[0];
    // The recent list as the store reads it before the first choice.
    NewestRecent();

    auto entry = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(user->name, *user, pickers::PreviewEntryUse::Choose));
    // The result is true for the built-in and the show-only entry as well, so it does not tell
    // whether a layout was applied; the recent list does.
    EXPECT_TRUE(entry->OnBeforeSendCommand());
    EXPECT_EQ(NewestRecent(), user->name);

    // A built-in layout of another name: applied to the selected pane, the list stays.
    auto builtIn = entrytest::SampleLayout(L"Built-in 1x1");
    // Set before the text is formatted, since the entry gets its layout by way of that text.
    builtIn->builtIn = true;
    auto builtInEntry = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"Built-in 1x1", *builtIn, pickers::PreviewEntryUse::Choose));
    EXPECT_TRUE(builtInEntry->OnBeforeSendCommand());
    EXPECT_EQ(NewestRecent(), user->name);

    // A show-only entry of another user layout applies nothing: the list stays.
    auto shown = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"", *users[1], pickers::PreviewEntryUse::ShowOnly));
    EXPECT_TRUE(shown->OnBeforeSendCommand());
    EXPECT_EQ(NewestRecent(), user->name);
}

TEST_F(ChoosingPreviewEntries, ClickingAnEntryOfAPopupAppliesItsLayoutAndClosesTheMenu)
{
    RegisterUserInterface();
    CLayoutInfoManager& store = LayoutStore();
    std::vector<Layouts::LAYOUTINFO*> users;
    for (std::int32_t i = 0; i < store.GetCount(true) && users.size() < 2; ++i) {
        if (!store.GetAt(i)->builtIn)
            users.push_back(store.GetAt(i));
    }
    ASSERT_EQ(users.size(), 2u) << "the store carries too few layouts to choose";
    // The result is dropped; the call makes the store read its recent list before the first
    // choice, as in the test above.
    NewestRecent();
    // Choosing the first layout gives a known start. Without it the second might already be the
    // newest, and the last check would pass without the click having done anything.
    auto first = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(users[0]->name, *users[0], pickers::PreviewEntryUse::Choose));
    EXPECT_TRUE(first->OnBeforeSendCommand());
    ASSERT_EQ(NewestRecent(), users[0]->name);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // A command the main frame handles keeps the item enabled; with no active view it does nothing.
    menu.AppendMenu(
        MF_STRING, ID_SWITCH_TO_BASE,
        pickers::FormatLayoutPreviewEntryText(users[1]->name, *users[1], pickers::PreviewEntryUse::Choose).c_str());
    CContextMenuManager manager;
    ASSERT_TRUE(manager.ShowPopupMenu(menu.GetSafeHmenu(), 60, 50, &MainFrame()));
    // The popup needs its messages handled before it can be looked up and clicked.
    qvtest::PumpWithPopups();
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    // The menu was given a plain string item; the cast shows that the menu bar turned it into a
    // preview entry.
    auto* entry = dynamic_cast<CLayoutPreviewMenuButton*>(popup->GetMenuBar()->GetButton(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_strText, users[1]->name);
    EXPECT_EQ(entry->GetStyle() & TBBS_DISABLED, 0u);
    qvtest::InjectClick(qvtest::ItemCentreOf(popup, 0));
    // The injected click takes effect while messages are pumped. The menu closes during this, so
    // popup and entry must not be used afterwards.
    qvtest::PumpWithPopups();
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(NewestRecent(), users[1]->name);
}

TEST_F(ChoosingPreviewEntries, AProtocolEntryShowsTheProtocolsLayoutAndAsksTheMainFrameByName)
{
    m_protocols->layout.name = L"Protocol layout";
    // The sample's two screens are moved over, as the list owns its screens and cannot be copied.
    m_protocols->layout.screens = std::move(entrytest::SampleLayout(L"", 2)->screens);
    int protocolStandIn = 0;
    // Just an address to pass through the entry text. The recorder ignores its protocol arguments,
    // so nothing reads an object there.
    auto* protocol = reinterpret_cast<CHangingProtocol*>(&protocolStandIn);
    auto entry = CopiedItem<CHPPreviewMenuButton>(pickers::FormatHPPreviewEntryText(L"Mammo", protocol));
    EXPECT_EQ(entry->m_strText, L"Mammo");
    ASSERT_NE(entry->GetLayout(), nullptr);
    EXPECT_NE(entry->GetLayout(), &m_protocols->layout);
    EXPECT_EQ(entry->GetLayout()->screens.size(), 2u);

    EXPECT_TRUE(entry->OnBeforeSendCommand());
    EXPECT_EQ(m_protocols->applied, (std::vector<std::string>{"Mammo \xC3\x9C"}));

    // Without a layout the entry shows nothing, and choosing it still applies the protocol.
    m_protocols->hasLayout = false;
    // A new entry is made after the switch, because the first one already holds its own copy of
    // the layout.
    auto bare = CopiedItem<CHPPreviewMenuButton>(pickers::FormatHPPreviewEntryText(L"Bare", protocol));
    EXPECT_EQ(bare->GetLayout(), nullptr);
    EXPECT_EQ(bare->OnCalculateSize(nullptr, CSize{16, 16}, TRUE), CSize(0, 0));
    EXPECT_TRUE(bare->OnBeforeSendCommand());
    // The count grows from one to two, so the entry without a layout has sent its request too.
    EXPECT_EQ(m_protocols->applied.size(), 2u);
}

}
