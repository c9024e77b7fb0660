// The frames' keep-orthogonal commands reach the linker of the view's section views through the
// working-area services.
#include "app/notify/NotificationCode.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/embedded/LinkedSectionViews.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using linkedsections::LinkedSectionView;
using linkedsections::LinkedTriple;

// The frames hand the views over as their own type: each of the test's views has one.
class CommandViewServices final : public workspacetest::CellViewServices {
public:
    using CellViewServices::CellViewServices;
    ISegmentView* AsSegmentView(IFrameView& view) override { return workspacetest::SegmentViewOf(view); }
};

IFrameView& FramesViewOf(LinkedSectionView& view)
{
    return workspacetest::FrameViewOf(view);
}

TEST(OrthogonalerCommands, TheKeepOrthogonalCommandsSwitchTheLinkerOfTheView)
{
    workspacetest::CellViewJournal journal;
    workspacetest::UseWorkspaceNeighbours(std::make_shared<CommandViewServices>(journal));
    WorkspaceWorkingAreaServices areas;
    {
        LinkedTriple views(journal);
        EXPECT_FALSE(areas.HasOrthogonalLink(FramesViewOf(views.axial))) << "not linked yet";
        EXPECT_FALSE(areas.IsKeepOrthogonal(FramesViewOf(views.axial)));
        areas.SetKeepOrthogonal(FramesViewOf(views.axial), true);

        CreateOrthogonaler(&views.axial, &views.coronal, &views.sagittal, true);
        ASSERT_NE(views.axial.linker, nullptr);
        EXPECT_TRUE(areas.HasOrthogonalLink(FramesViewOf(views.sagittal)));
        EXPECT_TRUE(areas.IsKeepOrthogonal(FramesViewOf(views.sagittal)));

        framestest::NotificationRecorder<NotificationCode::MprModeChanged> modeChanges;
        areas.SetKeepOrthogonal(FramesViewOf(views.coronal), false);
        EXPECT_FALSE(views.axial.linker->IsKeepOrthogonal());
        EXPECT_FALSE(areas.IsKeepOrthogonal(FramesViewOf(views.axial)));
        EXPECT_EQ(modeChanges.received.size(), 1U);
    }
    workspacetest::UseWorkspaceNeighbours(nullptr);
}

}
