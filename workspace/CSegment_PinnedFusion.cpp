// The fusion operations of a pinned segment: it keeps no record of its own, the view's fusion
// settings are used.
#include "workspace/CSegment_Pinned.h"

#include "objectmodel/FusionSettings.h"

ImageSelection CSegment_Pinned::GetImageSelection(std::int32_t which) const
{
    return CSegmentWithImageSet::GetImageSelection(which);
}

// The settings are the base's. The setters below discard their arguments, so calling one of them
// does not change what is read here.
FusionSettings CSegment_Pinned::GetFusionSettings() const
{
    return CSegmentWithImageSet::GetFusionSettings();
}

// False tells the caller that no series was taken over; the settings passed in are not read.
// SetThirdSeriesFrom answers the same way.
bool CSegment_Pinned::SetFusedSeriesFrom(const FusionSettings&)
{
    return false;
}

bool CSegment_Pinned::SetThirdSeriesFrom(const FusionSettings&)
{
    return false;
}

// The value is dropped without being stored or sent to a view, as in the other void setters here.
void CSegment_Pinned::SetFusionTranslucency(std::int32_t) {}

void CSegment_Pinned::SetFusionMode(std::int32_t) {}

void CSegment_Pinned::SetFusedValueRange(std::int32_t, std::int32_t) {}

void CSegment_Pinned::SetBaseValueRange(std::int32_t, std::int32_t) {}

void CSegment_Pinned::SetFusionRegionOption(std::int32_t) {}

void CSegment_Pinned::SetFusionRegion(double, double, double, double) {}

void CSegment_Pinned::SetFusionDisplayType(std::int32_t, const FusionRegion&, std::int32_t) {}

void CSegment_Pinned::SetFusionTrackerOption(std::uint8_t) {}

// Answers true whatever the flag is, unlike the two series setters, which answer false.
bool CSegment_Pinned::OnCorrelationsChanged(bool)
{
    return true;
}
