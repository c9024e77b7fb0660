// Window/level presets carried from a view's segment to every segment that shows the series or
// study they are meant for.
#include "workspace/CSegmentManager.h"

#include "imagedata/WindowLevelPreset.h"
#include "workspace/CSegment.h"

void CSegmentManager::ApplyWindowLevelPresetsInScope(const ImageData::WindowLevelPreset*, const odm::Series*,
                                                     const odm::IStudy*, const ImageData::WindowLevelPreset*,
                                                     const odm::Series*, const odm::IStudy*, CSegment*)
{
}
