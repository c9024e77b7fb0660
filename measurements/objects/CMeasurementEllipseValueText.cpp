// The ellipse's area as one short text (lists of measurements show it): the computed area while
// there is one, else the area worked out from the corners on the image or plane they lie on.
#include "measurements/objects/CMeasurementEllipse.h"

#include "measurements/objects/BoxExtent.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/RegionValueTexts.h"

#include <cmath>
#include <numbers>

bool CMeasurementEllipse::GetValueText(std::wstring& text, std::int32_t, std::int32_t flags)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() < 2)
        return false;
    if (measurements::GetAreaTextWithoutCounting(*this, flags, text))
        return true;

    const measurements::BoxExtent extent = measurements::GetStoredBoxExtent(*this);
    const double area = std::numbers::pi * std::fabs(extent.x / 2.0 * (extent.y / 2.0));
    if (area == 0.0 || !std::isfinite(area)) {
        text = L"???";
        return true;
    }
    text = measurements::FormatAreaText(area, measurements::SquareUnitOf(extent.inCentimetres ? L"cm" : L"px"));
    return true;
}
