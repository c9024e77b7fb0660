// The image view's processing and stored display state: subtraction, restoring what the shown
// image stores, resets, deferred updates and the point-selection test.
#include "views/CImageView.h"

std::pair<int, double> CImageView::GetPointSelectionState(const zolib::Point3& /*point*/)
{
    return {0, 0.0};
}
