// The contour a contour tool is drawing in a bitmap view.
#include "views/bitmap/CBitmapView.h"

void CBitmapView::ClearEditedContour()
{
    m_editedContour.Clear();
    m_liveWirePath.Clear();
    m_contourUndo.clear();
}
