// The density profile's construction and destruction, its creation by two presses and the small
// answers of its override table.
#include "measurements/objects/CMeasurementDensityProfile.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "settings/MeasurementToolSettings.h"
#include "studies/Study_C.h"

#include <utility>

namespace {

// The end that follows the mouse until the second press.
constexpr std::int32_t kProfileEnd = 1;

}

CMeasurementDensityProfile::CMeasurementDensityProfile(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DLine(std::move(owner), frames::PROFILE)
{
}

// The windows stay with the original: a copy starts without any.
CMeasurementDensityProfile::CMeasurementDensityProfile(const CMeasurementDensityProfile& other)
    : CMeasurement2DLine(other)
{
}

CMeasurementDensityProfile::~CMeasurementDensityProfile()
{
    DestroyEntries(m_graphWindows);
}

std::int32_t CMeasurementDensityProfile::BeginCreation(CBaseView* view)
{
    std::int32_t creation = CMeasurement2DLine::BeginCreation(view);
    // Both ends go where the cursor is; the second one then follows the mouse.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press)) {
        AddPointAtScreen(press, view, creation);
        AddPointAtScreen(press, view, creation);
    }
    return creation;
}

void CMeasurementDensityProfile::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementDensityProfile(*this));
}

std::int32_t CMeasurementDensityProfile::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    const std::int32_t before = GetPointCount();
    if (before == 0)
        return CMeasurement2DLine::AddPointAtScreen(point, view, flags);
    if (before == 1) {
        const std::int32_t result = CMeasurement2DLine::AddPointAtScreen(point, view, flags);
        FollowMouseWithPoint(kProfileEnd, view, point, flags);
        return result;
    }
    // The second press ends the creation and shows the curve on the view it was drawn on.
    flags = measurements::kHitNothing;
    RecomputeValues(view, 0);
    OpenGraphWindow(view, 0);
    return 1;
}

void CMeasurementDensityProfile::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement2DLine::GetHitFlags(out, view, hitFlags);
    // A moved end or line gives another curve.
    if ((hitFlags & (measurements::kHitSegment | measurements::kHitPoint)) != 0)
        RecomputeValues(view, hitFlags);
}

bool CMeasurementDensityProfile::GetValueText(std::wstring& text, std::int32_t /*group*/, std::int32_t /*flags*/)
{
    text.clear();
    return true;
}

bool CMeasurementDensityProfile::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                                   std::vector<zolib::Point2>& points, std::int32_t flags)
{
    if (GetGroupCount() != 1 || group != 0 || (anchor != 0 && anchor != 1))
        return false;
    POINT from{};
    POINT to{};
    if (!GetScreenPoint(anchor, 0, view, from, flags) || !GetScreenPoint(1 - anchor, 0, view, to, flags))
        return false;
    points.emplace_back(from);
    points.emplace_back(to);
    return true;
}

std::int32_t CMeasurementDensityProfile::GetLineEndType()
{
    return MapLineStyleToEndType(Settings::GetMeasurementLineStyleDensityProfile());
}
