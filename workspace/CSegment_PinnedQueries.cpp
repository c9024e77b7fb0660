// What a pinned segment answers about its content and its view, and how it takes a new view.
#include "workspace/CSegment_Pinned.h"

bool CSegment_Pinned::ContainsStudy(const std::string& studyInstanceUid) const
{
    return CSegmentWithImageSet::ContainsStudy(studyInstanceUid);
}

bool CSegment_Pinned::IsExcludedFromScope() const
{
    return false;
}

bool CSegment_Pinned::IsViewShowingLocalizer(const ISegmentView*) const
{
    return false;
}

bool CSegment_Pinned::ReplaceView(ISegmentView* oldView, ISegmentView* newView, bool show)
{
    return CSegmentWithImageSet::ReplaceView(oldView, newView, show);
}

bool CSegment_Pinned::OnImageRemoved(const ImagePtr& image)
{
    return CSegmentWithImageSet::OnImageRemoved(image);
}

bool CSegment_Pinned::OnStudyClosing(const std::string& studyInstanceUid)
{
    return CSegmentWithImageSet::OnStudyClosing(studyInstanceUid);
}
