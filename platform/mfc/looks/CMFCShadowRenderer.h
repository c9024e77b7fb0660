#pragma once
// A soft drop shadow for a window that stands above a layered shadow window of the same size,
// offset by the depth: the shadow is that window's picture. Its strength falls off linearly over
// the outer `depth` pixels of each side, from the maximum at the owner's edge to the minimum
// just beyond the picture; corners take the product of the two sides' fall-offs. Inside it is
// at full strength (that part lies under the owner).
//
// Strengths are percentages of opacity of the base colour: 0 leaves what lies below as it is,
// 100 covers it with the base colour.
#include "platform/base/Types.h"
#include "platform/mfc/core/CSize.h"

#include <cstdint>

class CMFCShadowRenderer {
public:
    // The greatest depth taken, in pixels.
    static constexpr int MaxDepth = 128;

    CMFCShadowRenderer() = default;

    // False, leaving the renderer empty, for a depth outside 1 to MaxDepth or strengths outside
    // 0 to 100 or with the minimum above the maximum.
    BOOL Create(int depth, COLORREF baseColor, int minBrightness = 0, int maxBrightness = 100);
    BOOL IsValid() const { return m_depth > 0; }
    int GetDepth() const { return m_depth; }

    // The shadow of `size` as a new 32-bit top-down DIB section with premultiplied alpha, ready
    // for UpdateLayeredWindow; the caller deletes it. Null for an empty renderer or size.
    [[nodiscard]] HBITMAP CreateShadowBitmap(CSize size) const;
    // Writes the shadow into 0xAARRGGBB words with premultiplied alpha, rows `stride` bytes apart.
    void Render(std::uint32_t* pixels, int width, int height, int stride) const;

private:
    int m_depth = 0;
    COLORREF m_baseColor = 0;
    int m_minBrightness = 0;
    int m_maxBrightness = 0;
};
