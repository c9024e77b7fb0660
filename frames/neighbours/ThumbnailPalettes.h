#pragma once
// What the frames use of the thumbnail palettes (the study blocks a thumbnails bar shows): the
// display values the main frame hands on to every palette. The subsystem registers its services
// at start-up; until then a palette is the bars' stand-in window and takes nothing.
#include "platform/base/Types.h"

#include <memory>

class CThumbnailPaletteWnd;

class ThumbnailPaletteServices {
public:
    virtual ~ThumbnailPaletteServices() = default;

    // Applies the display value to each study block, lays the palette out again from its first
    // block and repaints it.
    virtual void ApplyDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) = 0;
    // Lays the palette out again from block `block` on and repaints it at once.
    virtual void InvalidateFrom(CThumbnailPaletteWnd& palette, int block) = 0;
    // The blocks' second display value.
    virtual void ApplySecondDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class ThumbnailPaletteStandIn : public ThumbnailPaletteServices {
public:
    void ApplyDisplayValue(CThumbnailPaletteWnd&, UINT_PTR) override {}
    void InvalidateFrom(CThumbnailPaletteWnd&, int) override {}
    void ApplySecondDisplayValue(CThumbnailPaletteWnd&, UINT_PTR) override {}
};

// Null returns to the stand-in.
void SetThumbnailPaletteServices(std::unique_ptr<ThumbnailPaletteServices> services);
[[nodiscard]] ThumbnailPaletteServices& GetThumbnailPaletteServices();
