#pragma once
// How a graphic annotation object fills its interior: a solid colour or a 32 x 32 stipple of
// two colours.
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusFlat.h"

#include <cstdint>
#include <memory>

class CBaseView;

namespace presentation {

class GraphicFillStyle {
public:
    static constexpr int kSolid = 0;
    static constexpr int kStippled = 1;
    static constexpr int kStippleSide = 32;

    COLORREF patternOnColour = 0xFFFFFF;
    COLORREF patternOffColour = 0;
    double patternOnOpacity = 0.0;  // 0 to 255
    double patternOffOpacity = 0.0;
    int fillMode = kSolid;
    // 32 x 32 ARGB values, row by row; null without a pattern.
    std::unique_ptr<std::uint32_t[]> stipple;

    // The brush for the view (the caller deletes it); null when nothing is to be filled.
    GpBrush* CreateBrush(CBaseView& view) const;
    // Only a pattern of exactly 128 bytes (32 rows of 4 bytes, most significant bit first) makes
    // the stipple; any other length leaves the style without one.
    void SetPattern(const std::uint8_t* bytes, std::size_t length);
};

}
