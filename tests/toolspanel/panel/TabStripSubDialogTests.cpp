// The tab strip and the sub-dialogs of its roll-up pages on a headless screen: activating a
// sub-dialog selects its page and opens its group, and the start-up restore applies the stored
// expand states of the pages that have a tab only.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "settings/ToolBoxState.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using toolstest::TestSubDialog;

// The shared scene's pages with a tab each in a strip beside them.
class TabStripSubDialogTest : public toolstest::ToolsTestScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(toolstest::ToolsTestScene::SetUp());
        m_strip = std::make_unique<CToolsTabCtrl>(&m_panel);
        ASSERT_TRUE(m_strip->Create(WS_VISIBLE, CRect(kPageWidth, 0, kPageWidth + 25, kPageHeight), 1));
    }
    void TearDown() override
    {
        m_strip->DestroyWindow();
        toolstest::ToolsTestScene::TearDown();
    }
    // A hidden roll-up page added to the strip with its tab.
    CToolsRollupCtrl* AddTabbedPage(int page, const wchar_t* name)
    {
        CToolsRollupCtrl* const rollup = AddPage(page, name, false);
        if (rollup == nullptr || !m_strip->AddPage(rollup, page, page, L"", name, false))
            return nullptr;
        return rollup;
    }

    std::unique_ptr<CToolsTabCtrl> m_strip;
};

TEST_F(TabStripSubDialogTest, ActivatingASubDialogSelectsItsPageAndOpensItsGroup)
{
    CToolsRollupCtrl* const tools = AddTabbedPage(0, L"Tools");
    CToolsRollupCtrl* const layout = AddTabbedPage(1, L"Layout");
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(AddSubDialog(*tools, {.identifier = 0x00010001, .name = "First"}), nullptr);
    TestSubDialog* const second = AddSubDialog(*tools, {.identifier = 0x00010002, .name = "Second"});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(AddSubDialog(*layout, {.identifier = 0x00020001, .name = "Layout"}), nullptr);
    tools->SetExpanded(1, false, false);
    m_strip->ShowPage(1, true);

    m_strip->ActivateSubDialog(*second);
    EXPECT_EQ(m_strip->GetSelectedPage(), 0);
    EXPECT_NE(tools->IsWindowVisible(), FALSE);
    EXPECT_EQ(layout->IsWindowVisible(), FALSE);
    EXPECT_TRUE(tools->IsExpanded(1));

    // A sub-dialog no page holds changes nothing.
    m_strip->ShowPage(1, true);
    TestSubDialog stray({.identifier = 0x00030001, .name = "Stray"});
    m_strip->ActivateSubDialog(stray);
    EXPECT_EQ(m_strip->GetSelectedPage(), 1);
}

TEST_F(TabStripSubDialogTest, TheStartUpRestoreAppliesStoredExpandStatesOfTabbedPagesOnly)
{
    CToolsRollupCtrl* const tools = AddTabbedPage(0, L"Tools");
    CToolsRollupCtrl* const layout = AddTabbedPage(1, L"Layout");
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(AddSubDialog(*tools, {.identifier = 0x00010001, .name = "Collapsed"}), nullptr);
    ASSERT_NE(AddSubDialog(*tools, {.identifier = 0x00010002, .name = "Unstored"}), nullptr);
    ASSERT_NE(AddSubDialog(*layout, {.identifier = 0x00020001, .name = "Untabbed"}), nullptr);
    Settings::SetToolBoxExpandState(L"Collapsed", false);
    Settings::SetToolBoxExpandState(L"Untabbed", false);
    m_strip->HidePage(1);
    m_strip->ShowPage(0, true);

    m_strip->RestoreSubDialogs();
    EXPECT_FALSE(tools->IsExpanded(0));
    EXPECT_TRUE(tools->IsExpanded(1)) << "nothing stored leaves the group expanded";
    EXPECT_TRUE(layout->IsExpanded(0)) << "a page without a tab is not restored";
    for (const auto& subDialog : m_subDialogs)
        EXPECT_FALSE(subDialog->IsFloating()) << "none is stored as floating";
}

}
