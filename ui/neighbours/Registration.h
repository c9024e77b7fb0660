#pragma once
// The registration subsystem's fusion view settings: the value ranges applied to the base and
// to the fusion series; the view redraws with a new range. Until the subsystem registers its
// setters nothing is set.
class CWnd;

// Called with a fusion view that is never null and the range's low and high value.
using FusionRangeSetter = void (*)(CWnd* view, int low, int high);
void RegisterBaseRangeSetter(FusionRangeSetter setter);
void RegisterFusionRangeSetter(FusionRangeSetter setter);
// Nothing for null and while no setter is registered.
void SetBaseRange(CWnd* view, int low, int high);
void SetFusionRange(CWnd* view, int low, int high);
