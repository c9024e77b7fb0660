#pragma once
// The slab control of a view's corner texts: the slab thickness of the view's segment with minus
// and plus buttons, and while a slab is shown its mode with a drop-down of the modes.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

namespace views {

class CSlabsDrawer : public CTextDrawer, public CMouseDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::SlabsDrawer); }
    std::wstring GetTypeName() const override { return L"SlabsDrawer"; }

    UINT OnLButtonDblClk(UINT, POINT) override { return 0; }
    UINT OnLButtonDown(UINT, POINT) override { return 0; }
    UINT OnLButtonUp(UINT, POINT) override { return 0; }
    UINT OnMouseMove(UINT, POINT) override { return 0; }
    UINT OnMouseLeave() override { return 0; }
    bool IsHot() override { return false; }
    UINT OnTimer(UINT_PTR) override { return 0; }
};

}
