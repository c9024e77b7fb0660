// The stand-ins' objects that the frames hold by handles of later types: each stand-in finds the
// objects it made by their handles, and a handle it did not make, or whose object is gone, finds
// nothing instead of being read as one of its objects.
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/StandInHandles.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CDockablePane.h"

#include <gtest/gtest.h>

namespace {

class Later;

struct Made {
    int value = 0;
};

TEST(StandInHandles, AHandleFindsItsObjectUntilTheObjectIsForgotten)
{
    frames::StandInHandles<Later, Made> table;
    Made first;
    Made second;
    Made foreign;
    Later* firstHandle = table.Add(first);
    Later* secondHandle = table.Add(second);
    EXPECT_NE(firstHandle, secondHandle);
    EXPECT_EQ(table.Find(firstHandle), &first);
    EXPECT_EQ(table.Find(secondHandle), &second);
    EXPECT_EQ(table.Find(decltype(table)::HandleOf(foreign)), nullptr) << "a handle of no object of the table";
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Forget(first);
    EXPECT_EQ(table.Find(firstHandle), nullptr);
    EXPECT_EQ(table.Find(secondHandle), &second);
}

// A stand-in's own handle answers with its object, one of another object with nothing, and the
// handle of a deleted object with nothing.
TEST(StandInHandles, TheStandInsAnswerOnlyForTheObjectsTheyMade)
{
    Made elsewhere;
    {
        ToolsPanelStandIn panel;
        CToolsGenericTab* pane = panel.NewToolsPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_NE(panel.GetPaneOf(*pane), nullptr);
        auto* foreign = frames::StandInHandles<CToolsGenericTab, Made>::HandleOf(elsewhere);
        EXPECT_EQ(panel.GetPaneOf(*foreign), nullptr);
        EXPECT_EQ(panel.CreateToolsDialog(*foreign, 1), nullptr);
        panel.DeleteToolsPane(pane);
        EXPECT_EQ(panel.GetPaneOf(*pane), nullptr);
    }
    {
        BarsPaneStandIn bars;
        CExternalToolBar* toolbar = bars.NewExternalToolBar();
        ASSERT_NE(toolbar, nullptr);
        EXPECT_NE(bars.GetToolBarOf(*toolbar), nullptr);
        auto* foreign = frames::StandInHandles<CExternalToolBar, Made>::HandleOf(elsewhere);
        EXPECT_EQ(bars.GetToolBarOf(*foreign), nullptr);
        EXPECT_FALSE(bars.AddExternalToolButton(*foreign, 1, nullptr, L"tool"));
        bars.DeleteExternalToolBar(toolbar);
        EXPECT_EQ(bars.GetToolBarOf(*toolbar), nullptr);
    }
}

}
