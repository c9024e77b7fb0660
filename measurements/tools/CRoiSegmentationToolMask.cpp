// The segmentation tool's threshold mask: built over the view's current image or section and
// painted in the segmentation colour over the pixels it covers.
#include "measurements/tools/CRoiSegmentationTool.h"

void CRoiSegmentationTool::PaintMask(CDC&) {}
bool CRoiSegmentationTool::BuildMask()
{
    return false;
}
bool CRoiSegmentationTool::BuildImageMask(CBitmapView&)
{
    return false;
}
bool CRoiSegmentationTool::BuildSectionMask(CBitmapView&)
{
    return false;
}
void CRoiSegmentationTool::DrawMask(CDC&) {}
void CRoiSegmentationTool::DrawMaskByPixel(CDC&, CBitmapView&, COLORREF) {}
void CRoiSegmentationTool::DrawMaskStretched(CDC&, CBitmapView&, COLORREF) {}
