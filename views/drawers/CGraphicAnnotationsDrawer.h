#pragma once
// The graphic annotations that presentation states attach to the image an image view shows.
#include "views/drawers/CDrawer.h"

namespace views {

class CGraphicAnnotationsDrawer : public CDrawer {
public:
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"GraphicAnnotationsDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::GraphicAnnotations; }
};

}
