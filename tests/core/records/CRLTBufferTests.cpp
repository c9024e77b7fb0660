/*
 * Checks the tagged binary record CRLTBuffer in both directions: building and writing to memory or
 * a file, and parsing from a block, an owned array or a file. A record is a header byte, an
 * optional tag, an optional length and a payload, and a payload may itself be a row of records.
 * Memory calls move a cursor and lower a remaining count, so consecutive calls walk through a
 * block; file calls rely on the file position and can feed a hash on the way. The last test
 * damages a nested block in many ways and reads whatever still parses.
 */
#include "core/records/CRLTBuffer.h"

#include "core/crypto/CryptoHash.h"
#include "tests/core/records/TaggedDataWriter.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace {

using recordstest::Bytes;

// Sizes the buffer by GetTotalSize and expects Write to use it up exactly, so each caller also
// tests that the two agree. The checks are EXPECT_ because the ASSERT_ macros cannot be used in a
// function that returns a value.
Bytes Serialise(CRLTBuffer& record)
{
    Bytes out(static_cast<std::size_t>(record.GetTotalSize()));
    std::uint8_t* cursor = out.data();
    std::uint32_t remaining = static_cast<std::uint32_t>(out.size());
    EXPECT_TRUE(record.Write(cursor, remaining));
    EXPECT_EQ(remaining, 0u);
    return out;
}

// A unique_ptr does not call its deleter for a null pointer, so fclose is not reached when tmpfile
// has failed.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

TEST(CRLTBuffer, FieldWidthIsTheSmallestOfZeroOneTwoFour)
{
    struct Case { std::uint32_t value; std::uint32_t width; };
    // Zero needs no bytes at all, and there is no three-byte width: 65536 would fit in three but
    // takes four.
    const Case cases[] = {{0, 0}, {1, 1}, {255, 1}, {256, 2}, {65535, 2}, {65536, 4}, {4294967295u, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CRLTBuffer::GetFieldWidth(c.value), c.width);
    }
}

TEST(CRLTBuffer, BuiltRecordsSerialiseToTheDocumentedBytes)
{
    // The payload takes the size of the argument's type, so this int32_t is stored in four bytes
    // even though 7 would fit in one.
    const std::int32_t seven = 7;
    const std::int32_t minusOne = -1;
    const Bytes sixteen(16, 0xAB);
    const Bytes threeHundred(300, 0x5A);
    struct Case {
        const char* name;
        std::unique_ptr<CRLTBuffer> record;
        Bytes prefix;
        std::size_t total;
    };
    // The high nibble of the first byte is the tag's width and the low nibble the length's; both
    // values follow with the low byte first. Tag 4660 is 0x1234 and 300 is 0x012C, so the header
    // reads 22 34 12 2C 01 and the total is 5 + 300 = 305. Text is stored as UTF-16 with a
    // terminator that counts towards the length: "Ab" takes 6 bytes.
    Case cases[] = {
        {"tag 0, empty", std::make_unique<CRLTBuffer>(0u), {0x00}, 1},
        {"tag 0, value 7", std::make_unique<CRLTBuffer>(seven, 0u), {0x01, 0x04, 0x07, 0x00, 0x00, 0x00}, 6},
        {"tag 47, 16 bytes", std::make_unique<CRLTBuffer>(sixteen.data(), 16u, 47u), {0x11, 0x2F, 0x10, 0xAB}, 19},
        {"tag 4660, 300 bytes", std::make_unique<CRLTBuffer>(threeHundred.data(), 300u, 4660u), {0x22, 0x34, 0x12, 0x2C, 0x01, 0x5A}, 305},
        {"tag -1", std::make_unique<CRLTBuffer>(static_cast<std::uint32_t>(minusOne)), {0x40, 0xFF, 0xFF, 0xFF, 0xFF}, 5},
        {"empty text", std::make_unique<CRLTBuffer>(std::wstring(), 3u), {0x11, 0x03, 0x02, 0x00, 0x00}, 5},
        {"text", std::make_unique<CRLTBuffer>(std::wstring(L"Ab"), 1u), {0x11, 0x01, 0x06, 'A', 0, 'b', 0, 0, 0}, 9},
        {"double", std::make_unique<CRLTBuffer>(1.0, 2u), {0x11, 0x02, 0x08, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 11},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.record->HasError());
        EXPECT_EQ(c.record->GetTotalSize(), c.total);
        const Bytes bytes = Serialise(*c.record);
        ASSERT_GE(bytes.size(), c.prefix.size());
        // Only the start is compared, since the long payloads repeat one byte; the total size
        // covers the rest.
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
    }
}

TEST(CRLTBuffer, ParsedRecordsGiveBackTagLengthAndPayload)
{
    // tag 0 with 7; tag 0 empty; tag 4660 with two bytes, one after another in one block.
    const Bytes block = {0x01, 0x04, 0x07, 0x00, 0x00, 0x00, 0x00, 0x21, 0x34, 0x12, 0x02, 0xAA, 0xBB};
    const std::uint8_t* cursor = block.data();
    std::uint32_t remaining = static_cast<std::uint32_t>(block.size());

    // Parsing moves cursor and remaining past the record: 6 of the 13 bytes go here, which leaves
    // 7.
    CRLTBuffer first(cursor, remaining);
    EXPECT_FALSE(first.HasError());
    EXPECT_EQ(first.GetTag(), 0u);
    EXPECT_EQ(first.GetValue<std::int32_t>(), 7);
    EXPECT_EQ(remaining, 7u);

    CRLTBuffer second(cursor, remaining);
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 99;
    // An empty record is no error, but GetData returns false for it and overwrites the stale
    // length of 99 with 0.
    EXPECT_FALSE(second.GetData(data, length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(second.GetValue<std::int32_t>(), 0);

    CRLTBuffer third(cursor, remaining);
    EXPECT_EQ(third.GetTag(), 4660u);
    ASSERT_TRUE(third.GetData(data, length));
    EXPECT_EQ(length, 2u);
    // The third record starts at offset 7 and has a four-byte header, so its payload begins at 11.
    // Because it is a view, the block must outlive the record.
    EXPECT_EQ(data, block.data() + 11); // points into the block, nothing copied
    EXPECT_EQ(third.GetValue<std::uint32_t>(), 0xBBAAu); // short payload fills the low bytes only
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(cursor, block.data() + block.size());
}

TEST(CRLTBuffer, HeaderNibblesOtherThanOneTwoFourReadAsZeroWithoutConsumingBytes)
{
    // Tag nibble 3, length nibble 1: the tag is 0 and the next byte is the length.
    const Bytes block = {0x31, 0x02, 0x11, 0x22};
    const std::uint8_t* cursor = block.data();
    std::uint32_t remaining = 4;
    // If nibble 3 did take three bytes for the tag, it would use up 02 11 22 and leave nothing for
    // the length.
    CRLTBuffer record(cursor, remaining);
    EXPECT_FALSE(record.HasError());
    EXPECT_EQ(record.GetTag(), 0u);
    EXPECT_EQ(record.GetValue<std::uint16_t>(), 0x2211);
}

TEST(CRLTBuffer, StringsAreExactlyTheTextAndOneTerminator)
{
    struct Case { const char* name; Bytes payload; std::wstring text; bool exact; };
    // The flag tells whether the payload is the text plus one terminator; the text is filled in
    // either way and ends at the first terminator. An empty payload counts as exact, and an odd
    // last byte is ignored. The pair D83D DE00 decodes to U+1F600.
    const Case cases[] = {
        {"empty payload", {}, L"", true},
        {"terminator only", {0, 0}, L"", true},
        {"two characters", {'h', 0, 'i', 0, 0, 0}, L"hi", true},
        {"two terminators", {'h', 0, 'i', 0, 0, 0, 0, 0}, L"hi", false},
        {"no terminator", {'h', 0, 'i', 0}, L"hi", false},
        {"odd length", {'h', 0, 0, 0, 0}, L"h", true},
        {"surrogate pair", {0x3D, 0xD8, 0x00, 0xDE, 0, 0}, L"\U0001F600", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRLTBuffer record(c.payload.data(), static_cast<std::uint32_t>(c.payload.size()), 5u);
        // The old content shows that GetString overwrites its target even when the result is empty
        // or the call returns false.
        std::wstring text = L"stale";
        EXPECT_EQ(record.GetString(text), c.exact);
        EXPECT_EQ(text, c.text);
    }
    // A text with a character beyond the basic plane takes a surrogate pair and reads back.
    CRLTBuffer wide(std::wstring(L"a\U0001F600"), 1u);
    std::wstring back;
    EXPECT_TRUE(wide.GetString(back));
    EXPECT_EQ(back, L"a\U0001F600");
}

TEST(CRLTBuffer, GuidNeedsExactlySixteenBytes)
{
    for (const std::uint32_t size : {15u, 16u, 17u}) {
        SCOPED_TRACE(size);
        const Bytes payload(size, 0x42);
        CRLTBuffer record(payload.data(), size, 9u);
        std::uint8_t out[16] = {};
        // For 15 and 17 bytes the call must fail and leave the output alone, so its first byte
        // stays zero.
        EXPECT_EQ(record.GetGUID(out), size == 16);
        EXPECT_EQ(out[0], size == 16 ? 0x42 : 0);
    }
}

TEST(CRLTBuffer, ChildrenComeFirstAndTheParentOwnsThem)
{
    CRLTBufferList children;
    const std::uint8_t flag = 1;
    children.push_back(std::make_unique<CRLTBuffer>(flag, 2u));
    children.push_back(std::make_unique<CRLTBuffer>(3u));
    // The parent takes the records out of the list, which is left empty. Its length is the sum of
    // the children's full sizes, 4 + 2 = 6.
    CRLTBuffer parent(children, 300u);
    EXPECT_TRUE(children.empty());
    // Header 21 2C 01 06, then the flag record 11 02 01 01 and the empty record 10 03.
    EXPECT_EQ(Serialise(parent), (Bytes{0x21, 0x2C, 0x01, 0x06, 0x11, 0x02, 0x01, 0x01, 0x10, 0x03}));

    CRLTBufferList none;
    // Without children the payload is empty, so the header has no length field and the record is
    // two bytes long.
    CRLTBuffer empty(none, 7u);
    EXPECT_EQ(Serialise(empty), (Bytes{0x10, 0x07}));
}

TEST(CRLTBuffer, WriteIntoTooSmallABlockFailsAndKeepsTheErrorFlag)
{
    const Bytes payload(10, 1);
    CRLTBuffer record(payload.data(), 10u, 1u);
    // The record needs 3 header bytes and 10 payload bytes, so this block of 12 is one byte short.
    Bytes block(static_cast<std::size_t>(record.GetTotalSize()) - 1);
    std::uint8_t* cursor = block.data();
    std::uint32_t remaining = static_cast<std::uint32_t>(block.size());
    EXPECT_FALSE(record.Write(cursor, remaining));
    EXPECT_TRUE(record.HasError());
    Bytes enough(static_cast<std::size_t>(record.GetTotalSize()));
    // Both values must be set again, as they still describe the first block. The error flag
    // reports the latest attempt, so a successful write clears it.
    cursor = enough.data();
    remaining = static_cast<std::uint32_t>(enough.size());
    EXPECT_TRUE(record.Write(cursor, remaining));
    EXPECT_FALSE(record.HasError());
}

TEST(CRLTBuffer, AGrandchildErrorShowsAtTheRoot)
{
    const Bytes payload(4, 1);
    CRLTBufferList grandchildren;
    grandchildren.push_back(std::make_unique<CRLTBuffer>(payload.data(), 4u, 1u));
    // The raw pointer is taken before the list is handed over. Moving a unique_ptr does not move
    // the record it owns, so the pointer stays valid for as long as root lives.
    CRLTBuffer* grandchild = grandchildren.back().get();
    CRLTBufferList children;
    children.push_back(std::make_unique<CRLTBuffer>(grandchildren, 2u));
    CRLTBuffer root(children, 3u);
    EXPECT_FALSE(root.HasError());
    std::uint8_t small[2];
    std::uint8_t* cursor = small;
    std::uint32_t remaining = sizeof small;
    // The grandchild needs 7 bytes and gets 2. Root itself is never written, so its error can only
    // come from asking its descendants.
    EXPECT_FALSE(grandchild->Write(cursor, remaining));
    EXPECT_TRUE(root.HasError());
}

TEST(CRLTBuffer, AStoredBlockParsesWithOwnership)
{
    // Four different bytes, so a wrong byte order would change the value read back.
    const std::int32_t value = 0x01020304;
    CRLTBuffer record(value, 1000u);
    const Bytes bytes = Serialise(record);
    auto block = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    // Ownership of the array passes to the record here, unlike the cursor constructor, which only
    // refers to the caller's block.
    CRLTBuffer parsed(std::move(block), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_FALSE(parsed.HasError());
    EXPECT_EQ(parsed.GetTag(), 1000u);
    EXPECT_EQ(parsed.GetValue<std::int32_t>(), value);
}

// Gives each test its own temporary file, open for reading and writing and closed with the
// fixture. A failed ASSERT_ in SetUp keeps the test body from running without a file.
class CRLTBufferFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file.reset(std::tmpfile());
        ASSERT_NE(m_file, nullptr);
    }
    // C requires a repositioning call between writing and reading the same stream, so this is
    // needed for more than returning to the start.
    void Rewind() { std::rewind(m_file.get()); }
    File m_file;
};

// Computes the expected digest directly with OpenSSL, independently of the CryptoHash calls under
// test. The buffer starts at the largest digest size and is cut to the 16 bytes that MD5 yields.
Bytes Md5(const Bytes& data)
{
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned size = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr);
    digest.resize(size);
    return digest;
}

Bytes HashDigest(CryptoHash* hash)
{
    Bytes digest(16);
    // The size is passed by pointer and must state the buffer's capacity before the call.
    std::uint32_t size = 16;
    EXPECT_TRUE(CryptoHashGetParam(hash, kCryptoHashParamDigest, digest.data(), &size));
    return digest;
}

TEST_F(CRLTBufferFile, ReadingFeedsEveryRecordButTheDigestRecord)
{
    const std::int32_t a = 5;
    const Bytes digestPlaceholder(16, 0);
    CRLTBuffer digestRecord(digestPlaceholder.data(), 16u, kRltDigestTag);
    CRLTBuffer first(a, 1u);
    CRLTBuffer second(std::wstring(L"x"), 2u);
    ASSERT_TRUE(digestRecord.Write(m_file.get(), nullptr));
    ASSERT_TRUE(first.Write(m_file.get(), nullptr));
    ASSERT_TRUE(second.Write(m_file.get(), nullptr));
    Rewind();

    CryptoHash* hash = nullptr;
    ASSERT_TRUE(CryptoHashCreate(kCryptoHashMd5, &hash));
    // The three records must be read in the order they were written, since each constructor starts
    // where the previous one left the file. The digest record gets the same hash as the others, so
    // leaving it out is the reader's doing, decided by its tag.
    CRLTBuffer readDigest(m_file.get(), hash);
    CRLTBuffer readFirst(m_file.get(), hash);
    CRLTBuffer readSecond(m_file.get(), hash);
    EXPECT_FALSE(readDigest.HasError() || readFirst.HasError() || readSecond.HasError());
    EXPECT_EQ(readFirst.GetValue<std::int32_t>(), 5);
    std::wstring text;
    EXPECT_TRUE(readSecond.GetString(text));
    EXPECT_EQ(text, L"x");
    // Oracle: the two other records' bytes, header and payload, in file order.
    const Bytes fed = {0x11, 0x01, 0x04, 0x05, 0x00, 0x00, 0x00, 0x11, 0x02, 0x04, 'x', 0, 0, 0};
    EXPECT_EQ(HashDigest(hash), Md5(fed));
    CryptoHashFree(hash);

    // Reading at the end of the file gives a record with the error flag set; a null hash means
    // that nothing is fed.
    CRLTBuffer atEnd(m_file.get(), nullptr);
    EXPECT_TRUE(atEnd.HasError());
}

TEST_F(CRLTBufferFile, WritingWithAHashFeedsWhatWasWritten)
{
    CRLTBufferList children;
    const double d = 2.5;
    children.push_back(std::make_unique<CRLTBuffer>(d, 1u));
    CRLTBuffer parent(children, 2u);
    CryptoHash* hash = nullptr;
    ASSERT_TRUE(CryptoHashCreate(kCryptoHashMd5, &hash));
    ASSERT_TRUE(parent.Write(m_file.get(), hash));
    Rewind();
    // The buffer is larger than the 14 bytes expected and is then cut to what fread returned, so
    // surplus output would also show up in the comparison.
    Bytes written(64);
    written.resize(std::fread(written.data(), 1, written.size(), m_file.get()));
    EXPECT_EQ(written, Serialise(parent));
    // The digest covers the whole file, so the nested child's bytes must be fed exactly once,
    // along with the parent's header.
    EXPECT_EQ(HashDigest(hash), Md5(written));
    CryptoHashFree(hash);
}

TEST_F(CRLTBufferFile, ShortFilesSetTheErrorFlag)
{
    struct Case { const char* name; Bytes bytes; };
    // Each case ends inside a different part of the record: 0x20 announces two tag bytes but one
    // follows, and 0x12 announces two length bytes but one follows. The last claims 4294967295
    // payload bytes and supplies two.
    const Case cases[] = {
        {"cut tag field", {0x20, 0x34}},
        {"cut length field", {0x12, 0x01, 0x05}},
        {"payload shorter than its length", {0x11, 0x01, 0x05, 1, 2, 3}},
        {"length of four gigabytes", {0x14, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file(std::tmpfile());
        ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), file.get()), c.bytes.size());
        std::rewind(file.get());
        CRLTBuffer record(file.get(), nullptr);
        EXPECT_TRUE(record.HasError());
    }
}

// Walks a block as every reader does: parse one record at a time without ownership, descend
// into payloads, stop when the cursor is null or nothing remains.
void WalkRecords(const std::uint8_t* cursor, std::uint32_t remaining, int depth, std::uint64_t& seen)
{
    while (cursor != nullptr && remaining != 0) {
        const std::uint32_t before = remaining;
        CRLTBuffer record(cursor, remaining);
        // Without progress the loop would not end; a failed ASSERT_ returns from this call and so
        // stops the walk at this level.
        ASSERT_LT(remaining, before); // always progresses
        // A record with an error may still leave bytes behind it, so the loop condition, not the
        // error, decides whether to go on.
        if (record.HasError())
            continue;
        const std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        if (record.GetData(data, length)) {
            std::uint64_t sum = 0;
            for (std::uint32_t i = 0; i < length; ++i)
                sum += data[i]; // touches every payload byte under the sanitizer
            seen += sum + record.GetValue<std::uint64_t>();
            std::wstring text;
            record.GetString(text);
            // Nothing marks a payload as nested records, so plain data is also walked as if it
            // were. The limit allows recursion down to depth 8, counted from 0 at the root.
            if (depth < 8)
                WalkRecords(data, length, depth + 1, seen);
        }
    }
}

TEST(CRLTBuffer, DamagedBlocksAreRejectedOrReadWithinTheirBounds)
{
    CRLTBufferList inner;
    const std::int32_t value = 1234567;
    inner.push_back(std::make_unique<CRLTBuffer>(value, 1u));
    inner.push_back(std::make_unique<CRLTBuffer>(std::wstring(L"Hanging protocol"), 2u));
    const Bytes table(300, 7);
    // Tag 70000 needs four bytes, so together with tags 0, 5 and 4660 the block contains every tag
    // width.
    inner.push_back(std::make_unique<CRLTBuffer>(table.data(), 300u, 70000u));
    CRLTBufferList outer;
    outer.push_back(std::make_unique<CRLTBuffer>(inner, 5u));
    outer.push_back(std::make_unique<CRLTBuffer>(0u));
    CRLTBuffer root(outer, 4660u);
    // The inner records take 7 + 37 + 307 = 351 bytes, record 5 takes 355 with its header, and the
    // empty record adds 1. The root's length is therefore 356 and the whole block 361 bytes.
    const Bytes valid = Serialise(root);

    // A block loads when its root record parses whole; every reader then walks it.
    std::uint64_t seen = 0;
    // The result depends on the root record alone, so damage deeper down can still count as
    // loaded. The walk starts again from the first byte and runs for refused variants too, which
    // is where reads past the end would be provoked.
    const auto load = [&seen](const Bytes& variant) {
        const std::uint8_t* cursor = variant.data();
        std::uint32_t remaining = static_cast<std::uint32_t>(variant.size());
        const CRLTBuffer parsed(cursor, remaining);
        WalkRecords(variant.data(), static_cast<std::uint32_t>(variant.size()), 0, seen);
        return !parsed.HasError() && parsed.GetTag() == 4660u;
    };
    // The intact block has to load first; otherwise the refusals counted below would prove
    // nothing.
    ASSERT_TRUE(load(valid));
    const recordstest::SweepOutcome outcome = recordstest::SweepDamagedVariants(valid, 0x5EED0175u, 3000, load);
    // The root's length covers the whole block: no shorter block passes for it.
    EXPECT_EQ(outcome.acceptedCuts, std::vector<std::size_t>{});
    // A flipped payload byte still loads, a flipped header mostly does not.
    EXPECT_GT(outcome.acceptedFlips, 0);
    EXPECT_GT(outcome.refusedFlips, 0);
}

}
