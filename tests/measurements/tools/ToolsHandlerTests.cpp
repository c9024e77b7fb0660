// The mouse tools of a frame: one tool per class, exclusive activation through the handler, the
// tools following the frame's active view and losing a view that goes, action changes passed on
// to every tool with the drags of the active ones cancelled, and a handler that deactivates its
// tools before it deletes them.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "measurements/manager/MeasurementManagerFrameServices.h"
#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/tools/ToolsScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/neighbours/Measurements.h"
#include "workspace/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace toolstest {
namespace {

using Calls = std::vector<std::string>;

// --- Activation through the handler ----------------------------------------------------------

// Where each tool stands before the brush is activated through the handler, and what follows.
struct ActivationCase {
    // Becomes the last part of the generated test's name through the lambda at the instantiation,
    // so it must be unique in the table and hold only letters, digits and underscores.
    const char* name;
    // Only the brush's view varies; the segmentation tool gets the view in every case. False makes
    // the brush refuse its activation.
    bool brushHasView;
    bool brushActive;
    bool segmentationActive;
    bool answer;
    // Expected journal entries of the one tool, in order and without the "brush: " prefix that the
    // shared journal puts before them.
    Calls brushCalls;
    Calls segmentationCalls;
    bool brushActiveAfter;
};

// The scene is already a test fixture, so only the parameter interface is added to it.
class ToolsActivation : public ToolsScene, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ToolsActivation, DeactivatesEveryOtherActiveToolThenAsksTheToolItself)
{
    const ActivationCase& c = GetParam();
    ToolsImageView* view = MakeImageView();
    ASSERT_NE(view, nullptr);
    segmentation->SetView(view);
    brush->SetView(c.brushHasView ? view : nullptr);
    // Each tool's own activation leaves the other as it is.
    if (c.brushActive) {
        ASSERT_TRUE(brush->Activate());
    }
    if (c.segmentationActive) {
        ASSERT_TRUE(segmentation->Activate());
    }
    // Drops what the activations of the setup recorded, so that the expected calls cover the
    // handler's answer alone.
    journal.calls.clear();

    EXPECT_EQ(handler->ActivateTool(*brush), c.answer);

    EXPECT_EQ(journal.Of("brush"), c.brushCalls);
    EXPECT_EQ(journal.Of("segmentation"), c.segmentationCalls);
    EXPECT_EQ(brush->IsActive(), c.brushActiveAfter);
    // Holds in all cases, also when the brush refuses: the handler does not switch the other tool
    // back on, and no tool is active then.
    EXPECT_FALSE(segmentation->IsActive());
    // The other tool is told first.
    if (!c.segmentationCalls.empty()) {
        // The lists per tool say nothing about the order between tools; only the shared journal
        // shows it.
        EXPECT_EQ(journal.calls.front(), "segmentation: deactivate");
    }
}

// In the first row the brush has no view and segmentation is active: the handler answers false,
// the brush records "activate refused", and segmentation has still recorded "deactivate". In the
// second row the brush is active already and still records a new "activate", so the handler does
// not skip a tool that is on.
INSTANTIATE_TEST_SUITE_P(
    ToolsTable, ToolsActivation,
    ::testing::Values(ActivationCase{"WithoutViewRefusedAfterTheOtherWentOff",
                                     false,
                                     false,
                                     true,
                                     false,
                                     {"activate refused"},
                                     {"deactivate"},
                                     false},
                      ActivationCase{
                          "AlreadyActiveIsActivatedAgain", true, true, true, true, {"activate"}, {"deactivate"}, true},
                      ActivationCase{"AnInactiveOtherIsLeftAlone", true, false, false, true, {"activate"}, {}, true}),
    [](const ::testing::TestParamInfo<ActivationCase>& param) { return std::string(param.param.name); });

// --- Views: activation, destruction, a press on another view -----------------------------------

using ToolsViews = ToolsScene;

TEST_F(ToolsViews, ADestroyedViewLeavesEveryToolWithoutViewAndTheNextActivatedViewIsGivenToAll)
{
    ToolsImageView* first = MakeImageView();
    ToolsImageView* other = MakeImageView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(first->GetToolsHandler(), handler);
    // Activating the view hands it to both tools although neither of them is active yet.
    first->OnActivate();
    ASSERT_EQ(brush->GetView(), first);
    ASSERT_EQ(segmentation->GetView(), first);
    ASSERT_TRUE(handler->ActivateTool(*brush));

    // A view the tools are not on goes without taking theirs along.
    DestroyView(other);
    EXPECT_EQ(brush->GetView(), first);
    EXPECT_EQ(segmentation->GetView(), first);

    DestroyView(first);
    // The null check between the two views matters: the next view may be allocated at the address
    // of the destroyed one, and a tool that kept its old pointer would then pass the later
    // comparisons.
    EXPECT_EQ(brush->GetView(), nullptr);
    EXPECT_EQ(segmentation->GetView(), nullptr);

    ToolsImageView* next = MakeImageView();
    ASSERT_NE(next, nullptr);
    next->OnActivate();
    EXPECT_EQ(brush->GetView(), next);
    EXPECT_EQ(segmentation->GetView(), next);
}

TEST_F(ToolsViews, ThePaneMovingItsSelectionGivesEveryToolTheNewView)
{
    ToolsImageView* first = MakeImageView();
    ToolsImageView* second = MakeImageView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->OnActivate();

    // The second view is never activated here; the service call alone moves the tools to it.
    workspace::GetMeasurementServices().SetViewForAllTools(second);
    EXPECT_EQ(brush->GetView(), second);
    EXPECT_EQ(segmentation->GetView(), second);
    // No view: the tools keep theirs.
    workspace::GetMeasurementServices().SetViewForAllTools(nullptr);
    EXPECT_EQ(brush->GetView(), second);
}

TEST_F(ToolsViews, APressOnAViewTheToolIsNotOnGivesItThatViewBeforeThePress)
{
    ToolsImageView* first = MakeImageView();
    ToolsImageView* second = MakeImageView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->OnActivate();
    ASSERT_TRUE(segmentation->Activate());
    views::MeasurementServices& services = views::GetMeasurementServices();
    journal.calls.clear();

    ASSERT_TRUE(services.ActivateToolExclusively(brush));
    services.StartMouseToolDrag(brush, *second, POINT{12, 34});

    // The whole journal is compared because the order across tools counts: the active tool goes
    // off, the brush goes on while it still has the first view, and only then does the press reach
    // it with the point unchanged.
    EXPECT_EQ(journal.calls, (Calls{"segmentation: deactivate", "brush: activate", "brush: button down 12,34"}));
    EXPECT_EQ(brush->GetView(), second);
    // Only the pressed tool changes its view; this one keeps the view it was deactivated on.
    EXPECT_EQ(segmentation->GetView(), first);
    // Without a tool nothing happens and nothing is answered.
    EXPECT_FALSE(services.ActivateToolExclusively(nullptr));
    services.StartMouseToolDrag(nullptr, *second, POINT{1, 1});
    EXPECT_EQ(services.GetMouseToolCursor(nullptr), nullptr);
    EXPECT_EQ(services.GetMouseToolCursor(brush), nullptr);
    // Still the three entries from the press above, so the calls with a null tool and the cursor
    // queries reached no tool.
    EXPECT_EQ(journal.calls.size(), 3U);
}

// --- Action changes -------------------------------------------------------------------------

TEST_F(ToolsViews, TheBrushActionActivatesTheBrushAloneAndLeavingItDeactivatesIt)
{
    ToolsImageView* view = MakeImageView();
    ASSERT_NE(view, nullptr);
    view->OnActivate();
    journal.calls.clear();

    view->SetCurrentAction(frames::VM_ROI_BRUSH, false);
    EXPECT_TRUE(brush->IsActive());
    EXPECT_FALSE(segmentation->IsActive());
    // The entry reads old action, then new action; 102 is the value of VM_ROI_BRUSH. Segmentation
    // was not active, so it records no "deactivate" beside the change.
    EXPECT_EQ(journal.Of("segmentation"), (Calls{"action 0 > 102"}));

    view->SetCurrentAction(frames::VM_ZOOM, false);
    EXPECT_FALSE(brush->IsActive());
    // The journal was not cleared between the two changes, so both entries stand here, and the old
    // action of the second is the new one of the first.
    EXPECT_EQ(journal.Of("segmentation"), (Calls{"action 0 > 102", "action 102 > " + std::to_string(frames::VM_ZOOM)}));
}

TEST_F(ToolsViews, FromTheBrushDragToTheBrushTheActiveDragsAreCancelledAndNoToolIsSwitched)
{
    ToolsImageView* view = MakeImageView();
    ASSERT_NE(view, nullptr);
    view->OnActivate();
    toolsFrame->SetFrameViewMode(frames::VM_ACTIVE_ROI_BRUSH);
    // Makes sure that the view takes its action from the frame's mode, since the change tested
    // below has to start from 103.
    ASSERT_EQ(view->GetActionCode(0, POINT{0, 0}), frames::VM_ACTIVE_ROI_BRUSH);
    ASSERT_TRUE(handler->ActivateTool(*brush));
    journal.calls.clear();

    view->SetCurrentAction(frames::VM_ROI_BRUSH, false);

    // The drag is cancelled before the tool hears of the new action. The list holds neither
    // "activate" nor "deactivate", which shows that going from 103 to 102 does not restart the
    // tool.
    EXPECT_EQ(journal.Of("brush"), (Calls{"cancel drag", "action 103 > 102"}));
    // An inactive tool is told of the change but gets no "cancel drag".
    EXPECT_EQ(journal.Of("segmentation"), (Calls{"action 103 > 102"}));
    EXPECT_TRUE(brush->IsActive());
    // The action set on the view also becomes the mode of its frame.
    EXPECT_EQ(toolsFrame->GetViewMode(), frames::VM_ROI_BRUSH);
}

TEST_F(ToolsViews, EveryToolHearsOfAModeChangeActiveOrNotAndOfTheSameModeAgainNothing)
{
    ToolsImageView* view = MakeImageView();
    ASSERT_NE(view, nullptr);
    view->OnActivate();
    ASSERT_TRUE(handler->ActivateTool(*segmentation));
    journal.calls.clear();

    toolsFrame->SetFrameViewMode(frames::VM_ROI_CONSTRAIN);
    toolsFrame->SetFrameViewMode(frames::VM_ROI_CONSTRAIN);

    // Two calls with the same mode leave one entry, as the second changes nothing. The mode is set
    // on the frame here and still reaches both tools, the inactive brush included.
    EXPECT_EQ(journal.Of("brush"), Calls{"action 0 > 96"});
    EXPECT_EQ(journal.Of("segmentation"), Calls{"action 0 > 96"});
}

// --- Inserting and deleting ----------------------------------------------------------------------

TEST_F(ToolsViews, ASecondToolOfAClassPresentIsDeletedAndTheFirstStays)
{
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    journal.calls.clear();

    // The call takes the new tool over even when it answers false: it deletes it at once, so the
    // caller must not use or delete the pointer afterwards.
    EXPECT_FALSE(services.InsertToolOnce(*handler, new BrushStandIn(*handler, journal, "second brush")));

    EXPECT_EQ(journal.calls, Calls{"second brush: deleted"});
    EXPECT_EQ(handler->FindTool<BrushStandIn>(), brush);
    EXPECT_EQ(handler->GetTools().size(), 2U);
}

TEST_F(ToolsViews, DeletingAHandlerDeactivatesItsActiveToolsBeforeDeletingAny)
{
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    // A second handler for the same frame, apart from the scene's own, so that it can be deleted
    // within the test.
    CToolsHandler* own = services.CreateToolsHandler(*toolsFrame);
    ASSERT_NE(own, nullptr);
    ToolsImageView* view = MakeImageView();
    ASSERT_NE(view, nullptr);
    auto* ownBrush = new BrushStandIn(*own, journal, "own brush");
    auto* ownSegmentation = new SegmentationStandIn(*own, journal, "own segmentation");
    ASSERT_TRUE(services.InsertToolOnce(*own, ownBrush));
    ASSERT_TRUE(services.InsertToolOnce(*own, ownSegmentation));
    own->SetViewForAllTools(view);
    // Both active: a tool's own activation leaves the other on.
    ASSERT_TRUE(ownBrush->Activate());
    ASSERT_TRUE(ownSegmentation->Activate());
    journal.calls.clear();

    // Deletes the inserted tools too, so the handler and both tool pointers are dangling from here
    // on; the checks below read only the journal, which outlives them.
    services.DeleteToolsHandler(own);

    ASSERT_EQ(journal.calls.size(), 4U);
    // Splits the journal at the first deletion. Were the order deactivate, delete, deactivate,
    // delete, the first part would hold one entry instead of two and the size check would fail.
    const auto firstDeleted = std::find_if(journal.calls.begin(), journal.calls.end(),
                                           [](const std::string& call) { return call.ends_with(": deleted"); });
    const Calls deactivations(journal.calls.begin(), firstDeleted);
    const Calls deletions(firstDeleted, journal.calls.end());
    EXPECT_EQ(deactivations.size(), 2U);
    // Which tool comes first within each part is left open; only the border between the parts is
    // fixed.
    for (const std::string& tool : {std::string("own brush"), std::string("own segmentation")}) {
        EXPECT_NE(std::find(deactivations.begin(), deactivations.end(), tool + ": deactivate"), deactivations.end())
            << tool;
        EXPECT_NE(std::find(deletions.begin(), deletions.end(), tool + ": deleted"), deletions.end()) << tool;
    }
}

// --- The frame ------------------------------------------------------------------------------

TEST(ToolsFrame, AFrameMadeAfterTheMeasurementsRegisteredHoldsAHandler)
{
    // Declared before the frame because the services must be registered when the frame is made,
    // and must still be there when it is destroyed.
    const managertest::RegisteredMeasurements registered;
    const workspacetest::KindFrame frame(frames::kMainFrameKind);
    ASSERT_NE(frame.GetToolsHandler(), nullptr);
    // The frame gets its handler without tools; they are inserted separately.
    EXPECT_TRUE(frame.GetToolsHandler()->GetTools().empty());
}

}
}
