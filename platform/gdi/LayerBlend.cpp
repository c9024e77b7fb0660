/*
 * Blends one 32-bit bitmap onto another in one of three ways. BlendLayer cuts the layer's
 * rectangle down to the target and the clip, loads both surfaces over what remains, runs the loop
 * for the chosen mode and stores the target. Region and loops work in target coordinates, and the
 * layer's are derived by subtracting the position.
 */
#include "platform/gdi/LayerBlend.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PixelBlock.h"
#include "platform/gdi/Region.h"

namespace platform {
namespace {

// Weighs the four bytes alike, the top one included. Alpha 0 returns `dest` and 255 returns
// `source` exactly; white over black at 128 gives (32640 + 127) / 255 = 128.
inline std::uint32_t Mix(std::uint32_t source, std::uint32_t dest, std::uint32_t alpha)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t d = (dest >> shift) & 0xFF;
        result |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

// The source colours already contain their alpha, so they are scaled by `alpha` only, and the
// destination by what the scaled source alpha leaves. With source channel and alpha both 128,
// `alpha` 255 and destination 200, the result is 128 + 100 = 228.
inline std::uint32_t Over(std::uint32_t source, std::uint32_t dest, std::uint32_t alpha)
{
    const std::uint32_t sourceAlpha = ((source >> 24) * alpha + 127) / 255;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (((source >> shift) & 0xFF) * alpha + 127) / 255;
        const std::uint32_t d = (dest >> shift) & 0xFF;
        // The cap is needed when a colour exceeds its own alpha: 255 with alpha 0 over 200 would
        // make 455 and carry into the next channel.
        result |= std::min<std::uint32_t>(s + (d * (255 - sourceAlpha) + 127) / 255, 255) << shift;
    }
    return result;
}

template <LayerMode Mode>
void BlendArea(Bitmap& target, Bitmap& layer, POINT position, const cairo_region_t* area, const RECT& bounds,
               std::uint32_t alpha, std::uint32_t key)
{
    ForEachRectangle(area, bounds, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* __restrict out = SurfaceRow(target.SurfacePixels(), target.SurfaceStride(), y);
            // Shifting the pointer lets one x index both rows: with the layer at (10, 5), target
            // pixel (12, 7) reads layer pixel (2, 2). __restrict promises that the rows do not
            // overlap.
            const std::uint32_t* __restrict in =
                SurfaceRow(layer.SurfacePixels(), layer.SurfaceStride(), y - position.y) - position.x;
            for (int x = part.left; x < part.right; ++x) {
                if constexpr (Mode == LayerMode::ConstantAlpha)
                    out[x] = Mix(in[x], out[x], alpha);
                else if constexpr (Mode == LayerMode::PerPixelAlpha)
                    out[x] = Over(in[x], out[x], alpha);
                else if ((in[x] & 0x00FFFFFFu) != key)
                    out[x] = in[x];
            }
        }
    });
}

}

bool BlendLayer(HBITMAP targetHandle, HBITMAP layerHandle, POINT position, HRGN clip, const LayerBlending& blending)
{
    const auto target = LookUpGdiObjectOf<Bitmap>(targetHandle);
    const auto layer = target ? LookUpGdiObjectOf<Bitmap>(layerHandle) : nullptr;
    if (!layer)
        return false;
    std::shared_ptr<Region> clipRegion;
    if (clip != nullptr && !(clipRegion = LookUpGdiObjectOf<Region>(clip)))
        return false;
    if (target->BitsPerPixel() != 32 || layer->BitsPerPixel() != 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The position may be negative. A 100 by 100 layer at (-20, 10) on an 80 by 60 target leaves x
    // 0 to 80 and y 10 to 60, which is x 20 to 100 and y 0 to 50 of the layer.
    const cairo_rectangle_int_t placed{position.x, position.y, layer->Width(), layer->Height()};
    UniqueRegion area(cairo_region_create_rectangle(&placed));
    const cairo_rectangle_int_t whole{0, 0, target->Width(), target->Height()};
    cairo_region_intersect_rectangle(area.get(), &whole);
    if (clipRegion)
        cairo_region_intersect(area.get(), clipRegion->Copy().get());
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(area.get(), &extents);
    const RECT bounds{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    target->Load(bounds);
    layer->Load(RECT{bounds.left - position.x, bounds.top - position.y, bounds.right - position.x, bounds.bottom - position.y});
    // COLORREF has red in its low byte and the surface has blue there, so pure red 0x0000FF
    // becomes 0xFF0000.
    const std::uint32_t key = (std::uint32_t{GetRValue(blending.key)} << 16) | (std::uint32_t{GetGValue(blending.key)} << 8) |
                              GetBValue(blending.key);
    // The mode is chosen once; each runs a loop of its own.
    switch (blending.mode) {
    case LayerMode::ConstantAlpha:
        BlendArea<LayerMode::ConstantAlpha>(*target, *layer, position, area.get(), bounds, blending.alpha, key);
        break;
    case LayerMode::PerPixelAlpha:
        BlendArea<LayerMode::PerPixelAlpha>(*target, *layer, position, area.get(), bounds, blending.alpha, key);
        break;
    case LayerMode::ColorKey:
        BlendArea<LayerMode::ColorKey>(*target, *layer, position, area.get(), bounds, blending.alpha, key);
        break;
    }
    // The loops changed only the surface; this writes the result back to the bitmap.
    target->Store(bounds);
    return true;
}

}
