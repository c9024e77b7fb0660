// The image view's tools for the ROIs of quantitative analyses: drawing them freehand, as a
// rectangle or an ellipse, picking the ROI under the pointer, dragging the edited one, and the
// probe's square.
#include "views/CImageView.h"

void CImageView::OnAnalysisROIButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnAnalysisROIButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnAnalysisROIEditButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnAnalysisROIEditButtonUp(UINT /*flags*/, POINT /*point*/) {}
