/*
 * Fixes the byte form of DicomDataCursor, which identifies an element by tag and path and lists
 * the offset and length ranges of its data. Tests build a cursor with MakeCursor, turn it into
 * bytes with SerializeAll, and compare size and header or read the bytes back into a new cursor.
 * The rest checks that short buffers and cut-off input are refused and that paths are compared in
 * full.
 */
#include "dicom/DicomDataCursor.h"

#include "core/events/intrusive_ptr.h"

#include <gtest/gtest.h>

namespace {

using DicomServices::DicomDataCursor;
using DicomServices::DicomFragment;
using DicomServices::DicomPath;
using utility::intrusive_ptr;

intrusive_ptr<DicomDataCursor> MakeCursor(DicomPath path, std::uint32_t unit, std::vector<DicomFragment> fragments)
{
    intrusive_ptr<DicomDataCursor> cursor(new DicomDataCursor());
    // The tag of pixel data. Its group, low byte first, is the E0 7F that the tests expect after
    // the header byte.
    cursor->m_tag = {0x7FE0, 0x0010};
    cursor->m_path = std::move(path);
    cursor->m_unit = unit;
    cursor->m_fragments = std::move(fragments);
    return cursor;
}

std::vector<std::uint8_t> SerializeAll(const DicomDataCursor& cursor)
{
    // A null buffer asks for the size only. The second call takes the buffer's size in the same
    // argument and gives back the bytes written.
    std::size_t size = 0;
    EXPECT_TRUE(cursor.Serialize(nullptr, &size));
    std::vector<std::uint8_t> bytes(size);
    std::size_t written = size;
    EXPECT_TRUE(cursor.Serialize(bytes.data(), &written));
    EXPECT_EQ(written, size);
    return bytes;
}

TEST(DicomDataCursor, FormsHaveTheirStatedSizesAndRoundTrip)
{
    const DicomPath onePath{{{0x0040, 0xA730}, 0}};
    const DicomPath threePath{{{0x0040, 0xA730}, 0}, {{0x0040, 0xA730}, 3}, {{0x0008, 0x1115}, 1}};
    std::vector<DicomFragment> sixteen, fifteen;
    // Sixteen is the smallest count that no longer fits the header and needs a count word.
    for (std::uint32_t i = 0; i < 16; ++i)
        sixteen.push_back({1000u + i * 10, 10});
    fifteen.assign(sixteen.begin(), sixteen.begin() + 15);
    struct Case {
        const char* name;
        DicomPath path;
        std::uint32_t unit;
        std::vector<DicomFragment> fragments;
        std::size_t size;
        std::uint8_t header;
    };
    // A form has 5 bytes of header and tag, then 8 per path entry and 8 per narrow range or 12 per
    // wide one. Three path entries or sixteen ranges add a 4-byte count: 5 + 4 + 16 * 8 = 137. The
    // header's high half is the range count less one, or 15 for a count word; below it are two
    // bits for the unit (1, 2, 4, 8) and two for the path. So 0xE8 means fifteen ranges, unit 4,
    // no path.
    const Case cases[] = {
        {"plain pixel data", {}, 1, {{1024, 524288}}, 13, 0x00},
        {"unit 2 with one path entry", onePath, 2, {{1024, 524288}}, 21, 0x05},
        {"three path entries", threePath, 8, {{1024, 16}}, 41, 0x0F},
        {"sixteen narrow ranges", {}, 1, sixteen, 137, 0xF0},
        {"fifteen narrow ranges", {}, 4, fifteen, 125, 0xE8},
        {"wide range", {}, 1, {{0x100000000ull, 7}}, 21, 0xF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cursor = MakeCursor(c.path, c.unit, c.fragments);
        const std::vector<std::uint8_t> bytes = SerializeAll(*cursor);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes[0], c.header);
        EXPECT_EQ(bytes[1], 0xE0);
        EXPECT_EQ(bytes[2], 0x7F);

        intrusive_ptr<DicomDataCursor> back(new DicomDataCursor());
        ASSERT_TRUE(back->Deserialize(bytes.data(), bytes.size()));
        EXPECT_TRUE(back->Matches(cursor->m_tag, c.path));
        EXPECT_EQ(back->m_unit, c.unit);
        EXPECT_EQ(back->m_fragments, c.fragments);
    }
}

TEST(DicomDataCursor, WideFormCarriesTheCountWordWithItsFlag)
{
    const auto cursor = MakeCursor({}, 1, {{0x100000000ull, 7}});
    const std::vector<std::uint8_t> bytes = SerializeAll(*cursor);
    // After header and tag comes the count word 0x80000001: one range, with the top bit marking
    // 8-byte offsets. Then follow the offset 0x100000000 and the length 7, low bytes first.
    const std::vector<std::uint8_t> expected{0xF0, 0xE0, 0x7F, 0x10, 0x00, 0x01, 0x00, 0x00, 0x80,
                                             0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07,
                                             0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
}

TEST(DicomDataCursor, SerializeFailsWithoutSizeOrWithTooSmallABuffer)
{
    const auto cursor = MakeCursor({}, 1, {{1024, 16}});
    std::uint8_t buffer[13];
    std::fill(std::begin(buffer), std::end(buffer), 0xAA);
    EXPECT_FALSE(cursor->Serialize(buffer, nullptr));
    // One byte less than the 13 this form needs. The size must be checked before the first write,
    // since the header byte would be 0x00 and replace the 0xAA.
    std::size_t size = 12;
    EXPECT_FALSE(cursor->Serialize(buffer, &size));
    EXPECT_EQ(buffer[0], 0xAA); // nothing written
}

TEST(DicomDataCursor, DeserializeRejectsShortForms)
{
    const auto cursor = MakeCursor({}, 1, {{1024, 16}});
    std::vector<std::uint8_t> bytes = SerializeAll(*cursor);
    intrusive_ptr<DicomDataCursor> back(new DicomDataCursor());
    EXPECT_FALSE(back->Deserialize(bytes.data(), 12));

    // A count word that promises more ranges than the bytes hold.
    std::vector<std::uint8_t> sixteen = SerializeAll(*MakeCursor({}, 1, std::vector<DicomFragment>(16, {1, 2})));
    // Leaves 136 of 137 bytes, so only the last range is incomplete.
    sixteen.resize(sixteen.size() - 1);
    EXPECT_FALSE(back->Deserialize(sixteen.data(), sixteen.size()));

    // A path count beyond the form.
    const std::vector<std::uint8_t> hugePath{0x03, 0xE0, 0x7F, 0x10, 0x00, 0xFF, 0xFF, 0xFF, 0x7F,
                                             0, 0, 0, 0, 0, 0, 0, 0};
    // The count is 0x7FFFFFFF with just eight bytes behind it, so it has to be checked against the
    // remaining length before any entry is read.
    EXPECT_FALSE(back->Deserialize(hugePath.data(), hugePath.size()));
}

TEST(DicomDataCursor, PathsCompareEntryByEntry)
{
    const auto cursor = MakeCursor({{{0x0040, 0xA730}, 0}}, 1, {{0, 1}});
    EXPECT_TRUE(cursor->Matches({0x7FE0, 0x0010}, {{{0x0040, 0xA730}, 0}}));
    // The same tag with another item index must not match, nor may an empty path or a neighbouring
    // element. SamePath looks at the path alone.
    EXPECT_FALSE(cursor->Matches({0x7FE0, 0x0010}, {{{0x0040, 0xA730}, 1}}));
    EXPECT_FALSE(cursor->Matches({0x7FE0, 0x0010}, {}));
    EXPECT_FALSE(cursor->Matches({0x7FE0, 0x0011}, {{{0x0040, 0xA730}, 0}}));
    EXPECT_TRUE(cursor->SamePath({{{0x0040, 0xA730}, 0}}));
}

}
