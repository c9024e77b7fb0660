#pragma once
// What the object-ratio tests share: object ratios made by the four clicks of their creation on a
// view (A's corners, then B's), on the ellipse tests' mapped view of CT_small (image point p at
// (256, 256) + 200 (p - (0.5, 0.5))) or on a real image view whose corners are then set on image
// pixel edges exactly, as the view stores points drawn on it.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementObjectRatio.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace objectratiotest {

using RatioPtr = utility::intrusive_ptr<CMeasurementObjectRatio>;

inline constexpr std::int32_t kKinds[] = {frames::ELLIPSE_RATIO, frames::RECTANGLE_RATIO};

inline const char* KindName(std::int32_t type)
{
    return type == frames::ELLIPSE_RATIO ? "ELLIPSE_RATIO" : "RECTANGLE_RATIO";
}

// An object ratio of the type made on the view by clicks at A's corners, then B's; the creation
// ends with the fourth.
inline RatioPtr MakeByClicks(std::int32_t type, CBaseView* view, const std::array<POINT, 4>& clicks)
{
    RatioPtr ratio(new CMeasurementObjectRatio(nullptr, type));
    measurementtest::CreationDriver driver(*ratio, view);
    for (const POINT& click : clicks)
        driver.Press(click);
    EXPECT_FALSE(driver.IsCreating());
    EXPECT_TRUE(ratio->HasBothRegions());
    return ratio;
}

// The client point of an image pixel position on a real image view.
inline POINT ClientOfPixel(CImageView* view, const zolib::Point2& pixel)
{
    const bridgetest::ImagePtr image = view->GetCurrentImage();
    const zolib::Point2 shown =
        view->NormalizedToView(zolib::Point2{pixel.x / image->GetColumns(), pixel.y / image->GetRows()}, 0);
    return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
}

// Region A from pixel position a0 to a1, region B from b0 to b1, on the view's image, every value
// switch on.
inline RatioPtr MakeOnPixels(std::int32_t type, CImageView* view, const zolib::Point2& a0, const zolib::Point2& a1,
                             const zolib::Point2& b0, const zolib::Point2& b1)
{
    const std::array<zolib::Point2, 4> pixels{a0, a1, b0, b1};
    std::array<POINT, 4> clicks{};
    for (std::size_t k = 0; k < 4; ++k)
        clicks[k] = ClientOfPixel(view, pixels[k]);
    // The clicks place the regions on the view's image; the corners then go exactly where asked.
    RatioPtr ratio = MakeByClicks(type, view, clicks);
    ratio->SetValueSwitches({true, true, true, true, true, true});
    for (std::int32_t k = 0; k < 4; ++k) {
        CMeasurementPointGroup* group = ratio->GetGroup(k / 2);
        group->SetPoint(k % 2, densityareavaluestest::StoredPointOf(*view, pixels[static_cast<std::size_t>(k)]));
    }
    return ratio;
}

// The text of the group's value box with the anchor index; none without the box.
inline std::wstring BoxText(const CMeasurementObjectRatio& ratio, std::int32_t group, int anchor)
{
    const CMeasurementPointGroup* found = ratio.GetGroup(group);
    const CMeasurementText* box = found != nullptr ? found->FindExtraLabel(anchor) : nullptr;
    return box != nullptr ? box->GetText() : L"<no box>";
}

}
