#pragma once
// The small square in the top-right corner of a section view, filled with the colour that the
// section's kind has in the frames and section lines of the other views.
#include "views/drawers/CDrawer.h"

namespace views {

class CSectionViewTypeRectangleDrawer : public CDrawer {
public:
    // Paints on section views whose section has a kind; the visible flag is not asked.
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"SectionViewTypeRectangleDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::SectionViewTypeRectangle; }
};

}
