#pragma once
// A short horizontal scale bar of 10 mm or 50 mm of the image with its label, under the corner
// texts of mammography views.
#include "views/drawers/CTextDrawer.h"

namespace views {

class CMammoRulerDrawer : public CTextDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::MammoRuler); }
    std::wstring GetTypeName() const override { return L"MammoRulerDrawer"; }
    void SetInRightColumn(bool inRightColumn) override { m_inRightColumn = inRightColumn; }
    void GetSize(RECT& size, CDC* /*dc*/) override { size = RECT{0, 0, 0, 0}; }
    void DrawAt(CDC* /*dc*/, const RECT& /*rect*/) override {}

private:
    bool m_inRightColumn = false;
};

}
