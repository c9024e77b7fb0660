// The cardiothoracic ratio's template and creation, its copy, and how its points are read and
// written in normalised image coordinates whatever space the group stores them in.
#include "measurements/objects/CMeasurementCTR.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/drawers/ShadowDrawing.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Where the six points of a new ratio lie, as fractions of the image. The positions are
// single-precision constants widened to double (0.3 becomes 0.30000001192092896), so a new ratio
// starts from, and stores, exactly these doubles.
struct CTRTemplatePoint {
    float x;
    float y;
};
// Points pair up as 0-1, 2-3 and 4-5 with a shared y, and points 1 and 2 share x 0.5 as the
// midline. On a square image with square pixels the new ratio reads (0.2 + 0.1) / 0.8 = 0.375.
constexpr std::array<CTRTemplatePoint, CMeasurementCTR::kPointCount> kFrontalCTRTemplate{
    {{0.3f, 0.65f}, {0.5f, 0.65f}, {0.5f, 0.6f}, {0.6f, 0.6f}, {0.1f, 0.85f}, {0.9f, 0.85f}}};
// The frontal template mirrored about x 0.5 with the point order kept: the first half-width is now
// the short one, 0.1, and the second the long one, 0.2, so the starting ratio is the same.
constexpr std::array<CTRTemplatePoint, CMeasurementCTR::kPointCount> kOtherCTRTemplate{
    {{0.4f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.65f}, {0.7f, 0.65f}, {0.1f, 0.85f}, {0.9f, 0.85f}}};

// The view position of a frontal chest film taken front to back, compared as written: a text
// with blanks after it is another text.
constexpr wchar_t kFrontalCTRViewPosition[] = L"AP";

bool IsPositiveCTRSpacing(double value)
{
    return std::isfinite(value) && value > 0;
}

// The image's own calibration, when it has one of two lengths.
bool GetCTRImageCalibration(const odm::Image& image, double& spacingX, double& spacingY)
{
    return image.GetUserCalibration(spacingX, spacingY) && IsPositiveCTRSpacing(spacingX) &&
           IsPositiveCTRSpacing(spacingY);
}

// Null stands for no image, no geometry and an invalid geometry alike; callers then take the
// stored x and y as normalised image coordinates already.
const ImagePlaneGeometry* GetCTRImageGeometry(const utility::intrusive_ptr<odm::Image>& image)
{
    const ImagePlaneGeometry* geometry = image ? image->GetPlaneGeometry() : nullptr;
    return geometry != nullptr && geometry->IsValid() ? geometry : nullptr;
}

}

CMeasurementCTR::CMeasurementCTR(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DLine(std::move(owner), frames::CTR)
{
}

std::int32_t CMeasurementCTR::BeginCreation(CBaseView* view)
{
    // The base's answer is returned on every path, with or without a template. The steps below
    // work on a copy, so what they change in the flags does not reach the caller.
    const std::int32_t result = CMeasurement2DLine::BeginCreation(view);
    auto* imageView = dynamic_cast<CImageView*>(view);
    const utility::intrusive_ptr<odm::Image> image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    if (!image)
        return result;
    std::int32_t flags = result;
    const auto takeCalibration = [&] {
        // Without two finite positive lengths from the image, no own calibration is set.
        if (double x = 0, y = 0; GetCTRImageCalibration(*image, x, y))
            SetOwnCalibration(x, y, view, flags);
    };
    takeCalibration();
    const odm::OptionalValue<std::wstring>& position = image->GetViewPosition();
    // An image without a view position gets the other template, as does any text but the exact
    // one.
    const auto& positions =
        position.present && position.value == kFrontalCTRViewPosition ? kFrontalCTRTemplate : kOtherCTRTemplate;
    const ImagePlaneGeometry* geometry = GetCTRImageGeometry(image);
    const auto stored = [geometry](const CTRTemplatePoint& point) {
        const zolib::Point2 fraction{static_cast<double>(point.x), static_cast<double>(point.y)};
        return geometry != nullptr ? geometry->ImageToPatient(fraction) : zolib::Point3{fraction.x, fraction.y, 0.0};
    };
    // The group is created with point 0, which is why the loop below starts at 1.
    if (CreateGroup(stored(positions[0]), view, flags) <= 0)
        return result;
    // A point's index is its meaning everywhere else in the class, so the points must be added in
    // template order.
    for (std::size_t k = 1; k < positions.size(); ++k)
        AddPoint(stored(positions[k]), view, flags, image, CMeasurementText::UnsetSectionPlane());
    takeCalibration();
    // Values come last, since the ratio can be computed only from a group of six points.
    RecomputeValues(view, flags);
    return result;
}

void CMeasurementCTR::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementCTR(*this));
}

std::int32_t CMeasurementCTR::AddPointAtScreen(POINT, CBaseView*, std::int32_t& flags)
{
    // The template is complete from the first press; the next one only ends the creation.
    flags &= ~measurements::kHitCreating;
    const CMeasurementPointGroup* group = GetGroup(0);
    // The group count is tested first, so the pointer is followed only when there is a group. The
    // creating flag is already cleared even when the answer is -1.
    return GetGroupCount() == 1 && group->GetPointCount() == kPointCount ? kPointCount : -1;
}

bool CMeasurementCTR::GetPointDefault(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                                      std::int32_t flags)
{
    const auto finitePoint = [&](std::int32_t index, zolib::Point3& found) {
        return GetPoint(index, group, view, found, flags) && std::isfinite(found.x) && std::isfinite(found.y);
    };
    if (point != 4)
        return finitePoint(point, out);
    // The ratio's box hangs from the middle of the thoracic segment.
    zolib::Point3 end;
    // out serves as the first end here, so after a false answer it may hold point 4 itself and
    // must not be used. With ends at (0.1, 0.85) and (0.9, 0.85) the box hangs from (0.5, 0.85).
    if (!finitePoint(4, out) || !finitePoint(5, end))
        return false;
    out = zolib::Point3{(out.x + end.x) / 2, (out.y + end.y) / 2, (out.z + end.z) / 2};
    return true;
}

std::int32_t CMeasurementCTR::GetLineEndType()
{
    return static_cast<std::int32_t>(ShadowDrawing::EndType::Arrow);
}

// --- Points in normalised image coordinates ------------------------------------------------------

zolib::Point2 CMeasurementCTR::ToNormalized(const zolib::Point3& point) const
{
    // This must choose the space by the same geometry test as SetNormalizedPoints, or points read
    // and written back would change place.
    if (const ImagePlaneGeometry* geometry = GetCTRImageGeometry(GetGroupImage(0)))
        return geometry->PatientToImage(point);
    return zolib::Point2{point.x, point.y};
}

bool CMeasurementCTR::GetNormalizedPoints(Points& points) const
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (GetGroupCount() != 1 || group->GetPointCount() != kPointCount)
        return false;
    for (std::int32_t k = 0; k < kPointCount; ++k) {
        const zolib::Point2 point = ToNormalized(group->GetPoint(k));
        // A failure here leaves the earlier entries of points already overwritten, so callers may
        // use the array only after true.
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return false;
        points[static_cast<std::size_t>(k)] = point;
    }
    return true;
}

void CMeasurementCTR::SetNormalizedPoints(const Points& points)
{
    CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() != kPointCount)
        return;
    const ImagePlaneGeometry* geometry = GetCTRImageGeometry(GetGroupImage(0));
    for (std::int32_t k = 0; k < kPointCount; ++k) {
        const zolib::Point2& point = points[static_cast<std::size_t>(k)];
        if (geometry != nullptr)
            group->SetPoint(k, geometry->ImageToPatient(point));
        else
            group->SetPoint2D(k, point);
    }
}

bool CMeasurementCTR::GetImageExtent(CBaseView* view, double& width, double& height) const
{
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    double unusedX = 0;
    double unusedY = 0;
    if (!GetImageSize(view, 0, columns, rows, unusedX, unusedY))
        return false;
    // A spacing of 1 makes the extent a plain pixel count wherever GetPixelSpacing leaves the
    // values untouched.
    double spacingX = 1;
    double spacingY = 1;
    GetPixelSpacing(0, spacingX, spacingY);
    width = columns * spacingX;
    height = rows * spacingY;
    return true;
}

double CMeasurementCTR::ToImageFraction(double millimetres, CBaseView* view) const
{
    double width = 0;
    double height = 0;
    if (!GetImageExtent(view, width, height))
        return 0;
    // An image of 2000 by 2500 pixels at 0.2 mm measures 400 by 500 mm, so 25 mm becomes 25 / 400
    // = 0.0625. An extent of zero gives infinity or NaN, which the next line turns into 0, and
    // Draw then leaves the guide lines out.
    const double fraction = millimetres / std::min(width, height);
    return std::isfinite(fraction) && fraction > 0 ? fraction : 0;
}
