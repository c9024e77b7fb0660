// Emptying an image view through its bitmap part: the linked measurements and the value-ratio
// display are told about the view once, and the view is left without image and window/level.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "views/services/ViewWorkspaceServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using workspacetest::RecordingMeasurements;

// The measurements' answers, recording the views the value ratio is shown.
class ValueRatioServices : public workspace::MeasurementStandIn {
public:
    void ShowValueRatioOnView(ISegmentView& view) override { shown.push_back(&view); }
    // Raw pointers in call order, repeats kept, so a second call for the same view shows up as a
    // larger size.
    std::vector<ISegmentView*> shown;
};

class BitmapViewClear : public imageviewtest::ImageViewScene {
protected:
    BitmapViewClear()
    {
        // The list is static and outlives each fixture, so entries from an earlier test have to go
        // first.
        RecordingMeasurements::told.clear();
        // Registered before the global state is torn down and built again, so that the new state
        // gets its measurements from this maker.
        state::MemberMaker<state::Measurements>::Register([] { return std::make_unique<RecordingMeasurements>(); });
        Global_C::Destroy();
        Global_C::Instance();
        workspacetest::UseViewAnswers(std::make_shared<views::ViewWorkspaceServices>());
        m_valueRatio.emplace(workspace::OverrideMeasurementServices(*services));
    }
    ~BitmapViewClear() override
    {
        // The view goes while the services and the global state it was set up with still exist;
        // only then are the overrides undone.
        view.reset();
        m_valueRatio.reset();
        workspacetest::UseViewAnswers(nullptr);
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
    }
    std::shared_ptr<ValueRatioServices> services = std::make_shared<ValueRatioServices>();

private:
    // Filled in the constructor body and emptied in the destructor body, which limits the override
    // to one test's lifetime.
    std::optional<app::ServiceOverride<workspace::MeasurementServices>> m_valueRatio;
};

TEST_F(BitmapViewClear, TheLinkedMeasurementsAndTheValueRatioAreToldOnce)
{
    const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(image), 0, true, false);
    ASSERT_FALSE(view->IsEmpty());
    // Drops whatever creating the view and showing the image recorded, so the counts below belong
    // to ClearView alone.
    RecordingMeasurements::told.clear();
    services->shown.clear();

    view->ClearView(false);
    // Comparing with a one-element list checks both the number of calls and the view passed.
    EXPECT_EQ(RecordingMeasurements::told, std::vector<const CBaseView*>{view.get()});
    ASSERT_EQ(services->shown.size(), 1u);
    EXPECT_EQ(services->shown[0], view.get());
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_EQ(view->GetCurrentWindowLevel(), ImageData::WindowLevelPreset{});
}

}
