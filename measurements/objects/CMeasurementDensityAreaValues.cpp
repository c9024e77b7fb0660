// The density area's values: its size and perimeter from the traced region and the pixel
// statistics over it, kept per view cell on thick slabs, and its short value text.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/CellValueRecords.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LentFrame.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/RegionChainCode.h"
#include "measurements/objects/RegionValueTexts.h"
#include "measurements/objects/ValueFrameSource.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/image/CImageView.h"
#include "workspace/segments/MeasurementCellState.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// The boundary's length: each step straight across or down, or diagonal, in cm with both spacings
// known, else in pixels.
double PerimeterOf(const zolib::FreemanCode& code, double spacingX, double spacingY)
{
    const bool calibrated = spacingX > 0 && spacingY > 0;
    const double across = calibrated ? spacingX / 10 : 1.0;
    const double down = calibrated ? spacingY / 10 : 1.0;
    const double diagonal =
        calibrated ? std::sqrt(spacingX * spacingX + spacingY * spacingY) / 10 : std::numbers::sqrt2;
    double perimeter = 0;
    for (const std::uint8_t step : code.GetCodes()) {
        if (step % 2 != 0)
            perimeter += diagonal;
        else
            perimeter += step == 0 || step == 4 ? across : down;
    }
    return perimeter;
}

}

// An area without them on the view stores nothing.
struct CMeasurementDensityArea::RegionOnView {
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    zolib::FreemanCode code;
};

bool CMeasurementDensityArea::GetRegionOnView(CBaseView* view, std::int32_t flags, RegionOnView& region)
{
    return GetImageSize(view, 0, region.width, region.height, region.spacingX, region.spacingY) &&
           GetRegionChainCode(view, region.code, flags);
}

bool CMeasurementDensityArea::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    if (auto* imageView = dynamic_cast<CImageView*>(view); imageView != nullptr && !imageView->GetCurrentImage())
        return false;
    POINT anchor{};
    if (!GetScreenPointByIndex(0, view, anchor, flags))
        return false;
    CMeasurement::UpdateValues(view, force, flags);
    // An outline that gives no region on the view stores nothing, with pixels or without.
    RegionOnView region;
    if (!GetRegionOnView(view, flags, region))
        return false;
    measurements::LentFrame lent;
    switch (measurements::ChooseValueFrame(*this, view, force, lent)) {
    case measurements::ValueFrameChoice::None:
        return false;
    case measurements::ValueFrameChoice::Loading:
        // The frame comes once the view's data are loaded; until then only area and perimeter.
        ClearNoPixelSource();
        lent = {};
        break;
    case measurements::ValueFrameChoice::Chosen:
        break;
    }
    const measurements::PixelStatisticsFrame frame = lent.GetStatisticsFrame();
    const bool withPixels = StoreAreaStatistics(region, frame, view, force, flags);
    if (withPixels)
        UpdateValueLabel(view, flags);
    // Lent pixels that gave no values: nothing was stored.
    return withPixels || frame.pixels == nullptr;
}

bool CMeasurementDensityArea::ComputeAreaStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view,
                                                    bool force, std::int32_t flags)
{
    // Choosing the target marks a cell's record current, so everything that can fail without
    // storing anything is read first.
    RegionOnView region;
    return GetRegionOnView(view, flags, region) && StoreAreaStatistics(region, frame, view, force, flags);
}

bool CMeasurementDensityArea::StoreAreaStatistics(const RegionOnView& region,
                                                  const measurements::PixelStatisticsFrame& frame, CBaseView* view,
                                                  bool force, std::int32_t flags)
{
    MeasurementCellState* record = nullptr;
    MeasurementValueMap* target = measurements::GetStatisticsTarget(*this, view, force, m_statisticsVersion, record);
    if (target == nullptr)
        return false;
    // The values now describe the outline where it is: a drag goes on from here, and from the
    // outline as it is now, not as it was when the drag began, or the area would jump back.
    if (m_dragStart.x != m_dragPosition.x || m_dragStart.y != m_dragPosition.y) {
        m_dragStart = m_dragPosition;
        RebuildDragPolygon(view, flags);
    }

    const double perimeter = PerimeterOf(region.code, region.spacingX, region.spacingY);
    measurements::RegionBounds bounds;
    const std::unique_ptr<zolib::Bitmap> mask = measurements::MakeRegionMask(region.code, bounds);
    measurements::RegionStatistics statistics{};
    measurements::ComputeRegionStatistics(frame, mask.get(), bounds.minX, bounds.minY, region.width, region.height,
                                          region.spacingX, region.spacingY, statistics);

    const bool inPixels = GetLengthUnit(view, L"cm") == L"px";
    SetMeasurementValue(*target, kPerimeterKey, perimeter > 0 ? perimeter : kMissingMeasurementValue, nullptr,
                        inPixels ? "px" : "cm");
    SetMeasurementValue(*target, kAreaKey, statistics.area, nullptr, inPixels ? "px" : "cm2");
    measurements::RegionPixelValues pixelValues{statistics.minimum, statistics.maximum, statistics.mean,
                                                statistics.deviation};
    if (frame.pixels == nullptr)
        pixelValues = {kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                       kMissingMeasurementValue};
    measurements::StoreRegionPixelValues(*this, *target, view, force, pixelValues);

    // The record lies in the segment's storage, which the subscribers may reach while they run:
    // its label takes its text before they are told.
    if (record != nullptr && record->label != nullptr)
        record->label->SetText(BuildValueLabel(view, *target, flags));
    // The subscribers hold the measurement while they are told; one that no owner holds yet (being
    // built, or a plain object of its caller) would be deleted when they let go, so only owned ones
    // are announced.
    if (use_count() > 0)
        MeasurementPixelValuesChanged.Emit(utility::intrusive_ptr<CMeasurement>(this), view);
    return frame.pixels != nullptr;
}

MeasurementValueMap* CMeasurementDensityArea::GetCellValues(CBaseView* view)
{
    return measurements::GetCurrentCellValues(*this, view, m_statisticsVersion);
}

CMeasurementText* CMeasurementDensityArea::GetValueLabel(CBaseView* view, bool create)
{
    MeasurementCellState* record = measurements::GetCellValueRecord(*this, view, create, m_statisticsVersion);
    return record != nullptr ? record->label.get() : nullptr;
}

bool CMeasurementDensityArea::HasValueLabel(CBaseView* view)
{
    return measurements::HasCellValueLabel(*this, view);
}

bool CMeasurementDensityArea::IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label)
{
    return measurements::IsCellValueLabelCurrent(*this, view, label, m_statisticsVersion);
}

bool CMeasurementDensityArea::UpdateValueLabel(CBaseView* view, std::int32_t flags)
{
    CMeasurementPointGroup* first = GetGroup(0);
    if (first == nullptr)
        return false;
    // An area still being drawn shows no values yet.
    const std::wstring text =
        (flags & measurements::kHitCreating) != 0 ? std::wstring() : BuildValueLabel(view, first->GetValues(), flags);
    first->SetExtraLabelText(text, 0);
    return true;
}

std::wstring CMeasurementDensityArea::BuildValueLabel(CBaseView* view, const MeasurementValueMap& values,
                                                      std::int32_t /*flags*/)
{
    return measurements::BuildRegionValueLabel(*this, view, values);
}

bool CMeasurementDensityArea::GetValueText(std::wstring& text, std::int32_t, std::int32_t flags)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr)
        return false;
    if (measurements::GetAreaTextWithoutCounting(*this, flags, text))
        return true;

    // The outline in pixels of the image or section it lies on, and the spacing that names the
    // area's unit (0: pixels).
    std::vector<zolib::Point2> outline;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    if (!GetPixelSpacing(0, spacingX, spacingY)) {
        spacingX = 0;
        spacingY = 0;
    }
    const auto addOutline = [&](const ImagePlaneGeometry* geometry) {
        outline.reserve(static_cast<std::size_t>(group->GetPointCount()));
        for (int k = 0; k < group->GetPointCount(); ++k) {
            const zolib::Point2 point = measurements::NormalisedPoint(geometry, group->GetPoint(k));
            outline.emplace_back(point.x * width, point.y * height);
        }
    };
    const utility::intrusive_ptr<odm::Image> image = GetGroupImage(0);
    if (GetStorageMode() == kStoredOnImages && image) {
        width = image->GetColumns();
        height = image->GetRows();
        addOutline(image->GetPlaneGeometry());
    } else if (GetStorageMode() == kStoredOnPlanes) {
        const auto references = group->GetReferenceImages();
        ImagePlaneGeometry geometry;
        double sectionX = 0;
        double sectionY = 0;
        if (measurements::GetSectionServices().GetPlaneSection(group->GetPlane(), references[0].get(),
                                                               references[1].get(), geometry, width, height, sectionX,
                                                               sectionY)) {
            addOutline(&geometry);
            if (spacingX == 0 || spacingY == 0) {
                spacingX = sectionX;
                spacingY = sectionY;
            }
        }
    }
    // Stored outlines may hold vertices that are no numbers or lie anywhere: the chain code and
    // the mask look at every vertex before anything is allocated, and give no region for those.
    zolib::FreemanCode code;
    if (!measurements::MakeRegionChainCode(std::move(outline), width, height, code))
        return false;
    measurements::RegionBounds bounds;
    const std::unique_ptr<zolib::Bitmap> mask = measurements::MakeRegionMask(code, bounds);
    if (!mask)
        return false;
    measurements::RegionStatistics counted{};
    measurements::ComputeRegionStatistics(measurements::PixelStatisticsFrame{}, mask.get(), bounds.minX, bounds.minY,
                                          width, height, spacingX, spacingY, counted);
    if (counted.area == 0.0 || !std::isfinite(counted.area)) {
        text = L"???";
        return true;
    }
    const bool calibrated = spacingX > 0 && spacingY > 0;
    text = measurements::FormatAreaText(counted.area, measurements::SquareUnitOf(calibrated ? L"cm" : L"px"));
    return true;
}
