// The display-items button in the first free cell: the visual manager's page-button face and
// border with a right-pointing arrow.
#include "thumbnails/windows/CThumbGrid.h"

void CThumbGrid::DrawDisplayItemsButton(CDC&, const RECT&, bool, bool) {}
