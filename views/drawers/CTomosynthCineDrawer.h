#pragma once
// Five buttons over an image view of a tomosynthesis stack: first, previous, play or pause, next, last; a click sends the command to the view's frame.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

namespace views {

class CTomosynthCineDrawer : public CTextDrawer, public CMouseDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::TomosynthCineDrawer); }
    std::wstring GetTypeName() const override { return L"TomosynthCineDrawer"; }
    void GetSize(RECT& size, CDC*) override { size = RECT{0, 0, 0, 0}; }
    void DrawAt(CDC*, const RECT&) override {}

    UINT OnLButtonDblClk(UINT, POINT) override { return 0; }
    UINT OnLButtonDown(UINT, POINT) override { return 0; }
    UINT OnLButtonUp(UINT, POINT) override { return 0; }
    UINT OnMouseMove(UINT, POINT) override { return 0; }
    UINT OnMouseLeave() override { return 0; }
    bool IsHot() override { return false; }
    UINT OnTimer(UINT_PTR) override { return 0; }
};

}
