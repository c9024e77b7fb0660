#pragma once
// The margins (grown or shrunk copies) of the structures of the view's series, in a fine dotted pen.
#include "views/drawers/CStructureDrawer.h"

namespace views {

class CMarginDrawer : public CStructureDrawer {
public:
    std::wstring GetTypeName() const override { return L"MarginDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::Margin; }
};

}
