#pragma once
// Lets the ROI segmentation tool draw its constraint rectangle in the view it works on.
#include "views/drawers/CDrawer.h"

namespace views {

// Paints whatever its visible flag says: the constraint belongs to the tool, which shows it
// while it is ready.
class CROIConstrainDrawer : public CDrawer {
public:
    // Image views, section views and the views across a curved reformation's path, with their
    // windows.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"ROIConstrainDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::RoiConstrain; }
};

}
