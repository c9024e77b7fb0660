#pragma once
// The laterality of a mammogram in a heavy font followed by its view label in a bold font on one
// baseline ("R" then "CC", " TOMO" added for tomosynthesis images), in print cells of MG images.
#include "views/drawers/CTextDrawer.h"

namespace views {

class CMammoProjectionDrawer : public CTextDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::MammoProjection); }
    std::wstring GetTypeName() const override { return L"MammoProjectionDrawer"; }
    void GetSize(RECT& size, CDC* /*dc*/) override { size = RECT{0, 0, 0, 0}; }
    void DrawAt(CDC* /*dc*/, const RECT& /*rect*/) override {}
};

}
