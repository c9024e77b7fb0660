#pragma once
// A red button with a white cross in views that show something derived from a base series; a click switches the view back to that series.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

namespace views {

class CSwitchBaseSeriesDrawer : public CTextDrawer, public CMouseDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::SwitchBaseSeriesDrawer); }
    std::wstring GetTypeName() const override { return L"SwitchBaseSeriesDrawer"; }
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
