/*
 * Tests EnumFontFamiliesExW through one callback, Collect, which copies each reported font into a
 * Listing that travels through the call as its LPARAM. Enumerate builds the description and
 * returns the filled Listing, and the tests then look at faces, styles, weights and character
 * sets. The stopping and refusing cases call the function directly, since Enumerate drops its
 * return value.
 */
#include "platform/gdi/FontFamilies.h"

#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/FaceName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named rather than anonymous: the test sources are compiled together in batches.
namespace familiestest {

struct Listed {
    std::string face;
    std::string style;
    LONG weight;
    BYTE charSet;
    DWORD type;
};

struct Listing {
    std::vector<Listed> entries;
    int stopAfter = 0;   // 0: never stop
};

int Collect(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data)
{
    auto& listing = *reinterpret_cast<Listing*>(data);
    // The LOGFONTW is the first member of the ENUMLOGFONTEXW that the enumeration passes, so the
    // cast reaches the style name behind it.
    const auto& extended = *reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    // FaceNameToUtf8 takes a whole LOGFONTW, so the style name borrows the face field of an empty
    // one. Both fields hold LF_FACESIZE units.
    LOGFONTW style{};
    std::copy_n(extended.elfStyle, LF_FACESIZE, style.lfFaceName);
    listing.entries.push_back(
        {platform::FaceNameToUtf8(*font), platform::FaceNameToUtf8(style), metrics->tmWeight, font->lfCharSet, type});
    // The entry is already stored when the limit is compared: with stopAfter 2 the second call
    // answers 0 and two entries remain.
    return listing.stopAfter != 0 && static_cast<int>(listing.entries.size()) >= listing.stopAfter ? 0 : 1;
}

Listing Enumerate(HDC dc, const char* face, BYTE charSet = DEFAULT_CHARSET, int stopAfter = 0)
{
    LOGFONTW font{};
    font.lfCharSet = charSet;
    platform::SetFaceName(font, face);
    Listing listing;
    listing.stopAfter = stopAfter;
    // The callback writes to the local listing through its address, which works because the
    // enumeration ends before this call returns.
    EnumFontFamiliesExW(dc, &font, &Collect, reinterpret_cast<LPARAM>(&listing), 0);
    return listing;
}

bool Lists(const Listing& listing, const std::string& face)
{
    for (const Listed& entry : listing.entries)
        if (entry.face == face)
            return true;
    return false;
}

}

using namespace familiestest;

TEST(FontFamilies, ListInstalledFamiliesAndNeverTheFacesThatDrawingMaps)
{
    gditest::MemorySurface surface(1, 1);
    const Listing all = Enumerate(surface.Dc(), "");
    EXPECT_TRUE(Lists(all, "DejaVu Sans"));
    EXPECT_TRUE(Lists(all, "Liberation Sans"));
    EXPECT_TRUE(Lists(all, "Liberation Mono"));
    for (const char* alias : {"Segoe UI", "Arial", "MS Shell Dlg", "Marlett", "Sans", "sans-serif", "Monospace"}) {
        SCOPED_TRACE(alias);
        EXPECT_FALSE(Lists(all, alias));
    }
    std::vector<std::string> faces;
    for (const Listed& entry : all.entries) {
        faces.push_back(entry.face);
        EXPECT_EQ(entry.type, TRUETYPE_FONTTYPE);
        EXPECT_EQ(entry.charSet, ANSI_CHARSET) << "DEFAULT_CHARSET lists each family once, as ANSI";
    }
    // adjacent_find sees only neighbours, so equal names have to be sorted together first.
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end()) << "each family once";

    // Looking for one face, as start-up looks for the interface face: only its styles, found
    // whatever the case of the name, and nothing for a face that drawing merely maps.
    const Listing dejaVu = Enumerate(surface.Dc(), "dejavu sans", SYMBOL_CHARSET);
    // Without this the loop below would pass its face and character set checks on an empty
    // listing.
    ASSERT_FALSE(dejaVu.entries.empty());
    bool bold = false;
    for (const Listed& entry : dejaVu.entries) {
        EXPECT_EQ(entry.face, "DejaVu Sans");
        EXPECT_EQ(entry.charSet, SYMBOL_CHARSET);
        // Weight and style name have to agree in the same entry. A bold weight in one and the name
        // "Bold" in another do not count.
        bold = bold || (entry.weight == FW_BOLD && entry.style == "Bold");
    }
    EXPECT_TRUE(bold);
    EXPECT_TRUE(Enumerate(surface.Dc(), "Segoe UI").entries.empty());
    EXPECT_TRUE(Enumerate(surface.Dc(), "No Such Face").entries.empty());

    // A callback answering 0 stops the listing, and the answer is returned.
    EXPECT_EQ(Enumerate(surface.Dc(), "", DEFAULT_CHARSET, 2).entries.size(), 2u);
    // The zeroed description has an empty face name, so it asks for all families, and
    // ANSI_CHARSET, whose value is 0.
    LOGFONTW font{};
    Listing stopped;
    stopped.stopAfter = 1;
    EXPECT_EQ(EnumFontFamiliesExW(surface.Dc(), &font, &Collect, reinterpret_cast<LPARAM>(&stopped), 0), 0);
    EXPECT_EQ(stopped.entries.size(), 1u);
}

TEST(FontFamilies, RefuseABadDcDescriptionOrCallback)
{
    gditest::MemorySurface surface(1, 1);
    const HDC deleted = CreateCompatibleDC(nullptr);
    // The handle was a real DC once, so this checks a stale handle rather than an invented number.
    DeleteDC(deleted);
    LOGFONTW font{};
    Listing listing;
    const auto data = reinterpret_cast<LPARAM>(&listing);
    // The error is cleared before each call, so that a code left by the previous refusal can't
    // satisfy the next check.
    SetLastError(0);
    EXPECT_EQ(EnumFontFamiliesExW(deleted, &font, &Collect, data, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(EnumFontFamiliesExW(surface.Dc(), nullptr, &Collect, data, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(0);
    EXPECT_EQ(EnumFontFamiliesExW(surface.Dc(), &font, nullptr, data, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The listing was handed to all three calls, so an empty one shows that no refusal came after
    // a first callback.
    EXPECT_TRUE(listing.entries.empty());
}
