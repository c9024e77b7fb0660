/*
 * These tests check how wide strings pass through CArchive: a 32-bit count, then UTF-16 units,
 * with surrogate pairs joined on loading. One helper lays the expected bytes out by hand and the
 * other stores through a real archive, so loading is tested without relying on the storing code.
 * The cases need a wchar_t wide enough for a whole code point.
 */
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CMemFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Stored string data as a load sees it: the count, then little-endian UTF-16 units.
std::vector<BYTE> StoredUnits(const std::vector<std::uint16_t>& units)
{
    std::vector<BYTE> bytes;
    const auto count = static_cast<std::uint32_t>(units.size());
    // Lowest byte first: a count of 3 gives the bytes 3, 0, 0, 0. The count is of units, so a
    // surrogate pair adds two.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(count >> shift));
    for (const std::uint16_t unit : units) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

std::vector<BYTE> Store(const std::wstring& text)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << text;
    return file.Detach();
}

}

TEST(ArchiveStrings, StoredUnitsLoadAsCodePointsAndDamagedOnesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> units;
        bool loads;
        std::wstring text;   // what a load gives when it succeeds
    };
    const Case cases[] = {
        {"empty", {}, true, L""},
        {"plane zero", {0x0041, 0x00C4, 0xFFFD}, true, L"A\u00C4\uFFFD"},
        {"a surrogate pair", {0x0061, 0xD83D, 0xDE00}, true, L"a\U0001F600"},
        {"a high surrogate at the end", {0x0061, 0xD83D}, false, L""},
        {"a high surrogate before a letter", {0xD83D, 0x0062}, false, L""},
        {"a low surrogate alone", {0xDE00, 0x0062}, false, L""},
        {"two highs then a low", {0xD83D, 0xD83D, 0xDE00}, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = StoredUnits(c.units);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load);
        // The old text shows two things: a successful load replaces it, even with an empty string,
        // and a refused load leaves it alone.
        std::wstring text = L"kept";
        if (c.loads) {
            archive >> text;
            EXPECT_EQ(text, c.text);
            // The load must use up exactly the count and its units; the pair case reads three
            // units for two characters.
            EXPECT_EQ(archive.GetRemaining(), 0u);
            continue;
        }
        try {
            archive >> text;
            ADD_FAILURE() << "the damaged string loaded";
        } catch (const CArchiveException& failure) {
            EXPECT_EQ(failure.m_cause, CArchiveException::genericException);
        }
        EXPECT_EQ(text, L"kept");
    }
}

TEST(ArchiveStrings, EveryStoredStringLoadsAgain)
{
    struct Case {
        const char* name;
        std::wstring text;
        std::vector<std::uint16_t> units;
        std::wstring loaded;
    };
    // What UTF-16 cannot carry is stored as U+FFFD: the lone 0xDC00 and 0x110000, one past the
    // last code point, take one unit each, so these texts come back changed.
    const Case cases[] = {
        {"a supplementary code point", L"x\U0001F600", {0x0078, 0xD83D, 0xDE00}, L"x\U0001F600"},
        {"a lone surrogate in memory", std::wstring{L'a', wchar_t(0xDC00)}, {0x0061, 0xFFFD}, L"a\uFFFD"},
        {"beyond the last code point", std::wstring{wchar_t(0x110000)}, {0xFFFD}, L"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = Store(c.text);
        EXPECT_EQ(bytes, StoredUnits(c.units));
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load);
        std::wstring loaded;
        archive >> loaded;
        EXPECT_EQ(loaded, c.loaded);
    }
}
