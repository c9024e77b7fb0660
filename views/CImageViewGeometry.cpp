// Where the image view finds the application's selected point in its own image, how a click of
// the point-selection tool sets it, and the geometry answers of the shown image.
#include "views/CImageView.h"

void CImageView::OnPointAction(UINT /*flags*/, POINT /*point*/) {}
