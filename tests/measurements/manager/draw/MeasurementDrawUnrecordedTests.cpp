// While the views do not record what they paint, the manager's drawing builds no record: the
// measurements and the one of the edit are drawn, and the view's document gains no draw context,
// neither from the manager's drawing nor from a paint of the view, as an automation client reads
// the view's description.
// The recording switch never goes off again once on, so after an earlier test of the process
// switched it the case runs again in a process of its own.
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/objects/CMeasurementRecorder.h"
#include "tests/RunThisProgramFor.h"
#include "tests/measurements/manager/draw/DrawScene.h"
#include "views/drawers/ShadowDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace drawmeasurementstest {
namespace {

// Set in the run of the test program that starts with the switch off.
constexpr const char* kSwitchOffRun = "QV_MEASUREMENT_DRAW_UNRECORDED_RUN";

class MeasurementDrawUnrecorded : public DrawScene {};

TEST_F(MeasurementDrawUnrecorded, TheMeasurementsAreDrawnAndNoRecordIsBuilt)
{
    if (frames::IsDrawContextEnabled() && std::getenv(kSwitchOffRun) == nullptr) {
        EXPECT_EQ(qvtest::RunThisTestAgain(kSwitchOffRun), 0);
        return;
    }
    ASSERT_FALSE(frames::IsDrawContextEnabled());
    const auto beside = MakeDistance({150, 150}, {350, 150});
    const auto selected = MakeDistance({200, 256}, {300, 256});
    manager->AddMeasurement(beside);
    manager->AddMeasurement(selected);
    bool changed = false;
    std::int32_t hit = 0;
    ASSERT_TRUE(selected->HitTest(POINT{300, 256}, view, changed, hit));
    manager->GetEditState().SetSelected(Key(), selected, hit);

    Drawn drawn = Draw();
    EXPECT_EQ(drawn.surface->At(250, 150), kLineColour);
    EXPECT_EQ(drawn.surface->At(250, 256), kLineColour);
    EXPECT_GT(drawn.surface->Count(kMarkColour, RECT{295, 251, 305, 261}), 0);
    EXPECT_FALSE(view->GetViewJson().isMember("drawContext"));
    // Both scopes ended with the drawing.
    EXPECT_FALSE(CMeasurementRecorder::IsActive());
    EXPECT_EQ(ShadowDrawing::CPrimitivesRecorder::CurrentTarget(), nullptr);
    Paint();
    EXPECT_EQ(WindowPixel(*view, POINT{250, 150}), kLineColour);
    EXPECT_EQ(WindowPixel(*view, POINT{250, 256}), kLineColour);
    EXPECT_FALSE(Description(*view).isMember("drawContext"));

    // A distance being created, its line following the mouse.
    manager->GetEditState().Clear();
    manager->RemoveAllMeasurements(Measurement::Matches::All);
    const utility::intrusive_ptr<CMeasurementDistance> created(new CMeasurementDistance(nullptr));
    measurementtest::CreationDriver driver(*created, view);
    driver.Press({150, 200});
    driver.MoveTo({330, 200});
    created->SetColor(kLineColour);
    manager->GetEditState().SetWorkingCopy(Key(), created, driver.GetFlags());
    drawn = Draw();
    EXPECT_EQ(drawn.surface->At(250, 200), kLineColour);
    EXPECT_FALSE(view->GetViewJson().isMember("drawContext"));
    Paint();
    EXPECT_EQ(WindowPixel(*view, POINT{250, 200}), kLineColour);
    EXPECT_FALSE(Description(*view).isMember("drawContext"));
}

}
}
