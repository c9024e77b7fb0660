#include "views/drawers/CStructureDrawer.h"

namespace views {

void CStructureDrawer::Draw(CDC*) {}

}
