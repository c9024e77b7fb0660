// Blobs cut short or with a damaged length field: each gives an error or an invalid layout, and
// none is read beyond its bytes (every read is of an exactly sized heap copy, which the address
// sanitizer of the test build watches).
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using layoutblob::FieldAt;
using layoutblob::FixedBlobWriter;
using layoutblob::PatchField;
using layoutblob::PatchInt;
using layoutblob::ReadCopy;

// One main-frame screen split in two panes of one and two views, and a monitor without a
// working area.
std::unique_ptr<Layouts::LAYOUTINFO> PrefixLayout()
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->name = L"Prefix";
    layout->uid = layoutblob::MakeUid("1.3.6.1.4.1.32473.2.5.10.99");
    std::int32_t ids = 0;
    auto root = layoutblob::MakeInner(ids, 2, 1, 1.0, 1.0);
    root->children.push_back(layoutblob::MakeLeaf(ids, 1, 1, 0.5, 1.0));
    root->children.push_back(layoutblob::MakeLeaf(ids, 2, 1, 1.0, 1.0));
    auto main = std::make_unique<Layouts::SCREEN>();
    main->kind = Layouts::SCREEN::kMainFrameKind;
    main->root = std::move(root);
    layout->screens.push_back(std::move(main));
    auto empty = std::make_unique<Layouts::SCREEN>();
    empty->kind = Layouts::SCREEN::kNoWorkingAreaKind;
    layout->screens.push_back(std::move(empty));
    return layout;
}

struct LengthField {
    std::size_t offset;
    std::size_t width;
};

// The length fields of every record of a record tree between `begin` and `end`.
void CollectRecordLengthFields(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end,
                               std::vector<LengthField>& fields)
{
    std::size_t position = begin;
    while (position < end) {
        const std::size_t tagWidth = bytes[position] >> 4;
        const std::size_t lengthWidth = bytes[position] & 0x0F;
        const std::uint32_t tag = FieldAt(bytes, position + 1, tagWidth);
        const std::size_t lengthAt = position + 1 + tagWidth;
        const std::uint32_t length = FieldAt(bytes, lengthAt, lengthWidth);
        if (lengthWidth > 0)
            fields.push_back({lengthAt, lengthWidth});
        const std::size_t payload = lengthAt + lengthWidth;
        if (tag == 22 || tag == 72 || tag == 58 || tag == 51)
            CollectRecordLengthFields(bytes, payload, payload + length, fields);
        position = payload + length;
    }
}

bool Refused(const layoutblob::ReadOutcome& outcome)
{
    return outcome.error || !outcome.valid;
}

// Every strict prefix, as it is and with its total length fitted to it (so that the header is
// accepted and the body runs short), is refused.
void ExpectEveryPrefixRefused(const std::vector<std::uint8_t>& blob, std::size_t totalField, std::size_t from = 0)
{
    for (std::size_t size = from; size < blob.size(); ++size) {
        SCOPED_TRACE(testing::Message() << "prefix of " << size << " bytes");
        Layouts::LAYOUTINFO cut;
        EXPECT_TRUE(Refused(ReadCopy(blob.data(), size, cut)));
        if (size >= totalField + 4) {
            std::vector<std::uint8_t> fitted(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(size));
            PatchInt(fitted, totalField, static_cast<std::int32_t>(size));
            Layouts::LAYOUTINFO body;
            EXPECT_TRUE(Refused(ReadCopy(fitted, body)));
        }
    }
}

TEST(LayoutBlobPrefix, EveryPrefixOfAVersion11BlobIsRefusedAndDamagedLengthsStayInsideTheBytes)
{
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(PrefixLayout()->AppendTo(blob));
    {
        Layouts::LAYOUTINFO whole;
        ASSERT_FALSE(Refused(ReadCopy(blob, whole)));
    }
    ExpectEveryPrefixRefused(blob, 11);

    std::vector<LengthField> fields = {{11, 4}};
    CollectRecordLengthFields(blob, 15, blob.size(), fields);
    ASSERT_GT(fields.size(), 40u);
    for (const LengthField& field : fields) {
        for (const bool raise : {true, false}) {
            SCOPED_TRACE(testing::Message() << "length at " << field.offset << (raise ? " raised" : " zeroed"));
            std::vector<std::uint8_t> damaged = blob;
            PatchField(damaged, field.offset, field.width,
                       raise ? (field.width == 4 ? 0x7FFFFFFFu : (1u << (8 * field.width)) - 1) : 0);
            // Damaged records inside the tree are dropped one by one, so the whole blob may still
            // give a usable layout; it is never read beyond its bytes.
            Layouts::LAYOUTINFO layout;
            ReadCopy(damaged, layout);
            ExpectEveryPrefixRefused(damaged, 11, field.offset + 1);
        }
    }
}

TEST(LayoutBlobPrefix, EveryPrefixOfAVersion9BlobIsRefusedAndEachDamagedRecordLengthMakesItInvalid)
{
    const layoutblob::FixedBlob blob = FixedBlobWriter(9, true).Write(*PrefixLayout());
    {
        Layouts::LAYOUTINFO whole;
        ASSERT_FALSE(Refused(ReadCopy(blob.bytes, whole)));
    }
    ExpectEveryPrefixRefused(blob.bytes, blob.totalLengthField);

    // The total, two screens, three segments and three views.
    ASSERT_EQ(blob.lengthFields.size(), 9u);
    for (const std::size_t field : blob.lengthFields) {
        for (const std::int32_t value : {0x7FFFFFFF, 0}) {
            SCOPED_TRACE(testing::Message() << "length at " << field << " set to " << value);
            std::vector<std::uint8_t> damaged = blob.bytes;
            PatchInt(damaged, field, value);
            Layouts::LAYOUTINFO layout;
            EXPECT_TRUE(Refused(ReadCopy(damaged, layout)));
            ExpectEveryPrefixRefused(damaged, blob.totalLengthField, field + 1);
        }
    }
}

TEST(LayoutBlobPrefix, EveryPrefixOfAVersion7BlobIsRefused)
{
    // No lengths at all: the fields themselves must stop at the end of the data.
    const layoutblob::FixedBlob blob = FixedBlobWriter(7).Write(*PrefixLayout());
    for (std::size_t size = 0; size < blob.bytes.size(); ++size) {
        SCOPED_TRACE(size);
        Layouts::LAYOUTINFO layout;
        EXPECT_TRUE(Refused(ReadCopy(blob.bytes.data(), size, layout)));
    }
}

}
