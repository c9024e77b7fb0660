// The Layout page's sub-dialogs join the panel through their makers, and the frames recognise
// the layouts and hanging-protocol sub-dialogs among the panel's sub-dialogs, each only its own.
#include "toolspanel/pages/LayoutPagesRegistration.h"

#include "tests/toolspanel/ToolsTestScene.h"
#include "toolspanel/ToolsPanelImplementation.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsDefineLayoutTab.h"
#include "toolspanel/pages/CToolsHPTab.h"
#include "toolspanel/pages/CToolsLayoutTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace layout_pages_registration_tests {

TEST(LayoutPagesRegistration, EachIdentifierMakesItsSubDialogAndOnlyItsOwnKindIsRecognised)
{
    toolspanel::RegisterLayoutPages();
    toolspanel::ToolsPanelImplementation panel;
    struct Case {
        int identifier;
        std::string name;
        bool layoutTab;
        bool hangingProtocolTab;
    };
    const Case cases[] = {
        {toolspanel::kDefineLayoutSubDialog, "DEFINE_LAYOUT", false, false},
        {toolspanel::kLayoutSubDialog, "LAYOUT", true, false},
        {toolspanel::kHangingProtocolSubDialog, "HP", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(c.identifier);
        ASSERT_TRUE(maker);
        const std::unique_ptr<CToolsRollUpSubDialog> subDialog = maker(c.identifier);
        ASSERT_TRUE(subDialog);
        EXPECT_EQ(subDialog->GetIdentifier(), c.identifier);
        EXPECT_EQ(subDialog->GetName(), c.name);
        EXPECT_EQ(panel.IsLayoutTab(*subDialog), c.layoutTab);
        EXPECT_EQ(panel.IsHangingProtocolTab(*subDialog), c.hangingProtocolTab);
    }
    toolstest::TestSubDialog other(toolstest::TestSubDialogShape{});
    EXPECT_FALSE(panel.IsLayoutTab(other));
    EXPECT_FALSE(panel.IsHangingProtocolTab(other));
    for (const Case& c : cases)
        toolspanel::UnregisterSubDialogMaker(c.identifier);
}

}
