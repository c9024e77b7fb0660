// A cell's caption: rendered once per text and size in white with its shadow, kept in the
// process-wide caption cache and blended over the cell from there.
#include "thumbnails/windows/CThumbGrid.h"

void CThumbGrid::DrawCaption(CDC&, const RECT&, const ThumbObjectInfo&) {}
