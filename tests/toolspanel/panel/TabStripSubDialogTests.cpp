// The tab strip and the sub-dialogs of its roll-up pages on a headless screen: activating a
// sub-dialog selects its page and opens its group, and the start-up restore applies the stored
// expand states of the pages that have a tab only.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "platform/registry/Registry.h"
#include "platform/window/WindowClass.h"
#include "settings/SettingsCache.h"
#include "settings/ToolBoxState.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tabstripsubdialogtest {

namespace {

// A sub-dialog with a key name and nothing to refresh.
class KeyedSubDialog : public CToolsRollUpSubDialog {
public:
    KeyedSubDialog(int identifier, std::string name) : CToolsRollUpSubDialog(0, identifier, nullptr), m_name(std::move(name)) {}
    std::string GetName() override { return m_name; }
    void UpdateFromView() override {}

private:
    std::string m_name;
};

class TabStripSubDialogTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE, 0, 0, 260, 500,
                                     nullptr, nullptr));
        m_strip = std::make_unique<CToolsTabCtrl>(&m_owner);
        ASSERT_TRUE(m_strip->Create(WS_VISIBLE, CRect(0, 0, 25, 500), 1));
    }
    void TearDown() override
    {
        m_strip->DestroyWindow();
        for (const auto& subDialog : m_subDialogs)
            subDialog->DestroyWindow();
        for (const auto& page : m_rollups)
            page->DestroyWindow();
        m_owner.DestroyWindow();
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
        qvtest::HeadlessDialogTest::TearDown();
    }
    // A roll-up page added to the strip with its tab; false when the page cannot be made.
    bool AddRollup(int page, const wchar_t* name)
    {
        auto rollup = std::make_unique<CToolsRollupCtrl>(page, name);
        if (rollup->GetWindowClassName().empty() ||
            !rollup->Create(rollup->GetWindowClassName().c_str(), L"", WS_CHILD | WS_CLIPCHILDREN,
                            CRect(0, 0, 200, 480), &m_owner, 100 + page))
            return false;
        m_rollups.push_back(std::move(rollup));
        return m_strip->AddPage(m_rollups.back().get(), page, page, L"", name, false);
    }
    // A sub-dialog placed in a roll-up; null when the roll-up does not take it.
    KeyedSubDialog* AddSubDialog(CToolsRollupCtrl& rollup, int identifier, const char* name)
    {
        const std::vector<std::uint32_t> bytes =
            qvtest::DialogTemplateBuilder(WS_CHILD, 0, 0, 100, 60, L"", 8, L"MS Shell Dlg").Build();
        auto subDialog = std::make_unique<KeyedSubDialog>(identifier, name);
        if (!subDialog->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), &rollup))
            return nullptr;
        m_subDialogs.push_back(std::move(subDialog));
        KeyedSubDialog* added = m_subDialogs.back().get();
        const std::wstring caption(name, name + std::char_traits<char>::length(name));
        return rollup.InsertSubDialog(caption, added, -1) >= 0 ? added : nullptr;
    }

    CWnd m_owner;
    std::unique_ptr<CToolsTabCtrl> m_strip;
    std::vector<std::unique_ptr<CToolsRollupCtrl>> m_rollups;
    std::vector<std::unique_ptr<KeyedSubDialog>> m_subDialogs;
};

}

TEST_F(TabStripSubDialogTest, ActivatingASubDialogSelectsItsPageAndOpensItsGroup)
{
    if (!AddRollup(0, L"Tools") || !AddRollup(1, L"Layout"))
        GTEST_SKIP() << "roll-up pages cannot be made";
    CToolsRollupCtrl& tools = *m_rollups[0];
    KeyedSubDialog* first = AddSubDialog(tools, 0x00010001, "First");
    KeyedSubDialog* second = AddSubDialog(tools, 0x00010002, "Second");
    KeyedSubDialog* layout = AddSubDialog(*m_rollups[1], 0x00020001, "Layout");
    if (first == nullptr || second == nullptr || layout == nullptr)
        GTEST_SKIP() << "roll-up pages hold no sub-dialogs";
    tools.SetExpanded(1, false, false);
    m_strip->ShowPage(1, true);

    m_strip->ActivateSubDialog(*second);
    EXPECT_EQ(m_strip->GetSelectedPage(), 0);
    EXPECT_NE(tools.IsWindowVisible(), FALSE);
    EXPECT_EQ(m_rollups[1]->IsWindowVisible(), FALSE);
    EXPECT_TRUE(tools.IsExpanded(1));

    // A sub-dialog no page holds changes nothing.
    m_strip->ShowPage(1, true);
    KeyedSubDialog stray(0x00030001, "Stray");
    m_strip->ActivateSubDialog(stray);
    EXPECT_EQ(m_strip->GetSelectedPage(), 1);
}

TEST_F(TabStripSubDialogTest, TheStartUpRestoreAppliesStoredExpandStatesOfTabbedPagesOnly)
{
    if (!AddRollup(0, L"Tools") || !AddRollup(1, L"Layout"))
        GTEST_SKIP() << "roll-up pages cannot be made";
    KeyedSubDialog* collapsed = AddSubDialog(*m_rollups[0], 0x00010001, "Collapsed");
    KeyedSubDialog* unstored = AddSubDialog(*m_rollups[0], 0x00010002, "Unstored");
    KeyedSubDialog* untabbed = AddSubDialog(*m_rollups[1], 0x00020001, "Untabbed");
    if (collapsed == nullptr || unstored == nullptr || untabbed == nullptr)
        GTEST_SKIP() << "roll-up pages hold no sub-dialogs";
    Settings::SetToolBoxExpandState(L"Collapsed", false);
    Settings::SetToolBoxExpandState(L"Untabbed", false);
    m_strip->HidePage(1);
    m_strip->ShowPage(0, true);

    m_strip->RestoreSubDialogs();
    EXPECT_FALSE(m_rollups[0]->IsExpanded(0));
    EXPECT_TRUE(m_rollups[0]->IsExpanded(1)) << "nothing stored leaves the group expanded";
    EXPECT_TRUE(m_rollups[1]->IsExpanded(0)) << "a page without a tab is not restored";
    for (const auto& subDialog : m_subDialogs)
        EXPECT_FALSE(subDialog->IsFloating()) << "none is stored as floating";
}

}
