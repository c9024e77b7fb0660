// How the 2D image segment brings one view up to date with its cell: the comparison of the
// cell's settings and image with what the view shows, and the in-place and anew paths.
#include "workspace/CSegment_Image.h"

#include "workspace/ISegmentView.h"

void CSegment_Image::UpdateView(ISegmentView& view, bool forceImage)
{
    CSegmentWithImageSet::UpdateView(view, forceImage);
}
