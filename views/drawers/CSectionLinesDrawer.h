#pragma once
// The place in a view's drawer list where the application's section-line tracker paints the lines
// of the sections in an image, section or curved-reformation view. The tracker owns the lines,
// their highlight and their dragging; this drawer only hands it the DC.
#include "views/drawers/CDrawer.h"

#include <cstdint>

namespace views {

class CSectionLinesDrawer : public CDrawer {
public:
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"SectionLinesDrawer"; }
    DrawerClass GetDrawerClass() const override { return DrawerClass::SectionLines; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::SectionLines; }
};

}
