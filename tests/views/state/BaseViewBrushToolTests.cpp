// A view's region brush tool is the one the structures' services find in the frame's tools
// handler: none while they make no brush, and none without a frame whose handler to ask.
#include "tests/views/StandInHandle.h"
#include "tests/views/state/StateViewScene.h"
#include "views/neighbours/Structures.h"

#include <gtest/gtest.h>

#include <vector>

namespace viewstatetest {
namespace {

// The brush the services give (null: none), and the handlers they were asked about.
class BrushOfHandler : public views::StructureStandIn {
public:
    CMouseTool* GetRoiBrushTool(CToolsHandler& handler) override
    {
        asked.push_back(&handler);
        return brush;
    }
    CMouseTool* brush = nullptr;
    std::vector<CToolsHandler*> asked;
};

TEST(BaseViewBrushTool, IsTheBrushOfTheFramesToolsHandlerAndNullWithoutOne)
{
    StateViewScene scene;
    ASSERT_TRUE(scene.MakeView());
    BrushOfHandler structures;
    const auto inPlace = views::OverrideStructureServices(structures);
    CToolsHandler* handler = scene.view.GetToolsHandler();
    ASSERT_NE(handler, nullptr);

    EXPECT_EQ(scene.view.GetBrushTool(), nullptr);
    int brushTool = 0;
    structures.brush = viewstest::StandInHandle<CMouseTool>(&brushTool);
    EXPECT_EQ(scene.view.GetBrushTool(), structures.brush);
    EXPECT_EQ(structures.asked, (std::vector<CToolsHandler*>{handler, handler}));

    // A view without a frame has no handler, so nothing is asked.
    scene.view.UseFrame(nullptr);
    structures.asked.clear();
    EXPECT_EQ(scene.view.GetBrushTool(), nullptr);
    EXPECT_TRUE(structures.asked.empty());
}

}
}
