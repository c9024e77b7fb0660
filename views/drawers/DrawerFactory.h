#pragma once
// The drawers an image view installs, made by kind. CImageView::CreateDrawer makes its drawers
// here; each drawer answers its kind itself.
#include "views/drawers/CDrawer.h"

#include <memory>

class CBaseView;

namespace views {

// A new drawer of that kind for the view, not yet attached; null for a kind that has no drawer.
std::unique_ptr<CDrawer> MakeDrawerOfKind(DrawerKind kind, CBaseView& view);
}
