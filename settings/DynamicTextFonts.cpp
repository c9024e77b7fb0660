#include "settings/DynamicTextFonts.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace Settings {
namespace {

const wchar_t kFontSection[] = L"Dynamic Text\\Font";
const wchar_t kFontEntry[] = L"LogFont";

// Touched only under the settings lock; unread while its height is 0.
LOGFONTW& TheFontCache()
{
    static LOGFONTW font{};
    return font;
}

const CacheResetStep g_forgetFont{[] { TheFontCache() = LOGFONTW{}; }};

// Read under the settings lock: a colour is one word, but the getter keeps to the lock the font
// takes.
CachedValue<Colour> g_fontColour{0xFFFFFFFFu};

}

bool GetDynamicTextFont(LOGFONTW* font)
{
    if (!font)
        return false;
    std::lock_guard lock(GetSettingsLock());
    LOGFONTW& cached = TheFontCache();
    if (cached.lfHeight == 0) {
        LOGFONTW read = MakeArialFont(-11);
        read.lfOutPrecision = 3;
        read.lfClipPrecision = 2;
        read.lfQuality = 1;
        std::vector<BYTE> data;
        if (Profile::ReadBinary(kFontSection, kFontEntry, data) && data.size() == sizeof(LOGFONTW))
            std::memcpy(&read, data.data(), sizeof(LOGFONTW));
        cached = read;
    }
    *font = cached;
    return true;
}

bool SetDynamicTextFont(const LOGFONTW& font)
{
    std::lock_guard lock(GetSettingsLock());
    TheFontCache() = font;
    return Profile::WriteBinary(kFontSection, kFontEntry, reinterpret_cast<const BYTE*>(&font), sizeof(LOGFONTW));
}

void SetDynamicTextFont(const LOGFONTW* font)
{
    if (font != nullptr)
        SetDynamicTextFont(*font);
}

bool GetDynamicTextFontColor(Colour& colour)
{
    std::lock_guard lock(GetSettingsLock());
    if (g_fontColour.IsUnread())
        g_fontColour.Store(ReadColor(kFontSection, L"Color", 0xFFFFFF));
    colour = g_fontColour.Load();
    return true;
}

void SetDynamicTextFontColor(Colour colour)
{
    std::lock_guard lock(GetSettingsLock());
    g_fontColour.Store(colour);
    WriteColor(kFontSection, L"Color", colour);
}

}
