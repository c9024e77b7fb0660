// The loader of the font files the program carries: a font compressed at test time installs
// under its family name, damaged or oversized records install nothing, and the application
// object hands the carried fonts to this loader.
#include "tests/app/core/AppTestSupport.h"

#include "app/core/EmbeddedFontLoader.h"
#include "app/core/InterfaceFont.h"
#include "platform/gdi/FontFamilies.h"
#include "tests/platform/gdi/FontTestSupport.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// DejaVu Sans under a family name of the same length that no installed font has.
std::vector<std::uint8_t> RenamedFont(const std::string& newName)
{
    return gditest::RenamedFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", newName);
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& bytes)
{
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> compressed(length);
    EXPECT_EQ(compress(compressed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    compressed.resize(length);
    return compressed;
}

TEST(EmbeddedFontLoader, ACompressedFontInstallsOneFaceUnderItsFamily)
{
    const std::vector<std::uint8_t> font = RenamedFont("QvEmbedFace");
    ASSERT_GT(font.size(), 100000u);
    const std::vector<std::uint8_t> compressed = Compress(font);
    ASSERT_EQ(gditest::ListedFaces(u"QvEmbedFace"), 0);
    EXPECT_TRUE(LoadEmbeddedFont({static_cast<std::uint32_t>(font.size()), compressed}));
    EXPECT_EQ(gditest::ListedFaces(u"QvEmbedFace"), 1);
}

TEST(EmbeddedFontLoader, DamagedOrOversizedRecordsInstallNothing)
{
    const std::vector<std::uint8_t> font = RenamedFont("QvBrokenFce");
    const auto size = static_cast<std::uint32_t>(font.size());
    const std::vector<std::uint8_t> compressed = Compress(font);
    std::vector<std::uint8_t> badHeader = compressed;
    badHeader[0] = 0;
    std::vector<std::uint8_t> damaged = compressed;
    // The stream's checksum at its end no longer matches.
    damaged[damaged.size() - 2] ^= 0xFF;
    const std::vector<std::uint8_t> cut(compressed.begin(),
                                        compressed.begin() + static_cast<std::ptrdiff_t>(compressed.size() / 2));
    const std::vector<std::uint8_t> notAFont = Compress(std::vector<std::uint8_t>(50000, 'x'));
    struct Case {
        const char* name;
        std::uint32_t size;
        const std::vector<std::uint8_t>& stream;
    };
    const std::vector<std::uint8_t> none;
    const Case cases[] = {
        {"a damaged header", size, badHeader},
        {"a damaged checksum", size, damaged},
        {"a stream cut short", size, cut},
        {"no stream", size, none},
        {"a stated size too small", size - 1, compressed},
        {"a stated size of 0", 0, compressed},
        {"a stated size above 64 MiB", kMaximumEmbeddedFontSize + 1, compressed},
        {"bytes that hold no font", 50000, notAFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadEmbeddedFont({c.size, c.stream}));
    }
    EXPECT_EQ(gditest::ListedFaces(u"QvBrokenFce"), 0);
    // A stated size that leaves room to spare still installs what inflated.
    EXPECT_TRUE(LoadEmbeddedFont({size + 100, compressed}));
    EXPECT_EQ(gditest::ListedFaces(u"QvBrokenFce"), 1);
}

TEST(EmbeddedFontLoader, TheApplicationInstallsCarriedFontsWithThisLoader)
{
    apptest::TheApplication();
    const std::vector<std::uint8_t> font = RenamedFont("QvCarriedFa");
    const std::vector<std::uint8_t> compressed = Compress(font);
    EXPECT_TRUE(InstallEmbeddedFont({static_cast<std::uint32_t>(font.size()), compressed}));
    const std::vector<std::u16string> families = GetInstalledFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), u"QvCarriedFa"), families.end());
}

}
