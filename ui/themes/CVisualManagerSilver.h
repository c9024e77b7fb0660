#pragma once
// The Silver interface theme: the silver scheme (style 3) with flat captions whose title and
// button colours follow the menu bar while flat windows are on.
#include "ui/themes/CVisualManagerFlat.h"

class CVisualManagerSilver : public CVisualManagerFlat {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CVisualManagerSilver() = default;
    ~CVisualManagerSilver() override;

    // Selects the theme's scheme for the calling thread from the current resource module, which
    // becomes the style's module (not owned). False, the selection left as it was, when the
    // module lacks the scheme.
    static bool SelectStyle();

    void UpdateFlatColors() override;
};
