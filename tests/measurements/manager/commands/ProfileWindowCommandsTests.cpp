// The graph window commands of a density profile on CT_small's image view: the toggle of the
// selected profile's window, which then ends the edit, and the double click that opens the window
// once and keeps it.
#include "measurements/manager/CMeasurementManager.h"

#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/densityprofile/ProfileScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace commandstest {
namespace {

class ProfileWindowCommands : public densityprofiletest::ProfileScene {
protected:
    void SetUp() override
    {
        view = ShowCtSmall();
        ASSERT_NE(view, nullptr);
        key = CMeasurementManager::ViewKeyOf(view);
        profile = densityprofiletest::MakeProfile(view, {10.5, 20.5}, {60.5, 20.5});
        profile->SetLinkState(kMeasurementLinked);
        manager->AddMeasurement(profile);
    }
    void TearDown() override
    {
        profile->CloseGraphWindows(nullptr);
        manager.reset();
    }

    bool IsSelected() { return static_cast<bool>(manager->GetEditState().ReadFor(key).selected); }

    CImageView* view = nullptr;
    std::int32_t key = 0;
    densityprofiletest::ProfilePtr profile;
    std::unique_ptr<CMeasurementManager> manager = std::make_unique<CMeasurementManager>();
};

TEST_F(ProfileWindowCommands, TheToggleOpensOrClosesTheSelectedProfilesWindowAndEndsTheEdit)
{
    manager->GetEditState().SetSelected(key, profile, 0);
    manager->ToggleProfileWindow(view);
    ASSERT_TRUE(profile->HasProfileForView(view));
    EXPECT_FALSE(densityprofiletest::SamplesOn(*profile, view).empty());
    EXPECT_FALSE(IsSelected());

    // Without a selection on the view the window stays.
    manager->ToggleProfileWindow(view);
    EXPECT_TRUE(profile->HasProfileForView(view));

    manager->GetEditState().SetSelected(key, profile, 0);
    manager->ToggleProfileWindow(view);
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_FALSE(IsSelected());

    // Another kind has no window; its edit ends all the same.
    const utility::intrusive_ptr<CMeasurement> line(new measurementtest::TestMeasurementKind());
    manager->AddMeasurement(line);
    manager->GetEditState().SetSelected(key, line, 0);
    manager->ToggleProfileWindow(view);
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_FALSE(IsSelected());
}

TEST_F(ProfileWindowCommands, TheToggleDuringAnEditClosesTheWindowTheWorkingCopyHeld)
{
    manager->OnViewDoubleClick(*profile, view);
    ASSERT_TRUE(profile->HasProfileForView(view));
    // A press on the selected profile: its working copy takes the view's window.
    utility::intrusive_ptr<CMeasurement> copy;
    profile->Clone(copy);
    auto& copiedProfile = dynamic_cast<CMeasurementDensityProfile&>(*copy);
    profile->MoveGraphWindowsOfView(copiedProfile, view);
    ASSERT_TRUE(copiedProfile.HasProfileForView(view));
    manager->GetEditState().SetSelected(key, profile, 0);
    manager->GetEditState().SetWorkingCopy(key, copy, 0);

    manager->ToggleProfileWindow(view);
    EXPECT_FALSE(IsSelected());
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_TRUE(profile->GetGraphWindows().empty());
    EXPECT_TRUE(copiedProfile.GetGraphWindows().empty());
}

TEST_F(ProfileWindowCommands, ADoubleClickOpensTheWindowOnceAndKeepsIt)
{
    manager->OnViewDoubleClick(*profile, view);
    const CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());

    manager->OnViewDoubleClick(*profile, view);
    EXPECT_EQ(profile->FindGraphWindow(view), window);
    EXPECT_EQ(profile->GetGraphWindows().size(), 1u);

    measurementtest::TestMeasurementKind line;
    manager->OnViewDoubleClick(line, view);
    EXPECT_EQ(profile->GetGraphWindows().size(), 1u);
}

}
}
