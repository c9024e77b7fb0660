#pragma once
// The drawers the image and section views install, made by kind. Their CreateDrawer makes them
// here; each drawer answers its kind itself.
#include "views/drawers/CDrawer.h"

#include <memory>

class CBaseView;

namespace views {

// A new drawer of that kind for the view, not yet attached; null for a kind that has no drawer.
std::unique_ptr<CDrawer> MakeDrawerOfKind(DrawerKind kind, CBaseView& view);
}
