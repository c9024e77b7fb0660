#include "presentation/annotations/GraphicTextStyle.h"

#include "measurements/objects/CMeasurementText.h"
#include "presentation/annotations/GraphicLineStyle.h"
#include "settings/ViewKindSettings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace presentation {

namespace {

// The text measurements' font setting is the one graphic texts start from.
constexpr int kTextFontSetting = 5;
}

void GraphicTextStyle::SetDefaults()
{
    textColour = 0x00FF00;
    fontNameType = L"Arial";
    cssFontName.clear();
    fontHeight = 0;
    horizontalAlignment = 0;
    verticalAlignment = kAlignTop;
    // Texts know the same shadow styles as lines.
    shadowStyle = GraphicLineStyle::kShadowOff;
    shadowOffsetX = 0.0;
    shadowOffsetY = 0.0;
    shadowOpacity = 0.0;
    underlined = false;
    bold = false;
    italic = false;
    // The text-font setting by number (Settings::GetFontSetting) is Settings::GetMeasurementFont:
    // the "LogFont" value of that measurement kind, read under the settings lock.
    LOGFONTW font{};
    if (Settings::GetMeasurementFont(kTextFontSetting, font, nullptr)) {
        fontHeight = font.lfHeight;
        fontName = L"Microsoft Sans Serif";
    }
}

int GraphicTextStyle::GetFontHeight(CBaseView& view) const
{
    LOGFONTW font{};
    // The size comes from outside files: the magnitude of the most negative one is no int.
    font.lfHeight = static_cast<LONG>(std::min<long long>(std::llabs(fontHeight), std::numeric_limits<int>::max()));
    int height = 0;
    if (!ComputeMeasurementTextHeight(&view, nullptr, font, height))
        return 0;
    return height;
}

}
