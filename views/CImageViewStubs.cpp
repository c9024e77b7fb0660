// Owner: base. Neutral bodies of the image view's window getters and of its analysis-ROI,
// cropping-cube and linked-3D mouse tools, which come with the view's display state and its mouse
// interaction.
#include "views/CImageView.h"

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

void CImageView::OnAnalysisROIButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnAnalysisROIButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnAnalysisROIEditButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnAnalysisROIEditButtonUp(UINT /*flags*/, POINT /*point*/) {}

void CImageView::OnPlainButtonUp(UINT /*flags*/, POINT /*point*/)
{
    RefreshCursor();
}

void CImageView::OnPlainButtonUpAgain(UINT flags, POINT point)
{
    OnPlainButtonUp(flags, point);
}
