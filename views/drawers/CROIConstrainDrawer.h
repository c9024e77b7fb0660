#pragma once
// Lets the ROI segmentation tool draw its constraint rectangle in the view it works on.
#include "views/drawers/CDrawer.h"

namespace views {

class CROIConstrainDrawer : public CDrawer {
public:
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"ROIConstrainDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::RoiConstrain; }
};

}
