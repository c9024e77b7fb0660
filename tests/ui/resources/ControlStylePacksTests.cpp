// The control styles as the packs carry them: the program's own pack (its resource module until
// a language pack is loaded) and the English pack (the resource module afterwards).
#include "platform/resources/ResourceModule.h"

#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kPacks[] = {QV_PROGRAM_PACK, QV_ENGLISH_PACK};

// The bytes of a "STYLE" resource of a module; empty when it has none of that name.
std::vector<std::uint8_t> StyleBytes(HMODULE module, const wchar_t* name)
{
    HRSRC found = FindResourceW(module, name, L"STYLE");
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (bytes == nullptr)
        return {};
    return {bytes, bytes + SizeofResource(module, found)};
}

std::uint16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// A called name at `offset` (after its opcode word) and the offset after its zero word.
std::string NameAt(const std::vector<std::uint8_t>& bytes, std::size_t& offset)
{
    std::string name;
    while (offset + 1 < bytes.size() && WordAt(bytes, offset) != 0)
        name += static_cast<char>(bytes[offset++]);
    offset += 2;
    return name;
}

class PackModule {
public:
    explicit PackModule(const char* relative)
        : m_module(
              LoadLibraryExW(qvtest::BesideThisProgram(relative).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~PackModule()
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    PackModule(const PackModule&) = delete;
    PackModule& operator=(const PackModule&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

TEST(ControlStylePacks, BothPacksCarryTheMetroButtonStyle)
{
    for (const char* pack : kPacks) {
        SCOPED_TRACE(pack);
        PackModule module(pack);
        ASSERT_NE(module.Get(), nullptr);
        const std::vector<std::uint8_t> style = StyleBytes(module.Get(), L"BUTTON_METRO_BLUE");
        ASSERT_GT(style.size(), 22u);
        EXPECT_EQ(std::string(style.begin(), style.begin() + 8), "CTLSTYLE");
        EXPECT_EQ(WordAt(style, 8), 6);   // states
        EXPECT_EQ(WordAt(style, 10), 5);  // width
        EXPECT_EQ(WordAt(style, 12), 23); // height
        for (std::size_t margin = 14; margin < 22; margin += 2)
            EXPECT_EQ(WordAt(style, margin), 2) << "margin at " << margin;

        std::size_t offset = 22;
        ASSERT_EQ(WordAt(style, offset), 14); // CALL
        offset += 2;
        EXPECT_EQ(NameAt(style, offset), "SET_COLORS_BUTTON_METRO_BLUE");
        ASSERT_LT(offset + 1, style.size());
        ASSERT_EQ(WordAt(style, offset), 14);
        offset += 2;
        EXPECT_EQ(NameAt(style, offset), "DRAW_BUTTON_METRO");
        ASSERT_EQ(offset + 2, style.size()); // END is the last word
        EXPECT_EQ(WordAt(style, offset), 0);

        // What it calls lies beside it, and the other colours of the family too.
        for (const wchar_t* name :
             {L"SET_COLORS_BUTTON_METRO_BLUE", L"DRAW_BUTTON_METRO", L"BUTTON_METRO_BW", L"BUTTON_METRO_ORANGE",
              L"SET_COLORS_BUTTON_METRO_BW", L"SET_COLORS_BUTTON_METRO_ORANGE"}) {
            const std::vector<std::uint8_t> bytes = StyleBytes(module.Get(), name);
            ASSERT_GT(bytes.size(), 8u) << "missing";
            EXPECT_TRUE(std::memcmp(bytes.data(), "CTLSUB", 6) == 0 || std::memcmp(bytes.data(), "CTLSTYLE", 8) == 0);
        }
    }
}

// Programs call each other by name in any case ("..._13x13" finds "..._13X13").
TEST(ControlStylePacks, StylesAreFoundWhateverTheCaseOfTheName)
{
    PackModule module(QV_ENGLISH_PACK);
    ASSERT_NE(module.Get(), nullptr);
    EXPECT_EQ(StyleBytes(module.Get(), L"draw_Button_Metro"), StyleBytes(module.Get(), L"DRAW_BUTTON_METRO"));
    EXPECT_FALSE(StyleBytes(module.Get(), L"draw_button_metro").empty());
}

}
