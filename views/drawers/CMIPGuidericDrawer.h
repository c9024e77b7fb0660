#pragma once
// A small human figure seen from the direction of the current frame of a view whose frames carry
// their own plane geometry, rendered with OpenGL off screen and blended over the view.
#include "views/drawers/CInformationDrawer.h"

namespace views {

class CMIPGuidericDrawer : public CInformationDrawer {
public:
    // Made for template items of type 6 but reports type 3 ("Guideric").
    int GetType() const override { return static_cast<int>(InformationType::Guideric); }
    std::wstring GetTypeName() const override { return L"MIPGuidericDrawer"; }
    void GetSize(RECT& size, CDC*) override { size = RECT{0, 0, 0, 0}; }
};

}
