#pragma once
// The drawers an image view installs, made by kind. The views' services answer CreateDrawer and
// GetDrawerKind from here.
#include "views/services/ViewServices.h"

#include <memory>

class CBaseView;

namespace views {

// A new drawer of that kind for the view, not yet attached; null for a kind that has no drawer.
[[nodiscard]] std::unique_ptr<CDrawer> MakeDrawerOfKind(ViewServices::DrawerKind kind, CBaseView& view);
// The kind of a drawer the factory made; Unknown for any other.
[[nodiscard]] ViewServices::DrawerKind KindOfDrawer(const CDrawer& drawer);

}
