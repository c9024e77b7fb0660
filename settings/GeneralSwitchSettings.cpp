#include "settings/GeneralSwitchSettings.h"

#include "settings/FrameKeys.h"
#include "settings/Profile.h"

#include <cwchar>

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/GeneralSwitchSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

// Any negative value is unread; kept for the whole run.
CachedValue<double> g_guiScale{-1.0, CacheLifetime::Process};

}

double GetGUIScale(ScaleFloor floor)
{
    double scale = g_guiScale.Load();
    if (scale < 0.0) {
        scale = ReadGUIScale();
        g_guiScale.Store(scale);
    }
    return floor == ScaleFloor::AtLeastOne && scale < 1.0 ? 1.0 : scale;
}

void SetGUIScale(double scale)
{
    wchar_t text[512];
    std::swprintf(text, 512, L"%.3f", scale);
    Profile::WriteRegistryString(L"Settings", L"GUIScale", text);
}

}
