// The segmentation tool's thresholds and options with their settings, its activation, and the
// main frame that holds it.
#include "tests/measurements/segmentation/SegmentationScene.h"

#include "frames/main/CMainFrame.h"
#include "settings/MeasurementToolSettings.h"
#include "tests/measurements/tools/ToolsScene.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace segmentationvaluestests {

using segmentationtest::SegmentationScene;
using segmentationtest::SegmentationView;

class SegmentationValues : public SegmentationScene {
protected:
    // Outlives the tools, which the scene's end deletes.
    toolstest::ToolJournal journal;
};

// A bound that crosses the other one takes it along, so the range never inverts: from 0 to 1000, a
// lower bound of 1500 gives 1500 to 1500, and an upper bound of -20 set on 1500 to 2000 gives -20
// to -20. A refused value leaves both bounds as they were.
TEST_F(SegmentationValues, EachThresholdPushesTheOtherAlongAndAValueThatIsNotFiniteIsRefused)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Step {
        const char* name;
        bool low;
        double value;
        double expectedLow;
        double expectedHigh;
    };
    // From the initial range 0 to 1000, one step after the other.
    const Step steps[] = {
        {"lower within the range", true, 100, 100, 1000},    {"lower above the upper", true, 1500, 1500, 1500},
        {"upper above the lower", false, 2000, 1500, 2000},  {"upper below the lower", false, -20, -20, -20},
        {"lower not a number", true, nan, -20, -20},         {"upper infinite", false, infinity, -20, -20},
        {"lower minus infinity", true, -infinity, -20, -20}, {"lower below the upper", true, -50, -50, -20},
    };
    // The expected values in the table hold only from this starting range.
    ASSERT_EQ(tool->m_lowThreshold, 0.0);
    ASSERT_EQ(tool->m_highThreshold, 1000.0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.low)
            tool->SetLowThreshold(step.value);
        else
            tool->SetHighThreshold(step.value);
        EXPECT_EQ(tool->m_lowThreshold, step.expectedLow);
        EXPECT_EQ(tool->m_highThreshold, step.expectedHigh);
    }
}

TEST_F(SegmentationValues, TheTwoOptionsExcludeEachOtherAndTheSettingsKeepThemForTheNextAttachment)
{
    struct Step {
        const char* name;
        bool withHoles; // which option is switched
        bool on;
        bool expectedWithHoles;
        bool expectedSinglePolygon;
    };
    // Each row starts from the state the row before it left, so the order matters. The fourth row
    // switches off an option that is already off, which must not disturb the other one.
    const Step steps[] = {
        {"single polygon on", false, true, false, true},
        {"with holes on switches single polygon off", true, true, true, false},
        {"single polygon on switches with holes off", false, true, false, true},
        {"with holes off leaves single polygon", true, false, false, true},
        {"single polygon off", false, false, false, false},
        {"with holes on alone", true, true, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.withHoles)
            tool->SetWithHoles(step.on);
        else
            tool->SetSinglePolygon(step.on);
        EXPECT_EQ(tool->m_withHoles, step.expectedWithHoles);
        EXPECT_EQ(tool->m_singlePolygon, step.expectedSinglePolygon);
        EXPECT_EQ(Settings::GetRoiSegmentationWithHoles(), step.expectedWithHoles);
        EXPECT_EQ(Settings::GetRoiSegmentationSinglePolygon(), step.expectedSinglePolygon);
    }

    // The attachment reads the three settings back.
    tool->SetUseUpperThreshold(false);
    EXPECT_FALSE(Settings::GetRoiSegmentationUseUpperThreshold());
    // Writing the fields directly bypasses the setters, so the settings still hold upper threshold
    // off, holes on and single polygon off. Each field now differs from its setting, and only a
    // read during the attachment can make the checks below pass.
    tool->m_useUpperThreshold = true;
    tool->m_withHoles = false;
    tool->m_singlePolygon = true;
    ASSERT_TRUE(AttachTo(ShowInView(ctSmall)));
    EXPECT_FALSE(tool->m_useUpperThreshold);
    EXPECT_TRUE(tool->m_withHoles);
    EXPECT_FALSE(tool->m_singlePolygon);
    // The setters also write the settings, which are not part of the tool, so both are switched
    // back here.
    tool->SetUseUpperThreshold(true);
    tool->SetWithHoles(false);
}

TEST_F(SegmentationValues, OnlyAnAttachedToolWithAViewActivatesAndExclusivelyOnlyThroughTheHandler)
{
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    ASSERT_TRUE(services.InsertToolOnce(*handler, new toolstest::BrushStandIn(*handler, journal)));
    auto* brush = handler->FindTool<toolstest::BrushStandIn>();
    ASSERT_NE(brush, nullptr);
    SegmentationView* view = ShowInView(ctSmall);
    ASSERT_NE(view, nullptr);
    // The tools have their view before the first attempt, which leaves the missing attachment as
    // the reason for the refusal.
    handler->SetViewForAllTools(view);

    EXPECT_FALSE(tool->Activate()) << "not attached";
    ASSERT_TRUE(AttachTo(view));
    // The brush has to be active first, otherwise its being inactive after the exclusive
    // activation would show nothing.
    ASSERT_TRUE(brush->Activate());
    EXPECT_TRUE(tool->ActivateExclusively());
    EXPECT_TRUE(tool->IsActive());
    EXPECT_FALSE(brush->IsActive());
    EXPECT_TRUE(tool->Activate()) << "already active";

    // An active tool answers true to a further activation, so it is deactivated before the attempt
    // without a view.
    tool->DeactivateThroughHandler();
    EXPECT_FALSE(tool->IsActive());
    handler->ReleaseView(*view);
    EXPECT_FALSE(tool->Activate()) << "without a view";
    EXPECT_FALSE(tool->IsActive());
}

TEST(SegmentationMainFrame, AMainFrameMadeAfterTheRegistrationHoldsTheTool)
{
    // Declared before the frame, the registration is in place when the frame is constructed and is
    // destroyed after it.
    const managertest::RegisteredMeasurements registered;
    const CMainFrame frame;
    CToolsHandler* handler = frame.GetToolsHandler();
    ASSERT_NE(handler, nullptr);
    CMouseTool* found = views::GetMeasurementServices().GetRoiSegmentationTool(*handler);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(dynamic_cast<CRoiSegmentationTool*>(found), nullptr);
    EXPECT_EQ(&found->GetOwner(), handler);
}

}
