// Fonts by their parameters, fonts from memory found by their face names, and the symbol face's
// glyphs.
#include "platform/base/KnownFolders.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/MemoryFonts.h"
#include "platform/gdi/Text.h"
#include "tests/platform/gdi/FontTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using gditest::kWhite;
using gditest::ListedFaces;
using gditest::MemorySurface;

TEST(FontParameters, CreateFontFillsTheDescriptionField)
{
    // Neighbouring parameters get different values where they could be mixed up: 900 and 450 for
    // the two angles, and TRUE, FALSE, TRUE for italic, underline and strike-out. Swapping two
    // neighbours among these would fail a check below.
    const HFONT font = CreateFontW(-15, 6, 900, 450, FW_BOLD, TRUE, FALSE, TRUE, SYMBOL_CHARSET, OUT_TT_ONLY_PRECIS,
                                   0, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, L"Liberation Mono");
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lfHeight, -15);
    EXPECT_EQ(description.lfWidth, 6);
    EXPECT_EQ(description.lfEscapement, 900);
    EXPECT_EQ(description.lfOrientation, 450);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_EQ(description.lfItalic, 1);
    EXPECT_EQ(description.lfUnderline, 0);
    EXPECT_EQ(description.lfStrikeOut, 1);
    EXPECT_EQ(description.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(description.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(description.lfQuality, NONANTIALIASED_QUALITY);
    EXPECT_EQ(description.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(std::u16string(description.lfFaceName), u"Liberation Mono");
    DeleteObject(font);

    // No face name: the default face; a name too long for the field is cut to fit.
    const HFONT unnamed = CreateFontW(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(unnamed, nullptr);
    GetObjectW(unnamed, sizeof description, &description);
    EXPECT_EQ(description.lfFaceName[0], u'\0');
    DeleteObject(unnamed);
    const HFONT longName = CreateFontW(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       L"A face name that is far longer than the field holds");
    GetObjectW(longName, sizeof description, &description);
    // The field has 32 units and the last is the terminator, which leaves 31 for the name.
    EXPECT_EQ(std::u16string(description.lfFaceName).size(), 31u);
    DeleteObject(longName);
}

// Liberation Mono's bytes under a family name of the same length that no installed font has.
std::vector<std::uint8_t> RenamedMonospacedFont(const std::string& newName)
{
    // The new name needs 15 characters, as many as "Liberation Mono" has.
    return gditest::RenamedFont("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf", "Liberation Mono",
                                newName);
}

LONG WidthOf(HDC dc, const wchar_t* text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    return size.cx;
}

TEST(MemoryFonts, AFontFromMemoryDrawsByItsFaceNameUntilRemoved)
{
    std::vector<std::uint8_t> bytes = RenamedMonospacedFont("QvMemoryTestMon");
    ASSERT_GT(bytes.size(), 10000u) << "the Liberation fonts must be installed";
    MemorySurface surface(200, 40);
    const HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"QvMemoryTestMon");
    // The same HFONT stays selected while the font is added and removed. The width checks
    // therefore hold only if its face is looked up again after each change, not kept from the
    // first measurement.
    const HGDIOBJ old = SelectObject(surface.Dc(), font);
    // Not installed: the face stands in with the default family, whose letters differ in width.
    EXPECT_NE(WidthOf(surface.Dc(), L"iiii"), WidthOf(surface.Dc(), L"WWWW"));

    DWORD added = 0;
    const HANDLE fonts = AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &added);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(added, 1u);
    // Found by its name now: monospaced, and drawing ink.
    EXPECT_EQ(WidthOf(surface.Dc(), L"iiii"), WidthOf(surface.Dc(), L"WWWW"));
    EXPECT_TRUE(TextOutW(surface.Dc(), 2, 2, L"Memory", 6));
    // All 8000 pixels start white, so a smaller count of white means that the text left ink.
    EXPECT_LT(surface.Count(kWhite), 200 * 40);

    EXPECT_TRUE(RemoveFontMemResourceEx(fonts));
    EXPECT_NE(WidthOf(surface.Dc(), L"iiii"), WidthOf(surface.Dc(), L"WWWW"));
    // The first removal used the handle up, so the second has to fail. Clearing the error first
    // shows that the code comes from this call.
    SetLastError(0);
    EXPECT_FALSE(RemoveFontMemResourceEx(fonts));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The font leaves the DC before it is deleted, as GDI requires of a selected object.
    SelectObject(surface.Dc(), old);
    DeleteObject(font);
}

// The files behind fontconfig's application fonts.
std::vector<std::string> ApplicationFontFiles()
{
    std::vector<std::string> files;
    // A null configuration means fontconfig's current one. The set itself can be null when there
    // are no application fonts, which the loop's condition turns into an empty list.
    const FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        // The string fetched belongs to the pattern, so it is copied into the list. A font without
        // a file name is passed over.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    return files;
}

TEST(MemoryFonts, TheBytesBecomeAPrivateApplicationFontWhoseFamilyIsListed)
{
    std::vector<std::uint8_t> bytes = RenamedMonospacedFont("QvMemoryTestLst");
    ASSERT_GT(bytes.size(), 10000u) << "the Liberation fonts must be installed";
    // Taken before the font is added. Comparing with this list keeps the test independent of
    // application fonts that are already there.
    const std::vector<std::string> before = ApplicationFontFiles();
    EXPECT_EQ(ListedFaces(u"QvMemoryTestLst"), 0);

    DWORD added = 0;
    const HANDLE fonts = AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &added);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(added, 1u);
    // One file more, in the user's private temporary folder, readable by the user alone.
    std::vector<std::string> after = ApplicationFontFiles();
    ASSERT_EQ(after.size(), before.size() + 1);
    std::vector<std::string> fresh;
    // set_difference needs both ranges sorted, and fontconfig's order is not relied on. What is
    // left over is the new file's path.
    std::ranges::sort(after);
    std::vector<std::string> old = before;
    std::ranges::sort(old);
    std::ranges::set_difference(after, old, std::back_inserter(fresh));
    ASSERT_EQ(fresh.size(), 1u);
    std::error_code error;
    const std::filesystem::path folder = platform::PrivateTempFolder(error);
    ASSERT_FALSE(error);
    EXPECT_EQ(std::filesystem::path(fresh[0]).parent_path(), folder);
    struct stat status {};
    ASSERT_EQ(::stat(fresh[0].c_str(), &status), 0);
    // The mask drops the file type bits from st_mode. 0600 then means reading and writing for the
    // owner and nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(ListedFaces(u"QvMemoryTestLst"), 1);

    EXPECT_TRUE(RemoveFontMemResourceEx(fonts));
    EXPECT_EQ(ApplicationFontFiles().size(), before.size());
    // Removal has to delete the file as well as unregister the font, or each added font would
    // leave a copy in the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(fresh[0]));
    EXPECT_EQ(ListedFaces(u"QvMemoryTestLst"), 0);
}

TEST(MemoryFonts, BytesThatHoldNoFontAddNothing)
{
    std::vector<char> notAFont(4096, 'x');
    // An arbitrary non-zero start, so that the check for 77 shows the count is left untouched on
    // failure, not set to 0.
    DWORD added = 77;
    SetLastError(0);
    const std::size_t applicationFonts = ApplicationFontFiles().size();
    EXPECT_EQ(AddFontMemResourceEx(notAFont.data(), static_cast<DWORD>(notAFont.size()), nullptr, &added), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(added, 77u);
    // Refused by fontconfig: its application fonts stay as they were.
    EXPECT_EQ(ApplicationFontFiles().size(), applicationFonts);
    // A font cut short is no font either.
    std::vector<std::uint8_t> cut = RenamedMonospacedFont("QvMemoryTestCut");
    // 200 bytes keep the beginning of the font but lose nearly all of its more than 10000 bytes,
    // so data that merely starts like a font is refused too.
    cut.resize(200);
    EXPECT_EQ(AddFontMemResourceEx(cut.data(), static_cast<DWORD>(cut.size()), nullptr, &added), nullptr);
    // The arguments are spoiled one at a time: no bytes, a size of 0, and no place for the count.
    // Removing a null handle fails as well.
    EXPECT_EQ(AddFontMemResourceEx(nullptr, 10, nullptr, &added), nullptr);
    EXPECT_EQ(AddFontMemResourceEx(notAFont.data(), 0, nullptr, &added), nullptr);
    EXPECT_EQ(AddFontMemResourceEx(notAFont.data(), 10, nullptr, nullptr), nullptr);
    EXPECT_FALSE(RemoveFontMemResourceEx(nullptr));
}

// The symbol face's arrows point the way their characters say, and its other marks draw ink.
TEST(SymbolFace, ArrowsPointTheirWayAndTheMarksDraw)
{
    const HFONT font = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                   L"Marlett");
    // Draws one glyph on a fresh white surface and hands the surface over, so the caller can
    // measure it after the font is deselected. The transparent mode keeps the background box from
    // being painted, so that only the glyph counts as ink.
    const auto ink = [&](const wchar_t* glyph) {
        auto surface = std::make_unique<MemorySurface>(40, 40);
        const HGDIOBJ old = SelectObject(surface->Dc(), font);
        SetBkMode(surface->Dc(), TRANSPARENT);
        TextOutW(surface->Dc(), 4, 4, glyph, 1);
        SelectObject(surface->Dc(), old);
        return surface;
    };
    // "3" points left: its rightmost column of ink is tall, its leftmost one short; "5" points up.
    {
        const auto surface = ink(L"3");
        const RECT box = surface->InkedBox(kWhite);
        // In a very narrow box the first and last columns would be nearly the same, and comparing
        // them would say nothing about direction.
        ASSERT_GT(box.right - box.left, 4);
        const int height = box.bottom - box.top;
        // Counts ink as the column's height less its white pixels. With a box 9 high, a tip with 8
        // white pixels gives 1 and a full right column gives 9, and 9 > 3 * 1 holds. A mirrored
        // arrow would give 1 > 27 and fail.
        const int leftInk = height - surface->Count(kWhite, RECT{box.left, box.top, box.left + 1, box.bottom});
        const int rightInk = height - surface->Count(kWhite, RECT{box.right - 1, box.top, box.right, box.bottom});
        EXPECT_GT(rightInk, 3 * leftInk);
    }
    {
        const auto surface = ink(L"5");
        const RECT box = surface->InkedBox(kWhite);
        ASSERT_GT(box.bottom - box.top, 4);
        const int width = box.right - box.left;
        // The same measure turned by a quarter: one-pixel rows replace the columns, and the top
        // row holds the tip.
        const int topInk = width - surface->Count(kWhite, RECT{box.left, box.top, box.right, box.top + 1});
        const int bottomInk = width - surface->Count(kWhite, RECT{box.left, box.bottom - 1, box.right, box.bottom});
        EXPECT_GT(bottomInk, 3 * topInk);
    }
    // The caption buttons' and menus' marks each draw something, and not the digit or letter.
    MemorySurface digits(40, 40);
    // Height, quality and position match those used in ink, so a symbol face that fell back to
    // this font's ordinary characters would give the same picture and be caught.
    const HFONT plain = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    for (const wchar_t* glyph : {L"0", L"1", L"2", L"a", L"h", L"i", L"n", L"r"}) {
        SCOPED_TRACE(static_cast<char>(glyph[0]));
        const auto symbol = ink(glyph);
        EXPECT_LT(symbol->Count(kWhite), 40 * 40);
        // One surface serves all the glyphs, so the previous character has to be wiped out before
        // the next is drawn.
        digits.Fill(kWhite);
        const HGDIOBJ old = SelectObject(digits.Dc(), plain);
        SetBkMode(digits.Dc(), TRANSPARENT);
        TextOutW(digits.Dc(), 4, 4, glyph, 1);
        SelectObject(digits.Dc(), old);
        // Compares the whole pictures, 40 * 40 pixels of 4 bytes or 6400 bytes. One differing
        // pixel is enough.
        EXPECT_NE(std::memcmp(symbol->Bits(), digits.Bits(), 40 * 40 * 4), 0);
    }
    DeleteObject(plain);
    DeleteObject(font);
}

}
