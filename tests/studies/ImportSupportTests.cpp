/*
 * Checks the helpers behind an import: which SOP classes count as documents, how dates shift back,
 * how modality lists match, how frame sets collect indices, who owns a buffer's memory and how an
 * access token is decoded. Expected values are written out by hand, except for valid tokens, whose
 * decryption is compared with the openssl command run in a shell. The modality test goes through
 * the registry and the settings cache, so it needs the environment prepared at program start and a
 * cache reset after each write. The other tests keep their state in local objects.
 */
#include "studies/ImportSupport.h"

#include "core/dicomtext/DicomDateTime.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/CDataBuffer.h"
#include "studies/CDICOMServices.h"
#include "tests/CommandOutput.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Set during static initialisation, so the registry environment is in place before the fixture's
// SetUp writes to it.
const bool kImportSupportEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

std::int32_t Day(int year, int month, int day)
{
    return DicomDateTime::DateToJulian(year, month, day);
}

TEST(ImportSupport, DocumentClassesAreReportsDocumentsAudioAndPresentationStates)
{
    struct Case {
        const char* uid;
        bool document;
    };
    const Case cases[] = {
        {"1.2.840.10008.5.1.4.1.1.88.50", true},  // Mammography CAD SR
        {"1.2.840.10008.5.1.4.1.1.88.59", true},  // Key Object Selection
        {"1.2.840.10008.5.1.4.1.1.104.1", true},  // Encapsulated PDF
        {"1.2.840.10008.5.1.4.1.1.9.4.2", true},  // General Audio Waveform
        {"1.2.840.10008.5.1.4.1.1.11.5", true},   // XA/XRF Grayscale Softcopy Presentation State
        {"1.2.840.10008.5.1.4.1.1.9.1.1", false}, // 12-lead ECG: a waveform, not audio
        {"1.2.840.10008.5.1.4.1.1.2", false},     // CT Image
        {"1.2.840.10008.5.1.4.1.1.88.5", false},  // a prefix of an SR class
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        // Whole UIDs count: the one ending in 88.5 is the beginning of those ending in 88.50 and
        // 88.59 and must still give false.
        EXPECT_EQ(IsDocumentSopClass(c.uid), c.document);
    }
}

TEST(ImportSupport, ShiftDateBackBorrowsAndMovesMissingDaysToTheNextMonth)
{
    struct Case {
        std::int32_t from;
        std::int32_t unit;
        std::int32_t count;
        std::int32_t expected;
    };
    // A day the target month lacks becomes the first of the following month: 31 March 2023 less
    // one month gives 1 March, neither 28 February nor 3 March. 25 months are two years and one
    // month, so January 2024 goes to December 2021. Two weeks are 14 days. Without a unit, or with
    // the unlisted unit 7, the count is ignored.
    const Case cases[] = {
        {Day(2023, 3, 31), kPriorsMonths, 1, Day(2023, 3, 1)},   // no 31 February
        {Day(2024, 2, 29), kPriorsYears, 1, Day(2023, 3, 1)},    // no 29 February 2023
        {Day(2024, 1, 15), kPriorsMonths, 1, Day(2023, 12, 15)}, // across the year
        {Day(2024, 3, 31), kPriorsMonths, 1, Day(2024, 3, 1)},   // no 31 February in a leap year
        {Day(2024, 3, 29), kPriorsMonths, 1, Day(2024, 2, 29)},
        {Day(2024, 1, 10), kPriorsMonths, 25, Day(2021, 12, 10)},
        {Day(2024, 1, 10), kPriorsWeeks, 2, Day(2023, 12, 27)},
        {Day(2024, 1, 10), kPriorsNoUnit, 5, Day(2024, 1, 10)},
        {Day(2024, 1, 10), 7, 5, Day(2024, 1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " unit " << c.unit << " count " << c.count);
        EXPECT_EQ(ShiftDateBack(c.from, c.unit, c.count), c.expected);
    }
}

class ModalityCategories : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kImportSupportEnvironment);
        SetCategory(L"CT", 1);
        SetCategory(L"PT", 2);
        SetCategory(L"MR", 1);
        SetCategory(L"SR", 5);
    }
    void TearDown() override { Settings::ResetCache(); }
    static void SetCategory(const std::wstring& modality, int category)
    {
        // The assertion leaves this helper only, but gtest skips the test body after a fatal
        // failure in SetUp. The reset after the write makes the next read fetch the new category
        // instead of a cached one.
        ASSERT_TRUE(Profile::WriteRegistryInt((L"Modality Settings\\" + modality).c_str(), L"Category", category));
        Settings::ResetCache();
    }
};

TEST_F(ModalityCategories, ListsMatchOnASharedValueOfTheLowestCategory)
{
    // The stale entry shows that Split replaces the vector's content instead of appending to it.
    std::vector<std::pair<std::string, std::int32_t>> values{{"left", 0}};
    EXPECT_EQ(ModalityText::Split("CT\\PT\\SR", values), 1);
    const std::vector<std::pair<std::string, std::int32_t>> split{{"CT", 1}, {"PT", 2}, {"SR", 5}};
    EXPECT_EQ(values, split);
    // With no modality the minimum stays at the largest integer, above the categories set here.
    EXPECT_EQ(ModalityText::Split("", values), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(values.empty());

    struct Case {
        const char* first;
        const char* second;
        bool match;
    };
    // Two lists match when their lowest categories are equal and they share a value of that
    // category. CT\PT and MR\PT both have lowest category 1, but there CT faces MR; the common PT
    // has category 2 and does not count.
    const Case cases[] = {
        {"CT\\PT", "PT", false},  // CT is the lower category, PT alone is higher
        {"CT\\PT", "CT", true},
        {"PT\\SR", "PT", true},   // the second modality is the lowest of the pair
        {"CT\\PT", "MR\\PT", false}, // same lowest category, no shared value of it
        {"", "", false},          // no modality at all
        {"CT", "CT\\MR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " / " << c.second);
        EXPECT_EQ(MatchModalityLists(c.first, c.second), c.match);
    }
}

TEST(ImportSupport, FrameSetsKeepTheFirstTextAndSkipTheNoFrameIndex)
{
    FrameSetMap frames;
    // The entry and its text are created although -1 adds no index; the later texts for the same
    // key are dropped while their indices are kept.
    frames.Add("a", "first", -1);
    frames.Add("a", "second", 3);
    frames.Add("a", "third", 1);
    frames.Add("b", "other", 0);
    ASSERT_EQ(frames.entries.size(), 2u);
    EXPECT_EQ(frames.entries["a"].first, "first");
    EXPECT_EQ(frames.entries["a"].second, (std::set<std::int32_t>{1, 3}));
    EXPECT_EQ(frames.entries["b"].second, (std::set<std::int32_t>{0}));
    EXPECT_TRUE(TagTripleEqual({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(TagTripleEqual({1, 2, 3}, {1, 2, 4}));
    EXPECT_FALSE(TagTripleEqual({1, 2, 3}, {2, 1, 3}));
    EXPECT_TRUE(IsResultCode21(21));
    EXPECT_FALSE(IsResultCode21(20));
}

TEST(ImportSupport, DataBufferOwnsWhatItAllocatesAndLendsWhatIsAttached)
{
    CDataBuffer buffer;
    EXPECT_TRUE(buffer.IsOwner());
    // Allocate takes no size, so the size has to be set first.
    buffer.SetSize(8);
    ASSERT_TRUE(buffer.Allocate());
    ASSERT_NE(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetData()[7], 0);
    std::array<std::uint8_t, 4> lent{1, 2, 3, 4};
    buffer.SetPosition(3);
    // Attaching gives up the allocated block and sets the position back from 3 to 0.
    buffer.Attach(lent.data(), 4);
    EXPECT_EQ(buffer.GetData(), lent.data());
    EXPECT_EQ(buffer.GetPosition(), 0u);
    EXPECT_FALSE(buffer.Allocate()) << "lent data is never replaced";
    EXPECT_EQ(buffer.GetData(), lent.data());
    // The lent array lives on the stack, so Reset has to let go of it without freeing it.
    buffer.Reset();
    EXPECT_TRUE(buffer.IsOwner());
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
}

std::string OutputOf(const std::string& command)
{
    std::string output = qvtest::CommandOutput(command);
    // xxd ends its output with a newline, which would spoil the length check and the comparison.
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // A plain char may be negative, and shifting it would give a negative index; as unsigned,
        // 0xC0 gives 12 and 0, "c0".
        text += digits[static_cast<std::uint8_t>(c) >> 4];
        text += digits[static_cast<std::uint8_t>(c) & 15];
    }
    return text;
}

TEST(AccessTokens, DecodingAgreesWithOpensslOnKnownVectors)
{
    const std::uint8_t key[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Non-zero on purpose for the comparison: a decoding that mixed this vector in, as CBC does,
    // would differ from the ECB result expected below.
    const std::uint8_t iv[16] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87,
                                 0x78, 0x69, 0x5A, 0x4B, 0x3C, 0x2D, 0x1E, 0x0F};
    CDICOMServices services(nullptr, nullptr);
    services.SetAuthentication(key, iv);
    const char* ciphertexts[] = {
        "69c4e0d86a7b0430d8cdb78070b4c55a", // FIPS-197's example block
        "3ad77bb40d7a3660a89ecaf32466ef97",
        "0123456789abcdef",                 // a short second part, zero-padded to a block
    };
    for (const char* ciphertext : ciphertexts) {
        SCOPED_TRACE(ciphertext);
        std::string padded = ciphertext;
        // 16 hex digits are eight bytes; sixteen more zeros fill the block of 16 bytes.
        padded.resize(32, '0');
        // The blocks carry no padding, so -nopad keeps openssl from checking and stripping one.
        const std::string expected = OutputOf("printf '%s' " + padded + " | xxd -r -p | openssl enc -d -aes-128-ecb -nopad "
                                         "-K 000102030405060708090a0b0c0d0e0f | xxd -p -c 64");
        ASSERT_EQ(expected.size(), 32u) << expected;
        std::string first;
        std::string second;
        ASSERT_TRUE(services.DecodeAccessToken(std::string("c0ffee:") + ciphertext, first, second));
        EXPECT_EQ(Hex(first), "c0ffee");
        EXPECT_EQ(Hex(second), expected);
    }

    struct Bad {
        const char* token;
    };
    // In order: no text, no colon, an empty first part, an odd digit count, a first part that is
    // not hex, a second part of 17 bytes, one more than a block, and a second part that is not
    // hex.
    const Bad bad[] = {{""}, {"c0ffee"}, {":69c4e0d86a7b0430d8cdb78070b4c55a"}, {"c0ffe:00"}, {"zz:00"},
                       {"00:69c4e0d86a7b0430d8cdb78070b4c55a00"}, {"00:0g"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.token);
        std::string first = "kept";
        std::string second = "kept";
        EXPECT_FALSE(services.DecodeAccessToken(b.token, first, second));
        // The second output stays untouched on failure; the test makes no such demand on the
        // first.
        EXPECT_EQ(second, "kept");
    }
}

}
