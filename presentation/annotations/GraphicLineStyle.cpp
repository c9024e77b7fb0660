#include "presentation/annotations/GraphicLineStyle.h"

namespace presentation {

AnnotationViewKind GetAnnotationViewKind(CBaseView&)
{
    return AnnotationViewKind::Screen;
}

COLORREF GraphicLineStyle::GetPatternOnColour(CBaseView&) const
{
    return patternOnColours[0].colour;
}

COLORREF GraphicLineStyle::GetPatternOffColour(CBaseView&) const
{
    return patternOffColours[0].colour;
}

double GraphicLineStyle::GetThickness(CBaseView&, int) const
{
    return 1.0;
}

OptionalStyleValue<int> GraphicLineStyle::GetShadowStyle(CBaseView&) const
{
    return shadowStyle;
}

OptionalStyleValue<COLORREF> GraphicLineStyle::GetShadowColour(CBaseView&) const
{
    return shadowColour;
}

OptionalStyleValue<double> GraphicLineStyle::GetShadowOffsetX(CBaseView&) const
{
    return shadowOffsetX;
}

OptionalStyleValue<double> GraphicLineStyle::GetShadowOffsetY(CBaseView&) const
{
    return shadowOffsetY;
}

std::vector<float> GraphicLineStyle::GetOnDashArray(double) const
{
    return {};
}

std::vector<float> GraphicLineStyle::GetOffDashArray(double) const
{
    return {};
}

void GraphicLineStyle::SetLinePattern(std::uint32_t) {}

void GraphicLineStyle::SetDefaults() {}

}
