/*
 * Reads the look of the mammography frame and the font of its view texts from the profile on first
 * use and keeps both until a cache reset. Each getter works under the settings lock and has its
 * own mark for "unread": look 0 or font height 0. The setter of the font updates the cached copy
 * and the store under that same lock.
 */
#include "settings/MammographyDisplaySettings.h"

#include "settings/DisplayServices.h"
#include "settings/DynamicTexts.h"
#include "settings/Profile.h"

#include <cstring>
#include <mutex>

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/MammographyDisplaySettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

// The dark look comes first: it is also the fallback.
constexpr TextCode kMammoLooks[] = {
    {L"Dark", 5}, {L"Office2007Dark", 5},   {L"Blue", 1},     {L"Office2007Blue", 1},  {L"Silver", 2},
    {L"Office2007Silver", 2}, {L"Aqua", 3}, {L"Office2007Aqua", 3}, {L"Obsidian", 4}, {L"Office2007Black", 4},
};
// 0 while unread.
CachedValue<int> g_mammoLook{0};

LOGFONTW DefaultMammographyFont()
{
    LOGFONTW font{};
    font.lfHeight = -11;
    font.lfWeight = 400;
    font.lfCharSet = 1;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    const char16_t face[] = u"Arial";
    // Copies 12 bytes, the five UTF-16 letters and their terminating null; the rest of the name is
    // already zero from the initialisation.
    std::memcpy(font.lfFaceName, face, sizeof face);
    return font;
}

// Guarded by the settings lock: the font is wider than one word, so an unlocked reader could see
// half of another thread's copy. Unread while its height is 0.
LOGFONTW g_mammographyFont{};
const CacheResetStep g_forgetMammographyFont{[] { g_mammographyFont = LOGFONTW{}; }};

}

int GetMammoLook()
{
    std::lock_guard lock(GetSettingsLock());
    int look = g_mammoLook.Load();
    if (look == 0) {
        // "Office2007Blue" gives 1, for example. An unknown text gives 5, as does a look that is
        // not offered, so the cached code is never the unread mark 0.
        look = CodeOfText(Profile::ReadString(L"Settings", L"MammoLook", L"Office2007Dark"), kMammoLooks, 5);
        if (!OffersLook(look))
            look = 5;
        g_mammoLook.Store(look);
    }
    return look;
}

bool GetDynamicTextMammographyFont(LOGFONTW* font)
{
    if (font == nullptr)
        return false;
    std::lock_guard lock(GetSettingsLock());
    if (g_mammographyFont.lfHeight == 0) {
        // Starting from the default means that a missing value or one of another size leaves a
        // complete font.
        LOGFONTW stored = DefaultMammographyFont();
        std::vector<BYTE> data;
        if (Profile::ReadBinary(L"Dynamic Text\\Mammography Font", L"LogFont", data) && data.size() == sizeof(LOGFONTW))
            std::memcpy(&stored, data.data(), sizeof stored);
        g_mammographyFont = stored;
    }
    *font = g_mammographyFont;
    return true;
}

void SetDynamicTextMammographyFont(const LOGFONTW* font)
{
    if (font == nullptr)
        return;
    std::lock_guard lock(GetSettingsLock());
    // A font of height 0 counts as unread, so the next getter call goes back to the stored bytes.
    g_mammographyFont = *font;
    Profile::WriteBinary(L"Dynamic Text\\Mammography Font", L"LogFont", reinterpret_cast<const BYTE*>(font),
                         sizeof(LOGFONTW));
}

}
