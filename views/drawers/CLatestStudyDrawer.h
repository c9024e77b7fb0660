#pragma once
// A clock that marks a view whose series belongs to the latest of the open studies.
#include "views/drawers/CTextDrawer.h"

namespace views {

class CLatestStudyDrawer : public CTextDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::LatestStudyDrawer); }
    std::wstring GetTypeName() const override { return L"LatestStudyDrawer"; }
    void GetSize(RECT& size, CDC*) override { size = RECT{0, 0, 0, 0}; }
    void DrawAt(CDC*, const RECT&) override {}
};

}
