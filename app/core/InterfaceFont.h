#pragma once
// The interface font: the program's interface face is used when the system has it, else when
// the program's own copies of its fonts can be installed for this process; otherwise the class
// library's default face stays.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The face the interface is laid out for.
inline constexpr char16_t kInterfaceFace[] = u"Segoe UI";

// One font file the program carries: zlib-compressed, with its size before compression.
struct EmbeddedFont {
    std::uint32_t uncompressedSize = 0;
    std::span<const std::uint8_t> compressed;
};

// Inflates the font and installs it for this process only; whether a font was installed. The
// fonts' owner registers the operation; without it nothing is installed.
using EmbeddedFontInstaller = bool (*)(const EmbeddedFont& font);
void RegisterEmbeddedFontInstaller(EmbeddedFontInstaller installer);
bool InstallEmbeddedFont(const EmbeddedFont& font);

// The font files the program carries for its interface face (none are shipped).
std::span<const EmbeddedFont> GetEmbeddedInterfaceFonts();

// The installed font families' names.
std::vector<std::u16string> GetInstalledFontFamilies();

// The interface face to set, or empty to keep the default: empty when a family of that name is
// installed (compared without regard to case); else the face once all four carried fonts
// installed through `install`.
std::u16string ChooseInterfaceFace(const std::vector<std::u16string>& installedFamilies,
                                   std::span<const EmbeddedFont> fonts, EmbeddedFontInstaller install);

// The start-up step: chooses the face from the system's families and the carried fonts, and
// hands it to the class library, which rebuilds its fonts.
void SetUpInterfaceFont();
