// The Cobb angle's construction, creation by two lines, its older stored form, its hit test and
// outline, and the values it measures.
#include "measurements/objects/CMeasurementCobbAngle.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/TwoLineMeasurement.h"
#include "settings/MeasurementToolSettings.h"
#include "studies/Study_C.h"

#include <utility>

// Holds four point groups of one point each, groups 0 and 1 for the first line and 2 and 3 for the
// second, and adds no fields to its line base. Creation, hit flags and the geometry along a line
// go to the TwoLineMeasurement functions, which get this object as their first argument; storage,
// hit testing and group ownership stay with the base. ComputeLengthsAndAngle supplies the numbers
// that UpdateValues turns into a label and stored values.
CMeasurementCobbAngle::CMeasurementCobbAngle(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement3DLine(std::move(owner), frames::COBB)
{
}

void CMeasurementCobbAngle::LoadFromItem(std::int32_t& status, DcmItem& item,
                                         dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    // The base has to read the groups first, since the split works on what was read. An item left
    // as one group of four points would fail the count of four in ComputeLengthsAndAngle and show
    // no angle.
    CMeasurement3DLine::LoadFromItem(status, item, converter);
    TwoLineMeasurement::SplitOlderStoredForm(*this, status);
}

std::int32_t CMeasurementCobbAngle::BeginCreation(CBaseView* view)
{
    return TwoLineMeasurement::BeginLineCreation(*this, view);
}

void CMeasurementCobbAngle::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    // A class derived from this one needs its own override, or its clones are cut down to a plain
    // Cobb angle.
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementCobbAngle(*this));
}

std::int32_t CMeasurementCobbAngle::AddGroup(std::unique_ptr<CMeasurementPointGroup> group)
{
    return CMeasurement3DLine::AddGroup(std::move(group));
}

std::int32_t CMeasurementCobbAngle::AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    return TwoLineMeasurement::AddLineGroupAtScreen(*this, point, view, flags);
}

void CMeasurementCobbAngle::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    TwoLineMeasurement::GetHitFlags(*this, out, view, hitFlags);
}

std::int32_t CMeasurementCobbAngle::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    // The line base already takes the gap between the two lines for no line of the Cobb angle.
    return CMeasurement3DLine::HitTestPoint(point, view, flags);
}

zolib::Point2 CMeasurementCobbAngle::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                                   std::int32_t, std::int32_t flags)
{
    // The anchor is ignored: with one point per group, the group number alone tells the line and
    // the end to start from.
    return TwoLineMeasurement::GetPointAlong(*this, view, parameter, group, flags);
}

zolib::Point2 CMeasurementCobbAngle::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint,
                                                   std::int32_t group, std::int32_t, std::int32_t flags)
{
    return TwoLineMeasurement::GetRatioAlong(*this, view, clientPoint, group, flags);
}

bool CMeasurementCobbAngle::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                              std::vector<zolib::Point2>& points, std::int32_t flags)
{
    return TwoLineMeasurement::GetScreenPolyline(*this, view, group, anchor, points, flags);
}

bool CMeasurementCobbAngle::ComputeLengthsAndAngle(double& length1, double& length2, double& angle, CBaseView* view,
                                                   std::int32_t)
{
    // With only the first line placed there are two groups, so all three results are -1 and
    // UpdateValues stops without a label.
    if (GetGroupCount() != 4) {
        length1 = -1;
        length2 = -1;
        angle = -1;
        return false;
    }
    // UpdateValues reads the first result as the distance between the lines, not as a length, and
    // drops the second.
    return ComputeValues(length1, length2, angle, view);
}

std::int32_t CMeasurementCobbAngle::GetLineEndType()
{
    return MapLineStyleToEndType(Settings::GetMeasurementLineStyleCobbsAngle());
}
