#pragma once
// A star that marks an image view whose image is referenced by a key object selection.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

namespace views {

class CKeyObjectSelectionDrawer : public CTextDrawer, public CMouseDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::KeyObjectSelectionDrawer); }
    std::wstring GetTypeName() const override { return L"KeyObjectSelectionDrawer"; }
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
