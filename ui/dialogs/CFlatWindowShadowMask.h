#pragma once
// The picture every side of a flat window's drop shadow is cut from: a blurred black square in
// a 32-bit bitmap of 4s x 4s pixels whose premultiplied alpha is the shadow. Made once per owner.
#include "platform/base/Types.h"
#include "platform/mfc/core/CBitmap.h"

#include <vector>

class CFlatWindowShadowMask : public CBitmap {
public:
    // `shadowSize` is s; the low byte of `opacity` is the alpha just outside the square.
    CFlatWindowShadowMask(int shadowSize, int opacity);

    [[nodiscard]] int GetShadowSize() const { return m_shadowSize; }
    // The mask's width and height, 4s.
    [[nodiscard]] int GetExtent() const { return 4 * m_shadowSize; }
    [[nodiscard]] BYTE GetAlpha(int x, int y) const;

    // The alpha of every pixel of the mask for `shadowSize` and `opacity`, row by row.
    [[nodiscard]] static std::vector<BYTE> ComputeAlpha(int shadowSize, int opacity);

private:
    int m_shadowSize;
    std::vector<BYTE> m_alpha;
};

// The shadow size s for the interface scale: int(S x 9).
[[nodiscard]] int GetFlatShadowSize();
