#pragma once
// The outlines in which the structures (regions of interest) of the view's series cut the view's
// plane, and, when the setting asks for it, those of the series registered with it.
#include "views/drawers/CDrawer.h"

namespace views {

class CStructureDrawer : public CDrawer {
public:
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"StructureDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::Structure; }
};

}
