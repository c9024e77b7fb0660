#include "views/drawers/CGraphicAnnotationsDrawer.h"

namespace views {

void CGraphicAnnotationsDrawer::Draw(CDC*) {}

}
