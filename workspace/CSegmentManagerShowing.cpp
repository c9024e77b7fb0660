// Putting image selections, objects, fusions and image sets into views: the segment kind is
// chosen or replaced, and the view replaced by one of another class, as the content needs.
#include "workspace/CSegmentManager.h"

#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/CImageSet.h"
#include "workspace/CSegment.h"

bool CSegmentManager::ShowSelectionInView(ISegmentView*, ImageSelection, std::int32_t, ImagePtr)
{
    return false;
}

bool CSegmentManager::ShowObjectInView(ISegmentView*, ImagePtr, std::int32_t, bool, bool)
{
    return false;
}

bool CSegmentManager::ShowFusedSeriesInView(ISegmentView*, SeriesPtr)
{
    return false;
}

bool CSegmentManager::ShowThirdSeriesInView(ISegmentView*, SeriesPtr)
{
    return false;
}

bool CSegmentManager::ShowFusionInView(const FusionSettings&, ISegmentView*, ImagePtr, std::int32_t, double)
{
    return false;
}

bool CSegmentManager::ShowImageSetInView(ISegmentView*, const CImageSet&, ImagePtr, std::int32_t, double, bool)
{
    return false;
}

bool CSegmentManager::ShowImageSetInView(ISegmentView*, const CImageSet&, ImagePtr)
{
    return false;
}

bool CSegmentManager::ShowImageSetInView(ISegmentView*, const CImageSet&, std::uint32_t, std::int32_t, double)
{
    return false;
}
