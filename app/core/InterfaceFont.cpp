/*
 * Decides at start-up whether the class library is given another interface face.
 * SetUpInterfaceFont lists the system's families, ChooseInterfaceFace weighs them against the
 * carried fonts, and only a non-empty answer reaches the library's global data.
 */
#include "app/core/InterfaceFont.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/mfc/core/CGlobalData.h"

#include <algorithm>
#include <atomic>
#include <cwctype>

namespace {

std::atomic<EmbeddedFontInstaller> g_fontInstaller{nullptr};

// The lengths must match too, so "SEGOE UI" is the same family as "Segoe UI" but "Segoe UI Light"
// is not.
bool SameFamilyName(std::u16string_view a, std::u16string_view b)
{
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) {
        return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
    });
}

// Called by EnumFontFamiliesExW for each entry, with the address of the caller's vector in data.
// Returning 1 keeps the enumeration going; 0 would end it.
int CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    auto& families = *reinterpret_cast<std::vector<std::u16string>*>(data);
    families.emplace_back(font->lfFaceName);
    return 1;
}

}

void RegisterEmbeddedFontInstaller(EmbeddedFontInstaller installer)
{
    g_fontInstaller.store(installer);
}

bool InstallEmbeddedFont(const EmbeddedFont& font)
{
    const EmbeddedFontInstaller installer = g_fontInstaller.load();
    return installer != nullptr && installer(font);
}

std::span<const EmbeddedFont> GetEmbeddedInterfaceFonts()
{
    return {};
}

std::vector<std::u16string> GetInstalledFontFamilies()
{
    std::vector<std::u16string> families;
    HDC dc = CreateCompatibleDC(nullptr);
    // An empty list reads as "not installed" in ChooseInterfaceFace.
    if (dc == nullptr)
        return families;
    // The empty face name with DEFAULT_CHARSET asks for every family in every character set, so a
    // name can appear more than once; a search for one name does not mind.
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &all, &CollectFamily, reinterpret_cast<LPARAM>(&families), 0);
    DeleteDC(dc);
    return families;
}

std::u16string ChooseInterfaceFace(const std::vector<std::u16string>& installedFamilies,
                                   std::span<const EmbeddedFont> fonts, EmbeddedFontInstaller install)
{
    const bool installed = std::ranges::any_of(installedFamilies, [](const std::u16string& family) {
        return SameFamilyName(family, kInterfaceFace);
    });
    if (installed)
        return {};
    // The face needs its four styles; fewer carried fonts cannot make it complete.
    constexpr std::size_t kStyles = 4;
    std::size_t done = 0;
    // Goes on after a failure, and nothing here removes the fonts that went in: with three of four
    // installed they stay, yet the answer is empty.
    for (const EmbeddedFont& font : fonts)
        done += install != nullptr && install(font) ? 1 : 0;
    return fonts.size() == kStyles && done == kStyles ? std::u16string(kInterfaceFace) : std::u16string();
}

void SetUpInterfaceFont()
{
    // Listing the families walks every font the system has; without carried fonts to install no
    // face can be chosen from it, so start-up skips it.
    const std::span<const EmbeddedFont> fonts = GetEmbeddedInterfaceFonts();
    if (fonts.empty())
        return;
    const std::u16string face = ChooseInterfaceFace(GetInstalledFontFamilies(), fonts, &InstallEmbeddedFont);
    if (!face.empty())
        GetGlobalData().SetInterfaceFace(face);
}
