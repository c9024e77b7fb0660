#pragma once
// The bounding box of a section view's volume in an oblique projection, the section plane's polygon hatched inside it.
#include "views/drawers/CInformationDrawer.h"

namespace views {

class CIntersectedCubeDrawer : public CInformationDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::IntersectionCube); }
    std::wstring GetTypeName() const override { return L"IntersectedCubeDrawer"; }
    void GetSize(RECT& size, CDC*) override { size = RECT{0, 0, 0, 0}; }
};

}
