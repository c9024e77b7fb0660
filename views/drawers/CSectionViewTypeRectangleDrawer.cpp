#include "views/drawers/CSectionViewTypeRectangleDrawer.h"

namespace views {

void CSectionViewTypeRectangleDrawer::Draw(CDC*) {}

}
