// The real tools panel with the window/level page's maker registered as start-up registers it:
// the Tools page makes the window/level page its first group.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsWLTab.h"
#include "toolspanel/pages/WindowLevelPageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

namespace {

using paneltest::P;

// Runs the panel with a real page among test sub-dialogs: the window/level maker comes from the
// product's own registration function, the neighbouring groups from RegisterMakers.
class ToolsPanelWindowLevelPage : public paneltest::PanelScene {
protected:
    void TearDown() override
    {
        DestroyPanel();
        // RegisterWindowLevelPage bypasses RegisterMakers, so the fixture takes this maker out
        // itself, after the panel is gone.
        toolspanel::UnregisterSubDialogMaker(toolspanel::kWlSubDialog);
        paneltest::PanelScene::TearDown();
    }
};

TEST_F(ToolsPanelWindowLevelPage, TheToolsPageMakesTheWindowLevelPageItsFirstGroup)
{
    toolspanel::RegisterWindowLevelPage();
    ASSERT_NO_FATAL_FAILURE(RegisterMakers({0x10002, 0x10003}));
    ASSERT_TRUE(MakePanel());
    CToolsRollupCtrl* tools = Page(P::kToolsPage);
    ASSERT_NE(tools, nullptr);
    ASSERT_GE(tools->GetEntryCount(), 1);
    // The cast gives null for a test sub-dialog, so passing proves that the real class was made
    // and not merely something under its identifier.
    auto* page = dynamic_cast<CToolsWLTab*>(tools->GetSubDialog(0));
    ASSERT_NE(page, nullptr) << "the first group is the window/level page";
    EXPECT_NE(page->GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_panel->FindSubDialog(toolspanel::kWlSubDialog), page);
    EXPECT_EQ(page->GetName(), "WL");
}

}
