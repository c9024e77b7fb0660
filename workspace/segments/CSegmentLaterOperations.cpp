// The operations whose behaviour the segment kinds, the view grid, view settings, scrolling,
// fusion and synchronisation give: until they do, each answers as a segment that has nothing to
// do (null, false, an empty answer, a scroll step of one or nothing; a changed registration needs
// no work and succeeds).
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"

void CSegment::UpdateView(ISegmentView&, bool) {}
void CSegment::OnViewZoomFactor(ISegmentView*, double, double, double) {}

bool CSegment::SetFusedSeriesFrom(const FusionSettings&)
{
    return false;
}

bool CSegment::SetThirdSeriesFrom(const FusionSettings&)
{
    return false;
}

void CSegment::SetFusionTranslucency(std::int32_t) {}
void CSegment::SetFusionRegion(double, double, double, double) {}
void CSegment::SetFusionRegionOption(std::int32_t) {}
void CSegment::SetFusionDisplayType(std::int32_t, const FusionRegion&, std::int32_t) {}
void CSegment::SetFusionTrackerOption(std::uint8_t) {}
void CSegment::SetFusionMode(std::int32_t) {}
void CSegment::SetFusedValueRange(std::int32_t, std::int32_t) {}
void CSegment::SetBaseValueRange(std::int32_t, std::int32_t) {}

bool CSegment::IsExcludedFromScope() const
{
    return false;
}

std::int32_t CSegment::GetScrollStep(const ISegmentView*, std::int32_t, std::int32_t) const
{
    return 1;
}

void CSegment::AdoptView(ISegmentView*) {}
void CSegment::SetPanes(const std::vector<ISegmentPane*>&) {}
void CSegment::OnViewPinnedAway(ISegmentView*) {}
void CSegment::RemovePane(ISegmentPane*, bool) {}
void CSegment::ClearIfNoViews() {}

bool CSegment::IsViewShowingLocalizer(const ISegmentView*) const
{
    return false;
}

bool CSegment::OnImageRemoved(const ImagePtr&)
{
    return false;
}

bool CSegment::OnStudyClosing(const std::string&)
{
    return false;
}

bool CSegment::OnCorrelationsChanged(bool)
{
    return true;
}

CSegment::ImagePtr CSegment::FindSliceNearPlane(const zolib::Plane&, std::vector<ImagePtr>*) const
{
    return nullptr;
}

bool CSegment::RefusesSynchronisation(std::int32_t) const
{
    return false;
}

std::vector<CSegment*> CSegment::GetMprSegments() const
{
    return {};
}

void CSegment::AddMprSegment(CSegment*) {}
void CSegment::RemoveMprSegment(CSegment*) {}

bool CSegment::HasMprSegment(const CSegment*) const
{
    return false;
}

PointDistance CSegment::GetPointDistanceInView(const ISegmentView*, const zolib::Point3&) const
{
    return {};
}

bool CSegment::IsPointInCellRange(const ISegmentView*, const zolib::Point3&) const
{
    return false;
}
