#pragma once
// How a graphic annotation object draws its outline: colours for screen views, grey print cells
// and mammography views, opacities, thickness, the dash pattern split into the dashes of the
// pattern's 1 bits and of its 0 bits, and the shadow.
#include "platform/base/Types.h"

#include <cstdint>
#include <vector>

class CBaseView;

namespace presentation {

// A colour (0x00BBGGRR) with the flag that makes the view use its overlay colour setting instead.
struct AnnotationColour {
    COLORREF colour = 0;
    bool useSetting = false;
};

// One value that the reader may or may not have found.
template <class T>
struct OptionalStyleValue {
    bool present = false;
    T value{};
};

// The colour choice of a view: a screen view, a print composer cell that prints in grey, a view
// of a mammography frame.
enum class AnnotationViewKind { Screen, GreyPrintCell, Mammography };
AnnotationViewKind GetAnnotationViewKind(CBaseView& view);

class GraphicLineStyle {
public:
    static constexpr int kSolid = 0;
    static constexpr int kDashed = 1;
    static constexpr int kShadowNormal = 0;
    static constexpr int kShadowOutlined = 1;
    static constexpr int kShadowOff = 2;

    // By AnnotationViewKind: screen, grey print cell, mammography.
    AnnotationColour patternOnColours[3];
    AnnotationColour patternOffColours[3];
    double patternOnOpacity = 255.0;  // 0 to 255
    double patternOffOpacity = 255.0; // 0: gaps not drawn
    double thickness = -1.0;          // in the object's units; -1: the view's default
    int dashingStyle = kSolid;
    std::vector<double> onDashArray;
    std::vector<double> offDashArray;
    OptionalStyleValue<int> shadowStyle;
    OptionalStyleValue<double> shadowOffsetX;
    OptionalStyleValue<double> shadowOffsetY;
    OptionalStyleValue<COLORREF> shadowColour;
    double shadowOpacity = 255.0;

    COLORREF GetPatternOnColour(CBaseView& view) const;
    COLORREF GetPatternOffColour(CBaseView& view) const;
    // In client pixels for the view; `units` are the object's.
    double GetThickness(CBaseView& view, int units) const;
    OptionalStyleValue<int> GetShadowStyle(CBaseView& view) const;
    OptionalStyleValue<COLORREF> GetShadowColour(CBaseView& view) const;
    OptionalStyleValue<double> GetShadowOffsetX(CBaseView& view) const;
    OptionalStyleValue<double> GetShadowOffsetY(CBaseView& view) const;
    // Each value divided by `widthFactor`; empty when there is no array or the opacity of its
    // colour makes it invisible.
    std::vector<float> GetOnDashArray(double widthFactor) const;
    std::vector<float> GetOffDashArray(double widthFactor) const;
    // The dash arrays of a 32-bit pattern, bit 31 first: the on array paints exactly the 1 bits
    // and the off array exactly the 0 bits of each 32-pixel period; a pattern of one bit value
    // gives no arrays (solid).
    void SetLinePattern(std::uint32_t pattern);
    // The style of CAD report graphics: pattern 0xF0F0F0F0, dashed, opaque dashes, no gaps.
    void SetDefaults();
};

}
