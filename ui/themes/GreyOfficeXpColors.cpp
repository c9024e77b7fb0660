#include "ui/themes/GreyOfficeXpColors.h"

#include "platform/mfc/looks/ColourConversion.h"

#include <algorithm>

namespace {

int ChannelSum(COLORREF colour)
{
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
}

COLORREF Grey(int value)
{
    const auto v = static_cast<BYTE>(std::clamp(value, 0, 255));
    return RGB(v, v, v);
}

// Each channel times `percent` / 100, truncated and clamped: these greys are worked out without
// the rounding the drawing manager's form applies.
COLORREF Percent(COLORREF colour, int percent)
{
    const auto scale = [percent](int channel) { return static_cast<BYTE>(std::min(channel * percent / 100, 255)); };
    return RGB(scale(GetRValue(colour)), scale(GetGValue(colour)), scale(GetBValue(colour)));
}

// The bar face lightened for the tab background: a colour of little saturation moves halfway to
// white and gains a tenth of saturation (a grey stays grey); a saturated one is lifted into the
// upper half of the lightness and made twice as saturated.
COLORREF TabBackground(COLORREF face)
{
    constexpr int full = platform::kHlsMaximum;
    platform::HlsColour hls = platform::RgbToHls(face);
    if (hls.saturation * 10 < full) {
        hls.luminosity += (full - hls.luminosity) / 2;
        if (hls.saturation != 0)
            hls.saturation += full / 10;
    } else {
        hls.luminosity = hls.luminosity / 2 + full / 2;
        hls.saturation *= 2;
    }
    hls.luminosity = std::min(hls.luminosity, full);
    hls.saturation = std::min(hls.saturation, full);
    return platform::HlsToRgb(hls);
}

}

GreyOfficeXpColors MakeGreyOfficeXpColors(COLORREF window, COLORREF face, COLORREF highlight, COLORREF barShadow)
{
    GreyOfficeXpColors colours;
    colours.menuLight = Grey((219 * ChannelSum(window) + 36 * ChannelSum(face)) / 765);
    colours.barBackground = Grey((40 * ChannelSum(window) + 215 * ChannelSum(face)) / 765);
    colours.menuRarelyUsed = Percent(colours.barBackground, 94);
    colours.inactiveTabText = Percent(face, 55);

    const COLORREF mixed = Grey((178 * ChannelSum(colours.menuLight) + 77 * ChannelSum(highlight)) / 765);
    if (platform::RgbToHls(highlight).luminosity * 2 > platform::kHlsMaximum) {
        colours.highlight = Percent(mixed, 61);
        colours.highlightDown = Percent(mixed, 78);
        colours.menuItemBorder = Percent(highlight, 54);
    } else {
        colours.highlight = Percent(mixed, 72);
        colours.highlightDown = Percent(colours.highlight, 57);
        colours.menuItemBorder = highlight;
    }
    const auto checked = [](int h, int light) { return static_cast<BYTE>((h + 5 * light) / 6); };
    colours.highlightChecked = RGB(checked(GetRValue(highlight), GetRValue(colours.menuLight)),
                                   checked(GetGValue(highlight), GetGValue(colours.menuLight)),
                                   checked(GetBValue(highlight), GetBValue(colours.menuLight)));
    colours.separator = Percent(face, 86);
    colours.paneBorder = barShadow;
    colours.menuBorder = Percent(face, 55);
    colours.floatToolBarBorder = Percent(barShadow, 85);
    colours.office2003Separator = Percent(barShadow, 110);
    colours.tabBack = TabBackground(face);
    return colours;
}
