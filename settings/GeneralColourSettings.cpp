#include "settings/GeneralColourSettings.h"

#include "settings/Profile.h"

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/GeneralColourSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr ColourSetting kAnnotationsFilterColor = ColourValue(L"Settings", L"AnnotationsFilterColor", 0x0080FF);
ColourCache g_annotationsFilterColor = CacheOf(kAnnotationsFilterColor);

}

Colour GetHiKOColor()
{
    Colour value = g_annotationsFilterColor.Load();
    if (value == kUnreadColourMark) {
        // A profile that only holds the older value keeps its colour; the newer one wins once
        // it is written.
        const Colour older = ReadColor(L"Settings", L"HiKOColor", GetDefaultHiKOColor());
        value = ReadColor(kAnnotationsFilterColor.section, kAnnotationsFilterColor.entry, older);
        g_annotationsFilterColor.Store(value);
    }
    return value;
}

Colour GetDefaultHiKOColor()
{
    return kAnnotationsFilterColor.defaultColour;
}

void SetAnnotationsFilterColor(Colour value)
{
    StoreColour(g_annotationsFilterColor, kAnnotationsFilterColor, value);
}

}
