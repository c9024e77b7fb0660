// A density profile being edited keeps its graph window when its edit moves to the view that
// replaces its own: the window then belongs to the new view.
#include "tests/measurements/densityprofile/ProfileScene.h"

#include "measurements/manager/CMeasurementManager.h"

#include <gtest/gtest.h>

namespace hookstest {
namespace profile_hand_over_tests {

using densityprofiletest::MakeProfile;
using densityprofiletest::ProfilePtr;

class ProfileHandOver : public densityprofiletest::ProfileScene {};

TEST_F(ProfileHandOver, TheEditedProfilesWindowGoesToTheViewThatTakesTheEdit)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    CImageView* other = Show(view->GetCurrentImage(), kCellSize);
    ASSERT_NE(other, nullptr);
    // The stored profile handed its window to its working copy when the press made the copy.
    const ProfilePtr stored = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    const ProfilePtr copy = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(copy->OpenGraphWindow(view, 0), S_OK);
    const CMeasurementDensityProfileWnd* window = copy->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);

    CMeasurementManager manager;
    manager.GetContainer().Add(stored);
    const std::int32_t key = CMeasurementManager::ViewKeyOf(view);
    manager.GetEditState().SetSelected(key, stored, 0);
    manager.GetEditState().SetWorkingCopy(key, copy, 0);

    manager.ReplaceActiveView(view, other);

    EXPECT_EQ(manager.GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(other)).workingCopy, copy);
    EXPECT_EQ(copy->FindGraphWindow(other), window);
    EXPECT_EQ(copy->FindGraphWindow(view), nullptr);
    EXPECT_FALSE(stored->HasProfileForView(other));
    copy->CloseGraphWindows(nullptr);
}

}
}
