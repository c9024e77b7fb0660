// The marker and the probe made with the mouse through the manager on CT_small's view (image point
// p at (256, 256) + 200 (p - (0.5, 0.5))), as their stored names register them: the marker's tip
// follows the mouse from the press to the click, which asks for its text, and the text stores it;
// a probe is stored at its press.
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementMarker.h"
#include "measurements/objects/CMeasurementProbe.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/PointMeasurementTypes.h"
#include "tests/measurements/manager/mouse/MouseScene.h"

#include <gtest/gtest.h>

namespace marker_mouse_tests {

class MarkerAndProbeMouse : public mousetest::MouseScene {
protected:
    // Where a point lies on the view's image (0 to 1 across it).
    void ExpectOnImage(CMeasurement& measurement, std::int32_t index, const zolib::Point2& expected)
    {
        SCOPED_TRACE(index);
        zolib::Point3 point;
        ASSERT_TRUE(measurement.GetPointByIndex(index, view, point, 0));
        EXPECT_NEAR(point.x, expected.x, 1e-9);
        EXPECT_NEAR(point.y, expected.y, 1e-9);
    }

    void SetUp() override
    {
        measurements::RegisterPointMeasurementTypes();
        MouseScene::SetUp();
    }
};

TEST_F(MarkerAndProbeMouse, AMarkersTipFollowsTheMouseUntilTheClickWhichAsksForItsText)
{
    manager->SetMeasurementType(frames::MARKER);
    mousetest::MouseDriver mouse = Driver();
    EXPECT_EQ(mouse.Press(POINT{206, 206}), CMeasurementManager::kButtonDone);
    mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
    mouse.Move(POINT{306, 256});
    ASSERT_TRUE(Edit().workingCopy);
    EXPECT_NE(dynamic_cast<CMeasurementMarker*>(Edit().workingCopy.get()), nullptr);
    // The tip is under the mouse.
    ExpectOnImage(*Edit().workingCopy, 1, {0.75, 0.5});
    ExpectOnImage(*Edit().workingCopy, 0, {0.25, 0.25});

    EXPECT_EQ(mouse.Press(POINT{306, 256}) & CMeasurementManager::kButtonWantsLabel,
              CMeasurementManager::kButtonWantsLabel);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Edit().hitState, measurements::kHitCreatingLabel);
    manager->OnLabelEdited(mouseView, L"Tip");
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front()->GetType(), frames::MARKER);
    EXPECT_EQ(stored.front()->GetLabelText(), L"Tip");
    ExpectOnImage(*stored.front(), 1, {0.75, 0.5});
    mouseView->actionCode = 0;
}

TEST_F(MarkerAndProbeMouse, AProbeIsStoredAtItsPress)
{
    manager->SetMeasurementType(frames::PROBE);
    EXPECT_EQ(Driver().Press({206, 306}), CMeasurementManager::kButtonFinished);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(dynamic_cast<CMeasurementProbe*>(stored.front().get()), nullptr);
    ExpectOnImage(*stored.front(), 0, {0.25, 0.75});
    EXPECT_FALSE(Edit().workingCopy);
}

}
