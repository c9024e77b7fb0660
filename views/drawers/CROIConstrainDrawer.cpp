#include "views/drawers/CROIConstrainDrawer.h"

namespace views {

void CROIConstrainDrawer::Draw(CDC*) {}

}
