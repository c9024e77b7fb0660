// The widened view operations of the scope manager.
#include "workspace/CScopeManager.h"

#include "workspace/CSegment.h"

// Answers false without reading the view or the number, so a null view is accepted here.
bool CScopeManager::ApplyOrientationOperation(ISegmentView*, std::int32_t)
{
    return false;
}

bool CScopeManager::ResetViewSettings(ISegmentView*)
{
    return false;
}

bool CScopeManager::ResetWindowLevel(ISegmentView*)
{
    return false;
}

// The flag pointer is not dereferenced, so null is accepted.
bool CScopeManager::SetSubtraction(ISegmentView*, bool, const bool*)
{
    return false;
}

bool CScopeManager::SetSubtractionFlag(ISegmentView*, bool)
{
    return false;
}

bool CScopeManager::SetImageFilter(ISegmentView*, std::uint32_t, std::int32_t)
{
    return false;
}

bool CScopeManager::SetInverted(ISegmentView*, bool)
{
    return false;
}

bool CScopeManager::SetFusionParameters(ISegmentView*, const ImageData::ViewSettings::Fusion&)
{
    return false;
}

// Either preset may be null, as neither is read.
bool CScopeManager::ApplyViewSettings(ISegmentView*, const ImageData::WindowLevelPreset*,
                                      const ImageData::WindowLevelPreset*)
{
    return false;
}

// Three doubles in a row: swapped arguments would compile unnoticed.
bool CScopeManager::ApplyZoomAndPan(ISegmentView*, double, double, double)
{
    return false;
}

bool CScopeManager::ApplyViewZoomAndPan(ISegmentView*)
{
    return false;
}

// The settings are neither read nor merged, and false tells the caller that nothing was applied.
bool CScopeManager::MergeViewSettings(ISegmentView*, const ImageData::ViewSettings*, bool)
{
    return false;
}
