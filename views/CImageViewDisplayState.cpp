// What the image view displays and reports of it: the frame shown, the end of loading, the
// window/level of a rectangle, the value ranges and the window of the shown image.
#include "views/CImageView.h"

#include "imagedata/Graph.h"
#include "objectmodel/Image.h"

double CImageView::GetMinPixelValue()
{
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetMinStoredValue(true) : 0;
}

double CImageView::GetMaxPixelValue()
{
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetMaxStoredValue(true) : 0;
}

double CImageView::GetScannedMinValue()
{
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetMinStoredValue(false) : 0;
}

double CImageView::GetScannedMaxValue()
{
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetMaxStoredValue(false) : 0;
}

bool CImageView::IsEmpty()
{
    return GetCurrentImage() == nullptr;
}

void CImageView::SetFrameIndex(std::int32_t index, bool redraw, bool /*rebuild*/)
{
    if (index < 0)
        index = 0;
    if (const unsigned count = GetFrameCount(); count > 0 && static_cast<unsigned>(index) >= count)
        index = static_cast<std::int32_t>(count - 1);
    if (index == m_frameIndex)
        return;
    m_frameIndex = index;
    if (m_graph != nullptr)
        (void)m_graph->SetCurrentFrame(index);
    if (redraw && ::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

double CImageView::GetWindowCenter()
{
    return GetCurrentWindowLevel().centre;
}

double CImageView::GetWindowWidth()
{
    return GetCurrentWindowLevel().width;
}

int CImageView::GetWindowShape()
{
    return static_cast<int>(GetCurrentWindowLevel().shape);
}
