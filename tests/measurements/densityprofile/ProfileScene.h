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

#include <cstddef>
#include <cstdint>
#include <vector>

namespace densityprofiletest {

using bridgetest::ImagePtr;
using Profile = CMeasurementDensityProfile;
using ProfilePtr = utility::intrusive_ptr<Profile>;

// A profile (of the kind) on the view's image from one image pixel position to another.
template <class Kind = Profile>
utility::intrusive_ptr<Kind> MakeProfile(CImageView* view, const zolib::Point2& from, const zolib::Point2& to)
{
    utility::intrusive_ptr<Kind> profile(new Kind(nullptr));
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

// A profile that notes the view of every computation and fails on one view, as a profile without
// its points or image size there does; past a watchdog's count of calls it stops failing, so that
// an update that would ask the failing view for ever ends and shows how often it asked.
class CountingProfile : public Profile {
public:
    static constexpr std::size_t kWatchdog = 50;

    explicit CountingProfile(std::nullptr_t) : Profile(nullptr) {}

    bool ComputeProfile(const void* pixels, std::int32_t format, std::int32_t rowLength, bool isSigned, CBaseView* view,
                        std::int32_t flags) override
    {
        calls.push_back(view);
        if (view == failOn && calls.size() < kWatchdog)
            return false;
        return Profile::ComputeProfile(pixels, format, rowLength, isSigned, view, flags);
    }

    std::vector<CBaseView*> calls;
    CBaseView* failOn = nullptr;
};

class ProfileScene : public densityareavaluestest::DensityAreaValuesScene {};

}
