/*
 * Holds what graphic annotation objects share: the stored point list, a base object that is
 * neither drawn nor hit, and the mapping from annotation units to client coordinates.
 * ConvertAnnotationLength measures through ToClientPoint, so lengths and points follow the same
 * mapping, while GetPointMarkerSize asks the view's transformation directly. No mapped value is
 * kept, so a changed view takes effect at the next call.
 */
#include "presentation/annotations/CGraphicAnnotationObject.h"

#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"

#include <algorithm>
#include <cmath>

namespace presentation {

void CGraphicAnnotationObject::Draw(AnnotationGraphics&, CBaseView&, bool) {}

bool CGraphicAnnotationObject::HitTest(POINT, CBaseView&)
{
    return false;
}

void CGraphicAnnotationObject::AddPoint(float x, float y)
{
    points.emplace_back(x, y);
}

void CGraphicAnnotationObject::SetPoints(const float* values, std::size_t count)
{
    points.clear();
    // The index stands on the second value of a pair, so nothing is read past the end: five values
    // give i = 1 and 3, hence two points, and a count of 0 or 1 leaves the list empty.
    for (std::size_t i = 1; i < count; i += 2)
        points.emplace_back(values[i - 1], values[i]);
}

zolib::Point2 CGraphicAnnotationObject::ToClientPoint(CBaseView& view, const zolib::Point2& point, int units, int flag)
{
    if (units != kUnitsPixel && units != kUnitsDisplay)
        return point;
    // Only views with a transformation map points; any other maps them as a view without
    // image does, to the origin.
    auto* transformation = dynamic_cast<CViewTransformation*>(&view);
    if (transformation == nullptr)
        return {};
    // The view's image-to-normalised mapping divides by the extents of the image as stored,
    // whatever the view's orientation: its normalised-to-client mapping applies the turn and the
    // flips, so the axes are never exchanged here.
    const zolib::Point2 display = units == kUnitsPixel ? transformation->ImageToNormalized(point) : point;
    return flag != 0 ? transformation->NormalizedToUnturnedView(display) : transformation->NormalizedToView(display, 0);
}

double ConvertAnnotationLength(double length, CBaseView& view, int units)
{
    const double magnitude = std::fabs(length);
    if (units != kUnitsPixel && units != kUnitsDisplay)
        return magnitude;
    // Mapping the zero point as well takes the view's offset out of the length: an origin at (10,
    // 20) and a corner at (60, 50) differ by 50 and 30, which gives 50.
    const zolib::Point2 origin = CGraphicAnnotationObject::ToClientPoint(view, zolib::Point2{}, units);
    const zolib::Point2 corner =
        CGraphicAnnotationObject::ToClientPoint(view, zolib::Point2{magnitude, magnitude}, units);
    return std::fabs(std::max(corner.x - origin.x, corner.y - origin.y));
}

double GetPointMarkerSize(CBaseView& view)
{
    auto* transformation = dynamic_cast<CViewTransformation*>(&view);
    if (transformation == nullptr)
        return 0.0;
    const zolib::Point2 origin = transformation->NormalizedToView(zolib::Point2{0, 0}, 0);
    const zolib::Point2 right = transformation->NormalizedToView(zolib::Point2{1, 0}, 0);
    // Adding both differences keeps the size when a quarter turn lays the image's x axis along the
    // client's y axis: (100, 50) and (100, 650) give 0.01 * (0 + 600) = 6.
    return 0.01 * (std::fabs(right.x - origin.x) + std::fabs(right.y - origin.y));
}

std::wstring MapGenericFontFamily(const std::wstring& name)
{
    struct Family {
        const wchar_t* generic;
        const wchar_t* face;
    };
    static constexpr Family kFamilies[] = {
        {L"serif", L"Times New Roman"}, {L"sans-serif", L"Arial"},      {L"cursive", L"Times New Roman"},
        {L"fantasy", L"Arial"},         {L"monospace", L"Courier New"},
    };
    for (const Family& family : kFamilies)
        if (name == family.generic)
            return family.face;
    return {};
}

}
