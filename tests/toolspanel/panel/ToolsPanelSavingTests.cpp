// What the panel stores when the main frame closes: the selected page, the names of all pages of
// the strip in tab order, and each sub-dialog's placement.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using paneltest::P;

// Builds a panel with a maker for each page identifier, changes its selection, tab order and
// docking, then calls SaveState directly and compares the settings with the live panel. The
// comparison needs the panel still standing, since the expected order numbers come from it.
class ToolsPanelSaving : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        // A fatal assertion returns only from the function it is in, so the wrapper is what stops
        // this one too.
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
        ASSERT_TRUE(MakePanel());
    }
};

TEST_F(ToolsPanelSaving, TheSelectedPageTheWholeTabOrderAndEveryPlacementAreStored)
{
    // The user drags Layout before Tools, clicks the Measurements tab and floats the
    // measurements sub-dialog.
    Strip().SetPageOrder({P::kLayoutPage, P::kToolsPage});
    CRect tab = Strip().GetTabRect(P::kMeasurementsPage);
    ASSERT_FALSE(tab.IsRectEmpty());
    // The tab's rectangle is in the strip's client coordinates, while the click takes screen ones.
    Strip().ClientToScreen(&tab);
    qvtest::ClickOnScreen(tab.CenterPoint());
    qvtest::DrainQueue();
    ASSERT_EQ(Strip().GetSelectedPage(), P::kMeasurementsPage);
    paneltest::PanelSubDialog* floating = SubDialog(0x40002);
    ASSERT_NE(floating, nullptr);
    floating->Undock(true);
    ASSERT_TRUE(floating->IsFloating());

    m_panel->SaveState();
    // Makes the getters below read what was stored instead of cached values.
    Settings::ResetCache();

    EXPECT_EQ(Settings::GetToolBoxSelectedTab(), L"Measurements");
    std::vector<std::wstring> names;
    Settings::GetToolBoxTabsOrder(names);
    std::wstring joined;
    for (const std::wstring& name : names)
        joined += (joined.empty() ? L"" : L"|") + name;
    // The two pages given to SetPageOrder lead; the other ten follow in creation order.
    EXPECT_EQ(joined, L"Layout|Tools|Thumbnails|Measurements|Sections|CPR|Fusion|ThreeD|DSA|ROI|AutoROI|Analyses")
        << "every page of the strip, those without a tab too";

    for (const int identifier : paneltest::AllPageIdentifiers()) {
        SCOPED_TRACE(paneltest::KeyNameOf(identifier));
        CToolsRollUpSubDialog* subDialog = m_panel->FindSubDialog(identifier);
        ASSERT_NE(subDialog, nullptr);
        const std::wstring key = toolstest::Widen(paneltest::KeyNameOf(identifier));
        EXPECT_EQ(Settings::GetToolBoxDockState(key), subDialog != floating);
        // The floating sub-dialog is checked too, as it keeps its index in the page's record.
        EXPECT_EQ(Settings::GetToolBoxOrderNumber(key), m_panel->GetIndexInPage(*subDialog));
    }
}

}
