#pragma once
// The Blue interface theme: the blue scheme (style 0) with flat captions. When the flat-blue
// set is found, its toolbars and customise button are tinted from the caption colour; while
// flat windows are on, the caption's title and button colours follow the menu bar.
#include "ui/themes/CVisualManagerFlat.h"

class CVisualManagerBlue : public CVisualManagerFlat {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CVisualManagerBlue() = default;
    ~CVisualManagerBlue() override;

    // Selects the theme's scheme for the calling thread from the current resource module, which
    // becomes the style's module (not owned). False, the selection left as it was, when the
    // module lacks the scheme.
    static bool SelectStyle();

    void UpdateFlatColors() override;
};
