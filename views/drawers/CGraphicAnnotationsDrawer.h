#pragma once
// The graphic annotations that presentation states attach to the image an image view shows.
#include "views/drawers/CDrawer.h"

#include <string>

class CImageGraphicAnnotations;

namespace views {

// Shows the annotations while the view kind's overlays show, or whatever that switch says when a
// layer is asked for by name.
class CGraphicAnnotationsDrawer : public CDrawer {
public:
    // Windows of image views (print, export and fusion image views among them).
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"GraphicAnnotationsDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::GraphicAnnotations; }
    void SetGraphicAnnotations(const void* annotations) override;
    void SetLayerFilter(const std::string& layer) override { m_layerFilter = layer; }

private:
    // The set to draw: the one handed in, else that of the image the view shows (null when the
    // view shows none).
    const CImageGraphicAnnotations* AnnotationsToDraw() const;

    // The annotation group drawn alone (UTF-8); empty for all of them.
    std::string m_layerFilter;
    // Not owned: whoever hands a set keeps it alive until it hands the next one.
    const CImageGraphicAnnotations* m_givenAnnotations = nullptr;
};

}
