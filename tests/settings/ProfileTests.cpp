/*
 * Pins down the registry primitives of Profile: reading, writing, enumerating, copying and
 * deleting values and sections below the profile root. Many reads exist twice, with and without
 * Registry in the name, and several tests run both on the same value to hold them to one result.
 * PutValue plants types and byte lengths that the Profile writers would not produce, which is how
 * malformed data gets in. Failure has to show as the caller's default or as false.
 */
#include "settings/Profile.h"

#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qvtest::EmptyProfile;
using qvtest::KeyExists;
using qvtest::kProfileRoot;
using qvtest::PutValue;

using ProfilePrimitives = EmptyProfile;

TEST_F(ProfilePrimitives, FirstReadCreatesTheProfileRootAndReturnsTheDefault)
{
    // Guards the test itself: if the root already existed, the check after the first read would
    // prove nothing.
    ASSERT_FALSE(KeyExists(kProfileRoot));
    // Integers come back unsigned, so the cast is needed to compare with a signed default such as
    // the -3 below.
    EXPECT_EQ(static_cast<int>(Profile::ReadRegistryInt(L"Settings", L"Anything", 17)), 17);
    EXPECT_TRUE(KeyExists(kProfileRoot));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Settings")); // the root route creates no section
    EXPECT_EQ(static_cast<int>(Profile::ReadInt(L"Settings", L"Anything", -3)), -3);
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\Settings")); // the profile route does
}

TEST_F(ProfilePrimitives, IntegersReadOnlyValuesOfAtMostFourBytes)
{
    const DWORD number = 0x01020304;
    PutValue(L"S", L"Dword", REG_DWORD, &number, 4);
    const wchar_t text[] = L"5";
    PutValue(L"S", L"Text", REG_SZ, text, sizeof text);
    // Read as a little-endian number this is 1, so getting the default 9 back shows that a value
    // over four bytes is rejected, not cut to its first four.
    const BYTE eight[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    PutValue(L"S", L"Eight", REG_BINARY, eight, 8);
    EXPECT_EQ(Profile::ReadInt(L"S", L"Dword", 0), 0x01020304u);
    EXPECT_EQ(Profile::ReadRegistryInt(L"S", L"Dword", 0), 0x01020304u);
    // "5" with its zero is 4 bytes of UTF-16LE: 35 00 00 00.
    EXPECT_EQ(Profile::ReadInt(L"S", L"Text", 9), 0x35u);
    EXPECT_EQ(Profile::ReadInt(L"S", L"Eight", 9), 9u);
    // The default passes through the unsigned return type, so -1 arrives as 0xFFFFFFFF.
    EXPECT_EQ(Profile::ReadRegistryInt(L"S", L"Missing", -1), 0xFFFFFFFFu);
}

TEST_F(ProfilePrimitives, StringsEndAtTheFirstZeroWhateverTheTypeAndNeverReadPastTheValue)
{
    struct Case {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> bytes;
        std::wstring expected;
    };
    // OddLength holds one whole character and half of another, and the half is dropped.
    // Unterminated has no zero, so its end must come from the stored size. Empty gives an empty
    // text and not the default, because the value does exist.
    const Case cases[] = {
        {L"DwordAsText", REG_DWORD, {0x41, 0x00, 0x42, 0x00}, L"AB"},
        {L"OddLength", REG_BINARY, {0x41, 0x00, 0x42}, L"A"},
        {L"Unterminated", REG_BINARY, {0x43, 0x00, 0x44, 0x00}, L"CD"},
        {L"ZeroInside", REG_BINARY, {0x45, 0x00, 0x00, 0x00, 0x46, 0x00}, L"E"},
        {L"Empty", REG_BINARY, {}, L""},
    };
    for (const Case& c : cases)
        PutValue(L"S", c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    // The array holds 11 characters with both zeros, and all of them are stored; the read must
    // still stop after "left".
    const wchar_t inner[] = L"left\0right";
    PutValue(L"S", L"Inner", REG_SZ, inner, sizeof inner);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(Profile::ReadString(L"S", c.name, L"default"), c.expected);
        EXPECT_EQ(Profile::ReadRegistryString(L"S", c.name, L"default"), c.expected);
    }
    EXPECT_EQ(Profile::ReadString(L"S", L"Inner"), L"left");
    EXPECT_EQ(Profile::ReadString(L"S", L"Missing", L"default"), L"default");
    EXPECT_EQ(Profile::ReadRegistryString(L"S", L"Missing"), L"");
}

TEST_F(ProfilePrimitives, EmptyBinaryValuesReadAsPresent)
{
    ASSERT_TRUE(Profile::WriteRegistryBinary(L"Bin", L"Nothing", nullptr, 0));
    // Holds old bytes so that the successful read of an empty value can be seen to clear them.
    std::vector<BYTE> data{1, 2};
    EXPECT_TRUE(Profile::ReadRegistryBinary(L"Bin", L"Nothing", data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(Profile::ReadBinary(L"Bin", L"Nothing", data));
    EXPECT_FALSE(Profile::ReadBinary(L"Bin", L"Missing", data));
}

TEST_F(ProfilePrimitives, StringListsMustEndWithTwoZeros)
{
    // The literal adds its own closing zero to the one written out, which gives the list the two
    // zeros it must end with.
    ASSERT_TRUE(Profile::WriteMultiString(L"M", L"Two", L"one\0two\0"));
    DWORD needed = 0;
    // A null buffer asks for the size alone. It counts characters with all the zeros: 3 + 1 + 3 +
    // 1 + 1 = 9.
    ASSERT_TRUE(Profile::ReadMultiString(L"M", L"Two", nullptr, needed));
    EXPECT_EQ(needed, 9u);
    std::vector<wchar_t> buffer(needed);
    // The last argument works both ways: it carries the room in the buffer in and the number of
    // characters read out.
    DWORD capacity = needed;
    ASSERT_TRUE(Profile::ReadRegistryMultiString(L"M", L"Two", buffer.data(), capacity));
    EXPECT_EQ(std::wstring(buffer.data(), capacity), std::wstring(L"one\0two\0\0", 9));

    // An empty list is the exception to the two zeros: it is read back as a single one, hence a
    // count of 1.
    ASSERT_TRUE(Profile::WriteMultiString(L"M", L"Empty", L""));
    capacity = 4;
    wchar_t small[4];
    ASSERT_TRUE(Profile::ReadMultiString(L"M", L"Empty", small, capacity));
    EXPECT_EQ(capacity, 1u);

    const wchar_t single[] = {L'a', L'b', L'\0'}; // one zero only after a text
    PutValue(L"M", L"OneZero", REG_MULTI_SZ, single, sizeof single);
    capacity = 8;
    wchar_t out[8];
    EXPECT_FALSE(Profile::ReadMultiString(L"M", L"OneZero", out, capacity));
    // The list needs 9 characters, and a buffer with room for 1 makes the read fail instead of
    // returning part of it.
    capacity = 1;
    EXPECT_FALSE(Profile::ReadMultiString(L"M", L"Two", out, capacity));
    const wchar_t text[] = L"plain";
    // Text of type REG_SZ is not accepted as a list, even with enough room.
    PutValue(L"M", L"Plain", REG_SZ, text, sizeof text);
    capacity = 8;
    EXPECT_FALSE(Profile::ReadMultiString(L"M", L"Plain", out, capacity));
    EXPECT_FALSE(Profile::WriteMultiString(L"M", L"Null", nullptr));
}

TEST_F(ProfilePrimitives, SectionDeletionByNullEntryFailsWithSubkeysWhileDeleteSubKeyRemovesTheTree)
{
    ASSERT_TRUE(Profile::WriteInt(L"Parent\\Child", L"X", 1));
    // A null entry asks for the section itself to be deleted, which is refused while Child lies
    // below it.
    EXPECT_FALSE(Profile::WriteString(L"Parent", nullptr, nullptr));
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\Parent\\Child"));
    // A null parent stands for the profile root, and this call takes the subkeys along.
    EXPECT_TRUE(Profile::DeleteSubKey(nullptr, L"Parent"));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Parent"));
    ASSERT_TRUE(Profile::WriteString(L"Leaf", L"T", L"text"));
    // With an entry named, a null text deletes that one value and keeps the section, which the
    // next deletion can then remove because it has no subkeys.
    EXPECT_TRUE(Profile::WriteString(L"Leaf", L"T", nullptr));
    EXPECT_EQ(Profile::ReadString(L"Leaf", L"T", L"gone"), L"gone");
    EXPECT_TRUE(Profile::WriteString(L"Leaf", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Leaf"));
}

TEST_F(ProfilePrimitives, ValueEnumerationTakesExactlyOneTypeAndNoUnnamedValue)
{
    const wchar_t text[] = L"t";
    PutValue(L"E", L"Plain", REG_SZ, text, sizeof text);
    PutValue(L"E", L"Expand", REG_EXPAND_SZ, text, sizeof text);
    PutValue(L"E", L"", REG_SZ, text, sizeof text);
    PutValue(L"E", L"zeta", REG_SZ, text, sizeof text);
    std::set<std::u16string> names;
    ASSERT_TRUE(Profile::EnumValues(L"E", names, REG_SZ));
    // Asking for REG_SZ leaves out the REG_EXPAND_SZ value, although both hold text, and the
    // unnamed value as well.
    EXPECT_EQ(names, (std::set<std::u16string>{u"Plain", u"zeta"}));
    EXPECT_FALSE(Profile::EnumValues(L"Missing", names, REG_SZ));
}

TEST_F(ProfilePrimitives, CopySectionValuesMovesOnlyBinaryIntegerAndStringValues)
{
    ASSERT_TRUE(Profile::WriteInt(L"From", L"Number", 12));
    ASSERT_TRUE(Profile::WriteString(L"From", L"Text", L"words"));
    const BYTE bytes[3] = {9, 8, 7};
    ASSERT_TRUE(Profile::WriteBinary(L"From", L"Bytes", bytes, 3));
    ASSERT_TRUE(Profile::WriteMultiString(L"From", L"List", L"a\0"));
    ASSERT_TRUE(Profile::WriteInt(L"From\\Sub", L"Inner", 1));

    // The last argument removes the copied values from the source, so Number then reads as its
    // default there. The list has a type that is not copied and therefore stays in From, as does
    // the subkey.
    Profile::CopySectionValues(L"From", L"To", true);
    EXPECT_EQ(Profile::ReadInt(L"To", L"Number", 0), 12u);
    EXPECT_EQ(Profile::ReadString(L"To", L"Text"), L"words");
    std::vector<BYTE> copied;
    ASSERT_TRUE(Profile::ReadBinary(L"To", L"Bytes", copied));
    EXPECT_EQ(copied, (std::vector<BYTE>{9, 8, 7}));
    // The default of -5 can't be confused with the 12 that was stored, so it proves the value is
    // gone.
    EXPECT_EQ(Profile::ReadInt(L"From", L"Number", -5), static_cast<UINT>(-5));
    DWORD length = 0;
    EXPECT_TRUE(Profile::ReadMultiString(L"From", L"List", nullptr, length));
    EXPECT_FALSE(Profile::ReadMultiString(L"To", L"List", nullptr, length));
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\From\\Sub"));
}

TEST_F(ProfilePrimitives, SubKeyEnumerationListsNamesInTheirCase)
{
    ASSERT_TRUE(Profile::WriteInt(L"Devices\\Beta", L"X", 1));
    ASSERT_TRUE(Profile::WriteInt(L"Devices\\alpha", L"X", 1));
    std::vector<std::wstring> names;
    ASSERT_TRUE(Profile::EnumSubKeys(L"Devices", names));
    // Beta was written first, so the order is not that of creation; here alpha comes first
    // regardless of case, unlike in the set below.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"alpha", L"Beta"}));
    std::set<std::u16string> ordered;
    ASSERT_TRUE(Profile::EnumRegistrySubKeys(L"Devices", ordered));
    EXPECT_EQ(ordered, (std::set<std::u16string>{u"Beta", u"alpha"})); // ordinal: 'B' < 'a'
    // Unlike the parent in DeleteSubKey, a null section is not taken as the root here and the call
    // fails.
    EXPECT_FALSE(Profile::EnumSubKeys(nullptr, names));
}

}
