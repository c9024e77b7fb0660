/*
 * Converts dotted UIDs to a compact byte form and a letter form and back, with a flags argument
 * choosing which forms are allowed. The table of self-test vectors is run as it stands and with
 * single rows damaged, so that the exact failure line can be compared. Freshly generated UIDs are
 * then put through the same packer, which ties the generator's output to what the packer can
 * shorten.
 */
#include "core/dicomtext/GenerateUid.h"
#include "core/dicomtext/UidPack.h"
#include "core/dicomtext/UidPackSelfTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UidPackSelfTest, AllVectorsPass)
{
    const auto failure = UidPack::RunSelfTest(UidPack::kSelfTestVectors);
    // The message is dereferenced only when the expectation fails, which is exactly when the
    // optional holds one.
    EXPECT_FALSE(failure.has_value()) << *failure;
}

TEST(UidPackSelfTest, ACorruptedRowReportsTheFirstFailure)
{
    struct Case {
        std::size_t row;
        UidPack::SelfTestVector vector;
        const char* message;
    };
    // The first two cases damage one column each of the same row: \x7D spoils the byte form and
    // ERW the letter form, and the flags named in the message tell which. The message quotes the
    // value from the row, not the one the packer produced.
    const Case cases[] = {
        {2, {"1.2.9", "\x02\x7D", "ERV"}, "fatal error: uid_pack_test<char,std::string>('1.2.9', '\x02\x7D', "
                                           "UIDPACK_B121 | UIDPACK_NONE) failed [2]\n"},
        {2, {"1.2.9", "\x02\x7E", "ERW"}, "fatal error: uid_pack_test<char,std::string>('1.2.9', 'ERW', "
                                           "UIDPACK_B26 | UIDPACK_NONE) failed [2]\n"},
        // A UID ending in "." whose letter form ends in a pair and the end marker reads back
        // without the "." (the letter form of "1.2.000" is the same).
        {0, {"1.2.000.", "\x02\x01\x75\x07", "UEAHE"}, "fatal error: uid_pack_test<char,std::string>('1.2.000.', "
                                                         "'UEAHE', UIDPACK_B26 | UIDPACK_NONE) failed [4]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Works on a copy of the table with one row replaced. The rows before it must still pass,
        // or the first failure reported would belong to one of them.
        std::vector<UidPack::SelfTestVector> vectors(UidPack::kSelfTestVectors.begin(), UidPack::kSelfTestVectors.end());
        vectors[c.row] = c.vector;
        const auto failure = UidPack::RunSelfTest(vectors);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, c.message);
    }
}

// The suite name ends in DeathTest so that GoogleTest runs it ahead of the ordinary suites. The
// expected text is a regular expression, hence the escaped brackets and bars.
TEST(UidPackSelfTestDeathTest, AbortsWithTheFailureLine)
{
    std::vector<UidPack::SelfTestVector> vectors(UidPack::kSelfTestVectors.begin(), UidPack::kSelfTestVectors.end());
    vectors[0].letterForm = "TEATEATF";
    EXPECT_DEATH(UidPack::RunSelfTestOrAbort(vectors),
                 "fatal error: uid_pack_test<char,std::string>\\('0000000000', 'TEATEATF', UIDPACK_B26 \\| "
                 "UIDPACK_NONE\\) failed \\[2\\]");
}

TEST(UidPack, PacksAndUnpacksTheKnownForms)
{
    struct Case {
        const char* uid;
        const char* byteForm;    // flags 3
        const char* letterForm;  // flags 6
    };
    const Case cases[] = {
        {"1.3.6.1.4.1.5881", "\x15\x64\x18", "TZQU"},  // shorter than the longer root: code 21
        {"1.2.840.10008.1.2", "\x02\x3A\x75\x02\x01\x7D\x76\x77", "UOJRNALMVOOU"},  // DICOM root: code 2
        {"1.2.0.", "\x02\x75\x07", "YAUA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        std::string packed;
        ASSERT_TRUE(UidPack::Pack(c.uid, packed, UIDPACK_B121 | UIDPACK_NONE));
        EXPECT_EQ(packed, c.byteForm);
        std::string unpacked;
        // Unpack gets a bare character pointer, so a packed form must not contain a zero byte: it
        // would end the text early.
        ASSERT_TRUE(UidPack::Unpack(packed.c_str(), unpacked, UIDPACK_B121 | UIDPACK_NONE));
        EXPECT_EQ(unpacked, c.uid);
        // The strings still hold the earlier results, so Pack and Unpack must replace the content
        // of their output and not append to it.
        ASSERT_TRUE(UidPack::Pack(c.uid, packed, UIDPACK_B121 | UIDPACK_B26));
        EXPECT_EQ(packed, c.letterForm);
        ASSERT_TRUE(UidPack::Unpack(packed.c_str(), unpacked, UIDPACK_B121 | UIDPACK_B26));
        EXPECT_EQ(unpacked, c.uid);
    }
}

TEST(UidPack, RejectsWhatIsNoFormUnderTheFlags)
{
    std::string out;
    // Letters are read in either case, while the same letters are refused below once the letter
    // flag is missing.
    EXPECT_TRUE(UidPack::Unpack("teateate", out, UIDPACK_B26 | UIDPACK_NONE));
    EXPECT_EQ(out, "0000000000");
    EXPECT_FALSE(UidPack::Unpack("TEATEATE", out, UIDPACK_B121 | UIDPACK_NONE));
    EXPECT_FALSE(UidPack::Unpack("1.2.3", out, UIDPACK_B121 | UIDPACK_B26));
    EXPECT_FALSE(UidPack::Unpack("1.2a", out, UIDPACK_NONE | UIDPACK_B121));
    // Three letters have 26 * 26 * 26 = 17576 combinations but only the values 0 to 14883 are
    // valid, so some triples stand for nothing.
    EXPECT_FALSE(UidPack::Unpack("ZZZ", out, UIDPACK_B26));  // group value above 14883
    EXPECT_FALSE(UidPack::Unpack("\x1F\x01", out, UIDPACK_B121));  // code 31 has no root
    // The cast gives the null pointer a character type, since Pack takes narrow and wide text
    // alike.
    EXPECT_FALSE(UidPack::Pack(static_cast<const char*>(nullptr), out, UIDPACK_B121));
    std::wstring wide;
    // U+0100 is the first character that does not fit in a byte; cut down to one it would become 0
    // and look like the end of the text.
    EXPECT_FALSE(UidPack::Pack(L"1.2.\u0100", wide, UIDPACK_B121));
}

TEST(GenerateUid, GivesDistinctUidsUnderTheRoot)
{
    const char* root = "1.3.6.1.4.1.32473.2.5.10";
    const std::string first = GenerateUid(root);
    const std::string second = GenerateUid(root);
    EXPECT_NE(first, second);
    for (const std::string& uid : {first, second}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(uid.rfind(std::string(root) + ".", 0), 0u);
        EXPECT_LE(uid.size(), 64u);
        // The root has 24 characters, so a UID must have at least 27: the dot and two more. The
        // upper limit of 64 is DICOM's.
        EXPECT_GT(uid.size(), std::string(root).size() + 2);
        EXPECT_EQ(uid.find_first_not_of("0123456789."), std::string::npos);
        std::string packed;
        ASSERT_TRUE(UidPack::Pack(uid.c_str(), packed, UIDPACK_B121));
        EXPECT_NE(static_cast<unsigned char>(packed[0]), 127);  // not the raw variant
        ASSERT_TRUE(UidPack::Pack(uid.c_str(), packed, UIDPACK_B26));
        EXPECT_NE(packed.rfind("LAW", 0), 0u);
    }
}

}  // namespace
