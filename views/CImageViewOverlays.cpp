// What the image view paints over the image for tools outside it: the points of the registration
// dialogs and the bolus points, the ECG curves stored with the image, and the outline of the
// analysis ROI being drawn.
#include "views/CImageView.h"

bool CImageView::DrawNewQuantitativeAnalysisROI(CDC* /*dc*/)
{
    return false;
}
