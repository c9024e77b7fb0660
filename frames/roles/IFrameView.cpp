#include "frames/roles/IFrameView.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

utility::intrusive_ptr<Study_C> IFrameView::GetAnalysisViewStudy()
{
    return nullptr;
}

utility::intrusive_ptr<Study_C> IFrameView::GetWaveformViewStudy()
{
    return nullptr;
}

utility::intrusive_ptr<odm::SeriesBase_C> IFrameView::GetFusedSeries(int)
{
    return nullptr;
}

utility::intrusive_ptr<odm::Image> IFrameView::GetCprReferenceImage()
{
    return nullptr;
}

void IFrameView::GetProcessingFlags(std::uint32_t& flags, std::int32_t& strength)
{
    flags = 0;
    strength = 0;
}
