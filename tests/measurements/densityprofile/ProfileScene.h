#pragma once
// The scene of the density profile tests: the density area values' scene of real image views of
// 512 x 512 on the bridge scene's store (pydicom's CT_small, phantoms written with DCMTK at test
// time), and profiles whose two ends are set on the view's image in image pixels, as a stored
// profile's are.
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace densityprofiletest {

using bridgetest::ImagePtr;
using Profile = CMeasurementDensityProfile;
using ProfilePtr = utility::intrusive_ptr<Profile>;

// A profile on the view's image from one image pixel position to another.
inline ProfilePtr MakeProfile(CImageView* view, const zolib::Point2& from, const zolib::Point2& to)
{
    ProfilePtr profile(new Profile(nullptr));
    const ImagePtr image = view->GetCurrentImage();
    EXPECT_GT(profile->AddPoint(densityareavaluestest::StoredPointOf(*view, from), view, 0, image,
                                CMeasurementPointGroup::NoPlane()),
              0);
    EXPECT_GT(profile->AddPoint(densityareavaluestest::StoredPointOf(*view, to), view, 0, image,
                                CMeasurementPointGroup::NoPlane()),
              0);
    return profile;
}

// The samples of the view's graph window; empty when the view has none.
inline std::vector<double> SamplesOn(const Profile& profile, CBaseView* view)
{
    const CMeasurementDensityProfileWnd* window = profile.FindGraphWindow(view);
    return window != nullptr ? window->GetSamples() : std::vector<double>{};
}

class ProfileScene : public densityareavaluestest::DensityAreaValuesScene {};

}
