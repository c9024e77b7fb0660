#pragma once
// The picture every side of a flat window's drop shadow is cut from: a blurred black square in
// a 32-bit bitmap of 4s x 4s pixels whose premultiplied alpha is the shadow. Made once per owner.
#include "platform/base/Types.h"
#include "platform/mfc/core/CBitmap.h"

#include <cstdint>
#include <vector>

class CFlatWindowShadowMask : public CBitmap {
public:
    // `shadowSize` is s; the low byte of `opacity` is the alpha just outside the square.
    CFlatWindowShadowMask(int shadowSize, int opacity);

    int GetShadowSize() const { return m_shadowSize; }
    // The mask's width and height, 4s.
    int GetExtent() const { return 4 * m_shadowSize; }
    // 0 outside the mask.
    BYTE GetAlpha(int x, int y) const;

    // The alpha of every pixel of the mask for `shadowSize` and `opacity` (its low byte), row by
    // row: the square from s to 3s blurred by four box blurs standing for a Gaussian of
    // (s - 1) / 2, scaled so that the point just left of the square at mid height gets the
    // opacity, and never above it.
    static std::vector<BYTE> ComputeAlpha(int shadowSize, int opacity);

private:
    int m_shadowSize;
    std::vector<BYTE> m_alpha;
};

// The shadow size s for the interface scale: int(S x 9).
int GetFlatShadowSize();

// A new 32-bit top-down DIB section of width x height, transparent black, its pixels at
// *pixels (0xAARRGGBB, premultiplied); null when it cannot be made.
[[nodiscard]] HBITMAP CreateShadowSection(int width, int height, std::uint32_t** pixels);
