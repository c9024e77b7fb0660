// The picture of one cell by the item's type and load status: the thumbnail graph's output, the
// waveform trace, the report page, the marks of objects without a picture.
#include "thumbnails/windows/CThumbGrid.h"

void CThumbGrid::DrawCellImage(CDC&, const RECT&, ThumbObjectInfo&, int) {}
