#include "presentation/annotations/GraphicLineStyle.h"

#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/SectionLineSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/image/DPView.h"

#include <cmath>
#include <cstddef>

namespace presentation {

namespace {

// What stands in for a dash or gap of no length: GDI+ takes only dashes above 0.
constexpr double kTinyDash = 0.001;
constexpr std::uint32_t kPatternBits = 32;

bool IsScreen(CBaseView& view)
{
    return GetAnnotationViewKind(view) == AnnotationViewKind::Screen;
}

COLORREF ChooseColour(const AnnotationColour (&colours)[3], CBaseView& view)
{
    const AnnotationViewKind kind = GetAnnotationViewKind(view);
    const AnnotationColour& chosen = colours[static_cast<std::size_t>(kind)];
    if (!chosen.useSetting)
        return chosen.colour;
    return kind == AnnotationViewKind::Screen ? Settings::GetOverlayColor() : Settings::GetMammoOverlayColor();
}

// A stored offset that is not a number counts as none.
OptionalStyleValue<double> UsableOffset(const OptionalStyleValue<double>& offset)
{
    if (offset.present && std::isfinite(offset.value))
        return offset;
    return {};
}

std::vector<float> DividedArray(const std::vector<double>& array, double widthFactor)
{
    std::vector<float> divided;
    divided.reserve(array.size());
    for (const double length : array)
        divided.push_back(static_cast<float>(length / widthFactor));
    return divided;
}

// The dash array of the pen that paints the runs of `ink` among `runs` (lengths in pattern bits,
// in order; `firstInk` tells whether the first run is of `ink`). A dash array starts with a dash
// and has an even count: a tiny dash goes before a first run the pen skips, and a last run the
// pen paints gives a tiny gap of its length.
std::vector<double> DashArrayOf(const std::vector<double>& runs, bool firstInk)
{
    std::vector<double> array;
    array.reserve(runs.size() + 2);
    if (!firstInk) {
        array.push_back(kTinyDash);
        array.push_back(runs.front() - kTinyDash);
    } else {
        array.push_back(runs.front());
    }
    array.insert(array.end(), runs.begin() + 1, runs.end());
    if (array.size() % 2 != 0) {
        array.back() -= kTinyDash;
        array.push_back(kTinyDash);
    }
    return array;
}

}

AnnotationViewKind GetAnnotationViewKind(CBaseView& view)
{
    if (const auto* cell = dynamic_cast<const DPView*>(&view); cell != nullptr && !cell->GetColorPrint())
        return AnnotationViewKind::GreyPrintCell;
    if (view.IsInMammoFrame())
        return AnnotationViewKind::Mammography;
    return AnnotationViewKind::Screen;
}

COLORREF GraphicLineStyle::GetPatternOnColour(CBaseView& view) const
{
    return ChooseColour(patternOnColours, view);
}

COLORREF GraphicLineStyle::GetPatternOffColour(CBaseView& view) const
{
    return ChooseColour(patternOffColours, view);
}

double GraphicLineStyle::GetThickness(CBaseView& view, int units) const
{
    // A thickness that is not a number is taken as none given.
    if (thickness != -1.0 && std::isfinite(thickness))
        return ConvertAnnotationLength(thickness, view, units);
    if (!IsScreen(view))
        return static_cast<double>(views::GetLineWidthForView(&view));
    return 1.0;
}

OptionalStyleValue<int> GraphicLineStyle::GetShadowStyle(CBaseView& view) const
{
    if (IsScreen(view))
        return shadowStyle;
    // Prints and mammography views always draw a shadow, a halo unless the style says otherwise.
    return {true, shadowStyle.present ? shadowStyle.value : kShadowOutlined};
}

OptionalStyleValue<COLORREF> GraphicLineStyle::GetShadowColour(CBaseView& view) const
{
    if (IsScreen(view))
        return shadowColour;
    return {true, shadowColour.present ? shadowColour.value : COLORREF{0}};
}

OptionalStyleValue<double> GraphicLineStyle::GetShadowOffsetX(CBaseView& view) const
{
    const OptionalStyleValue<double> offset = UsableOffset(shadowOffsetX);
    if (offset.present)
        return offset;
    if (!IsScreen(view) && GetShadowStyle(view).value == kShadowNormal)
        return {true, 1.0};
    return {};
}

OptionalStyleValue<double> GraphicLineStyle::GetShadowOffsetY(CBaseView& view) const
{
    const OptionalStyleValue<double> offset = UsableOffset(shadowOffsetY);
    if (offset.present)
        return offset;
    if (!IsScreen(view) && GetShadowStyle(view).value == kShadowNormal)
        return {true, 1.0};
    return {};
}

std::vector<float> GraphicLineStyle::GetOnDashArray(double widthFactor) const
{
    if (onDashArray.empty() || patternOnOpacity == 0.0)
        return {};
    return DividedArray(onDashArray, widthFactor);
}

std::vector<float> GraphicLineStyle::GetOffDashArray(double widthFactor) const
{
    // A pattern-on opacity of exactly 1 leaves the gap pen solid under the dashes, as the
    // drawing of such styles has always been.
    if (offDashArray.empty() || patternOffOpacity == 0.0 || patternOnOpacity == 1.0)
        return {};
    return DividedArray(offDashArray, widthFactor);
}

void GraphicLineStyle::SetLinePattern(std::uint32_t pattern)
{
    onDashArray.clear();
    offDashArray.clear();
    std::vector<double> runs;
    bool firstOn = (pattern & 0x80000000u) != 0;
    bool current = firstOn;
    double length = 0;
    for (int bit = static_cast<int>(kPatternBits) - 1; bit >= 0; --bit) {
        const bool on = ((pattern >> bit) & 1u) != 0;
        if (on != current) {
            runs.push_back(length);
            current = on;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    // One run only: all bits alike, both pens draw solid.
    if (runs.size() < 2)
        return;
    onDashArray = DashArrayOf(runs, firstOn);
    offDashArray = DashArrayOf(runs, !firstOn);
}

void GraphicLineStyle::SetDefaults()
{
    SetLinePattern(0xF0F0F0F0u);
    dashingStyle = kDashed;
    patternOnOpacity = 255.0;
    patternOffOpacity = 0.0;
}
}
