// The display-items button's menu of image modes.
#include "thumbnails/windows/CThumbGrid.h"

void CThumbGrid::ShowDisplayItemsMenu() {}
