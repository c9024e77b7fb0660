#pragma once
// A vertical track with a knob at the side of an image view: where the shown image lies in its stack, with the position and the slice location beside the knob. Dragging the knob moves through the stack.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

namespace views {

class CMammoStackSliderDrawer : public CTextDrawer, public CMouseDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::MammoStackSlider); }
    std::wstring GetTypeName() const override { return L"MammoStackSliderDrawer"; }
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
