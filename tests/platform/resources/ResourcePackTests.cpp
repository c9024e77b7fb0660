/*
 * Tests the pack format from both sides: the encoder must give equal bytes for equal sets and
 * refuse duplicate keys, and the reader must find entries and refuse damaged input. The damage
 * tests start from a valid encoded pack, change or cut its raw bytes with the word helpers, copy
 * the result into aligned storage and expect opening to fail. They therefore know the offsets of
 * header and entry fields and must follow any change of layout.
 */
#include "platform/resources/ResourcePack.h"

#include "ResourcePackSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using platform::ResourceKey;
using platform::ResourcePackView;

// The pack's bytes copied into 4-aligned storage, as a mapping would hold them.
class AlignedBytes {
public:
    // The storage is rounded up to whole words, while the exact size is kept apart: 5 bytes take 2
    // words but the span still shows 5. The copy is skipped for an empty pack, where the pointers
    // may be null.
    explicit AlignedBytes(const std::vector<std::uint8_t>& bytes) : m_words((bytes.size() + 3) / 4), m_size(bytes.size())
    {
        if (!bytes.empty())
            std::memcpy(m_words.data(), bytes.data(), bytes.size());
    }
    // Borrows the storage, so this object must outlive the span and whatever is read through it.
    std::span<const std::uint8_t> Span() const { return {reinterpret_cast<const std::uint8_t*>(m_words.data()), m_size}; }

private:
    std::vector<std::uint32_t> m_words;
    std::size_t m_size;
};

// Stores the lowest byte first: 0x10000 becomes 00 00 01 00. All four bytes must lie inside the
// vector, as the offset isn't checked.
void SetWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Copied byte by byte, so the offset needs no alignment. The result is in the machine's own order,
// which agrees with SetWord on a little-endian machine.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

TEST(ResourcePack, FindsByNumberAndByNameWithoutRegardToCase)
{
    const std::vector<std::uint8_t> bytes = qvtest::SamplePack();
    const AlignedBytes aligned(bytes);
    const auto view = ResourcePackView::Open(aligned.Span());
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->Entries().size(), 6u);
    EXPECT_EQ(view->VersionBlock().size(), qvtest::SampleVersionBlock().size());

    // A number of 0 means that the text beside it is the key.
    struct Case {
        WORD type;
        const wchar_t* typeText;
        WORD name;
        const wchar_t* nameText;
        std::size_t size; // 0: absent
    };
    // Text 7 is found with 4 bytes, its terminator alone, whereas text 8 is absent. The text "3"
    // doesn't find the name numbered 3, and "Blue_Loo" doesn't match as the start of a longer
    // name.
    const Case cases[] = {
        {6, L"", 212, L"", 23 * 4},        {6, L"", 57344, L"", 15 * 4},
        {6, L"", 7, L"", 4},               {6, L"", 8, L"", 0},
        {241, L"", 128, L"", 8},           {241, L"", 129, L"", 0},
        {0, L"PNG", 0, L"Blue_Look", 5},   {0, L"png", 0, L"BLUE_LOOK", 5},
        {0, L"PNG", 0, L"Blue_Loo", 0},    {0, L"style_xml", 3, L"", 4},
        {0, L"STYLE_XML", 0, L"3", 0},     {4, L"", 128, L"", 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.type) + " " + std::to_string(item.name));
        const ResourcePackView::Entry* entry = view->Find(item.type, item.typeText, item.name, item.nameText);
        if (item.size == 0) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->data.size(), item.size);
        // Must hold for every entry, including whichever follows the five-byte image, so the
        // encoder has to pad between data.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry->data.data()) % 4, 0u);
    }
    EXPECT_TRUE(view->HasType(0, L"Png"));
    EXPECT_FALSE(view->HasType(2, L""));
}

TEST(ResourcePack, OutputDependsOnlyOnTheSetOfResources)
{
    auto resources = qvtest::SampleResources();
    std::string error;
    const auto first = platform::EncodeResourcePack(resources, qvtest::SampleVersionBlock(), error);
    // The same resources in reverse order. Equal bytes mean that the encoder sets an order of its
    // own and doesn't keep the caller's.
    std::reverse(resources.begin(), resources.end());
    const auto second = platform::EncodeResourcePack(resources, qvtest::SampleVersionBlock(), error);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
}

TEST(ResourcePack, RefusesToEncodeOneTypeAndNameTwice)
{
    auto resources = qvtest::SampleResources();
    // Differs from the sample's image key in case and in its data. Lookups ignore case, so two
    // such entries would leave it open which one is found.
    resources.push_back({ResourceKey::Text(L"png"), ResourceKey::Text(L"BLUE_look"), {9}});
    std::string error;
    EXPECT_FALSE(platform::EncodeResourcePack(resources, {}, error).has_value());
    EXPECT_FALSE(error.empty());

    // An entry with the name number 0 and no data is refused as well. The lookups above pass 0
    // where the text is the key.
    resources = {{ResourceKey::Number(6), ResourceKey::Number(0), {}}};
    EXPECT_FALSE(platform::EncodeResourcePack(resources, {}, error).has_value());
}

TEST(ResourcePack, RefusesDamagedPacks)
{
    const std::vector<std::uint8_t> valid = qvtest::SamplePack();
    ASSERT_GE(valid.size(), 64u);
    // The header's word at 20 holds the place of the directory, whose entries have a fixed size
    // and follow one another.
    const std::uint32_t directory = Word(valid, 20);
    const std::size_t firstEntry = directory;
    const std::size_t secondEntry = directory + platform::kResourcePackEntrySize;

    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the entry offsets,
        // known only at run time, are passed as arguments.
        void (*damage)(std::vector<std::uint8_t>&, std::size_t first, std::size_t second);
    };
    // In an entry, the word at 24 is where its data starts and the word at 28 its size. Adding 1
    // to the start breaks the alignment; giving the second entry the first one's start makes them
    // overlap; using the directory's own offset puts data on top of it. Each case spoils one
    // thing, so a refusal points at one check.
    const Case cases[] = {
        {"bad magic", [](auto& b, std::size_t, std::size_t) { b[0] ^= 0xFF; }},
        {"unknown format version", [](auto& b, std::size_t, std::size_t) { SetWord(b, 4, 2); }},
        {"truncated header", [](auto& b, std::size_t, std::size_t) { b.resize(20); }},
        {"empty file", [](auto& b, std::size_t, std::size_t) { b.clear(); }},
        {"stated length beyond the end",
         [](auto& b, std::size_t, std::size_t) { SetWord(b, 8, static_cast<std::uint32_t>(b.size() + 4)); }},
        {"directory beyond the end", [](auto& b, std::size_t, std::size_t) { SetWord(b, 24, 0x10000000); }},
        {"data beyond the end",
         [](auto& b, std::size_t first, std::size_t) { SetWord(b, first + 28, static_cast<std::uint32_t>(b.size())); }},
        {"unaligned data",
         [](auto& b, std::size_t first, std::size_t) { SetWord(b, first + 24, Word(b, first + 24) + 1); }},
        {"overlapping data",
         [](auto& b, std::size_t first, std::size_t second) { SetWord(b, second + 24, Word(b, first + 24)); }},
        {"data over the directory",
         [](auto& b, std::size_t first, std::size_t) { SetWord(b, first + 24, Word(b, 20)); }},
        {"entries out of order",
         [](auto& b, std::size_t first, std::size_t second) {
             // Exchanges the first two entries whole. Each stays valid in itself and just their
             // order is wrong.
             std::swap_ranges(b.begin() + static_cast<std::ptrdiff_t>(first),
                              b.begin() + static_cast<std::ptrdiff_t>(second),
                              b.begin() + static_cast<std::ptrdiff_t>(second));
         }},
        {"name number beyond 16 bits", [](auto& b, std::size_t first, std::size_t) { SetWord(b, first + 12, 0x10000); }},
        {"damaged version block", [](auto& b, std::size_t, std::size_t) { b[Word(b, 12)] ^= 0xFF; }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // A fresh copy for each case, so damage doesn't add up.
        std::vector<std::uint8_t> bytes = valid;
        item.damage(bytes, firstEntry, secondEntry);
        const AlignedBytes aligned(bytes);
        EXPECT_FALSE(ResourcePackView::Open(aligned.Span()).has_value());
    }
}

TEST(ResourcePack, RefusesEveryTruncation)
{
    const std::vector<std::uint8_t> valid = qvtest::SamplePack();
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const std::vector<std::uint8_t> bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
        const AlignedBytes aligned(bytes);
        EXPECT_FALSE(ResourcePackView::Open(aligned.Span()).has_value()) << length;
    }
    const AlignedBytes whole(valid);
    // The full pack must open; otherwise the refusals above would prove nothing about truncation.
    EXPECT_TRUE(ResourcePackView::Open(whole.Span()).has_value());
}

TEST(ResourcePack, TextNamesCarryTheirTerminator)
{
    std::vector<std::uint8_t> bytes = qvtest::SamplePack();
    const AlignedBytes aligned(bytes);
    const auto view = ResourcePackView::Open(aligned.Span());
    ASSERT_TRUE(view.has_value());
    // Find the text of the type "PNG" and remove its terminator.
    const std::size_t directory = Word(bytes, 20);
    bool damaged = false;
    for (std::size_t i = 0; i < view->Entries().size() && !damaged; ++i) {
        const std::size_t entry = directory + i * platform::kResourcePackEntrySize;
        const std::uint32_t length = Word(bytes, entry + 8);
        // The entry's word at 8 is the length of its type text in characters, and 3 fits "PNG" but
        // not "STYLE_XML". With four bytes to a character, the terminator stands 3 * 4 = 12 bytes
        // after the start given by the word at 4.
        if (length == 3) {
            SetWord(bytes, Word(bytes, entry + 4) + length * 4, L'X');
            damaged = true;
        }
    }
    // Without a changed entry the pack would still be valid, and the last check would wrongly
    // blame the reader.
    ASSERT_TRUE(damaged);
    const AlignedBytes changed(bytes);
    EXPECT_FALSE(ResourcePackView::Open(changed.Span()).has_value());
}

}
