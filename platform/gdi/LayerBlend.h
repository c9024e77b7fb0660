#pragma once
// Composing a layered window's picture onto what lies below it, as both display hosts do.
#include "platform/base/Types.h"

namespace platform {

enum class LayerMode {
    ConstantAlpha,   // every pixel at `alpha`
    PerPixelAlpha,   // the layer holds premultiplied alpha, scaled by `alpha`
    ColorKey,        // pixels of `key` are left out, the others copied
};

struct LayerBlending {
    LayerMode mode = LayerMode::ConstantAlpha;
    BYTE alpha = 255;
    COLORREF key = 0;
};

// Blends the 32-bit `layer` onto the 32-bit `target` with its top-left corner at `position`,
// within `clip` (target pixels; null: everywhere). False (ERROR_INVALID_PARAMETER) for bitmaps
// that are not both 32 bits a pixel, ERROR_INVALID_HANDLE for bad handles.
bool BlendLayer(HBITMAP target, HBITMAP layer, POINT position, HRGN clip, const LayerBlending& blending);

}
