// What the segments get once the measurements registered their services beside the views': the
// edit of the image view a pane's cell was given ends through the segments' row, another view's
// or a view that is no view object of the views leaves it alone, and the views still make the
// cells' image views.
#include "measurements/manager/MeasurementWorkspaceServices.h"
#include "tests/measurements/manager/StoreTestMeasurement.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CStandInCellView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wiringtest {
namespace {

class WiringWorkspace : public imageviewtest::ImageViewScene {
protected:
    WiringWorkspace() { views::RegisterViewWorkspaceServices(); }
    ~WiringWorkspace() override { workspace::SetViewServices(nullptr); }

    RegisteredMeasurements registered;
    storetest::MeasurementNotifications notifications;
};

TEST_F(WiringWorkspace, TheSegmentsEndTheEditOfTheirViewThroughTheManagerAndTheViewsStillMakeTheCellsViews)
{
    CMeasurementManager* manager = registered.manager;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(dynamic_cast<measurements::MeasurementWorkspaceServices*>(&workspace::GetMeasurementServices()), nullptr);
    ASSERT_NE(pane, nullptr);
    workspace::ViewServices& views = workspace::GetViewServices();
    ISegmentView* made = views.CreateImageViewInPane(*pane, nullptr);
    ASSERT_NE(made, nullptr);
    CBaseView* cellView = views.AsBaseView(*made);
    ASSERT_NE(dynamic_cast<CImageView*>(cellView), nullptr);
    ASSERT_TRUE(MakeView());
    ISegmentView* foreign = CStandInCellView::Create(*pane, 1);
    ASSERT_NE(foreign, nullptr);
    ASSERT_EQ(views.AsBaseView(*foreign), nullptr);

    CMeasurementManager::EditState& edit = manager->GetEditState();
    const utility::intrusive_ptr<CMeasurement> selected(new storetest::StoreTestMeasurement(nullptr));
    edit.SetSelected(CMeasurementManager::ViewKeyOf(cellView), selected, 0);
    notifications.Take();

    workspace::MeasurementServices& measurements = workspace::GetMeasurementServices();
    measurements.EndCurrentMeasurement(view.get());
    measurements.EndCurrentMeasurement(foreign);
    EXPECT_EQ(edit.ReadFor(CMeasurementManager::ViewKeyOf(cellView)).selected, selected);
    EXPECT_TRUE(notifications.Take().empty());

    measurements.EndCurrentMeasurement(made);
    EXPECT_EQ(edit.ReadFor(CMeasurementManager::ViewKeyOf(cellView)).selected, nullptr);

    // Without a view, whichever view owns the edit lets go of it.
    edit.SetSelected(CMeasurementManager::ViewKeyOf(view.get()), selected, 0);
    notifications.Take();
    measurements.EndCurrentMeasurement(nullptr);
    EXPECT_EQ(edit.ReadFor(CMeasurementManager::ViewKeyOf(view.get())).selected, nullptr);
    EXPECT_EQ(notifications.Take(), (managertest::Codes{69}));
    views.DestroyView(*made);
}

}
}
