#include "settings/CustomTexts.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class CustomTextsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

void PutInt(const std::wstring& section, const wchar_t* entry, std::uint32_t value)
{
    qvtest::PutValue(section, entry, REG_DWORD, &value, 4);
}

void PutText(const std::wstring& section, const wchar_t* entry, const std::wstring& text)
{
    qvtest::PutValue(section, entry, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void PutField(const std::wstring& identifier, const std::wstring& name, std::uint32_t tag, const std::wstring& format)
{
    const std::wstring section = L"Custom Text\\" + identifier;
    PutText(section, L"Name", name);
    PutInt(section, L"Tag", tag);
    PutText(section, L"Format", format);
}

std::int64_t StoredInt(const std::wstring& section, const wchar_t* entry)
{
    std::vector<BYTE> data;
    if (!Profile::ReadRegistryBinary(section.c_str(), entry, data) || data.size() != 4)
        return -1; // missing
    std::uint32_t value;
    std::memcpy(&value, data.data(), 4);
    return value;
}

std::wstring StoredText(const std::wstring& section, const wchar_t* entry)
{
    return Profile::ReadRegistryString(section.c_str(), entry, L"<missing>");
}

Settings::CustomText Field(const wchar_t* name, std::uint16_t group, std::uint16_t element, const wchar_t* format)
{
    Settings::CustomText field;
    field.Name = name;
    field.Group = group;
    field.Element = element;
    field.Format = format;
    return field;
}

TEST_F(CustomTextsTest, StoredFieldsAreLoadedWithTheGroupInTheHighHalfOfTheTag)
{
    PutField(L"Pixels", L"Pixel data", 0x7FE00010, L"%s");
    PutField(L"Private", L"Private item", 0x80010002, L"[%s]");
    qvtest::PutValue(L"Custom Text\\Bare", L"Other", REG_DWORD, "\0\0\0\0", 4);

    Settings::CustomTextMap texts;
    Settings::GetCustomTexts(texts);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[L"Pixels"].Name, L"Pixel data");
    EXPECT_EQ(texts[L"Pixels"].Group, 0x7FE0);
    EXPECT_EQ(texts[L"Pixels"].Element, 0x0010);
    EXPECT_EQ(texts[L"Pixels"].Format, L"%s");
    EXPECT_EQ(texts[L"Private"].Group, 0x8001);
    EXPECT_EQ(texts[L"Private"].Element, 0x0002);
    // Missing values read as 0 and empty.
    EXPECT_EQ(texts[L"Bare"].Name, L"");
    EXPECT_EQ(texts[L"Bare"].Group, 0);
    EXPECT_EQ(texts[L"Bare"].Element, 0);

    const Settings::CustomText one = Settings::GetCustomText(L"Private");
    EXPECT_EQ(one.Name, L"Private item");
    EXPECT_EQ(one.Format, L"[%s]");
}

TEST_F(CustomTextsTest, AnUnknownNameGivesTheEmptyRecordWithTheNoneTag)
{
    PutField(L"Known", L"Known", 0x00100010, L"%s");
    const Settings::CustomText none = Settings::GetCustomText(L"Unknown");
    EXPECT_EQ(none.Name, L"");
    EXPECT_EQ(none.Format, L"");
    EXPECT_EQ(none.Group, 0xFFFF);
    EXPECT_EQ(none.Element, 0xFFFF);
}

TEST_F(CustomTextsTest, TheFieldsAreReadOnceAndAgainAfterTheReset)
{
    PutField(L"A", L"First", 0x00100010, L"%s");
    EXPECT_EQ(Settings::GetCustomText(L"A").Name, L"First");
    PutField(L"A", L"Second", 0x00100010, L"%s");
    PutField(L"B", L"New", 0x00100020, L"%s");
    EXPECT_EQ(Settings::GetCustomText(L"A").Name, L"First");
    EXPECT_EQ(Settings::GetCustomText(L"B").Group, 0xFFFF);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetCustomText(L"A").Name, L"Second");
    EXPECT_EQ(Settings::GetCustomText(L"B").Name, L"New");
}

TEST_F(CustomTextsTest, MapsDifferInAnyPartOfAnyFieldButNotInTheOrderTheyWereFilled)
{
    PutField(L"A", L"Name A", 0x00100010, L"fa");
    PutField(L"B", L"Name B", 0x00200030, L"fb");

    Settings::CustomTextMap same;
    same[L"B"] = Field(L"Name B", 0x0020, 0x0030, L"fb");
    same[L"A"] = Field(L"Name A", 0x0010, 0x0010, L"fa");
    EXPECT_FALSE(Settings::CustomTextsDiffer(same));

    struct Case {
        const char* what;
        Settings::CustomTextMap texts;
    } cases[] = {
        {"fewer", {{L"A", Field(L"Name A", 0x0010, 0x0010, L"fa")}}},
        {"identifier", {{L"A", Field(L"Name A", 0x0010, 0x0010, L"fa")}, {L"C", Field(L"Name B", 0x0020, 0x0030, L"fb")}}},
        {"name", {{L"A", Field(L"Name a", 0x0010, 0x0010, L"fa")}, {L"B", Field(L"Name B", 0x0020, 0x0030, L"fb")}}},
        {"group", {{L"A", Field(L"Name A", 0x0011, 0x0010, L"fa")}, {L"B", Field(L"Name B", 0x0020, 0x0030, L"fb")}}},
        {"element", {{L"A", Field(L"Name A", 0x0010, 0x0010, L"fa")}, {L"B", Field(L"Name B", 0x0020, 0x0031, L"fb")}}},
        {"format", {{L"A", Field(L"Name A", 0x0010, 0x0010, L"fa")}, {L"B", Field(L"Name B", 0x0020, 0x0030, L"fB")}}},
        {"more", {{L"A", Field(L"Name A", 0x0010, 0x0010, L"fa")}, {L"B", Field(L"Name B", 0x0020, 0x0030, L"fb")},
                  {L"C", Field(L"", 0, 0, L"")}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_TRUE(Settings::CustomTextsDiffer(test.texts));
    }
}

TEST_F(CustomTextsTest, SavingAnUnchangedMapWritesAndDeletesNothing)
{
    PutField(L"A", L"Name A", 0x00100010, L"fa");
    Settings::CustomTextMap texts;
    Settings::GetCustomTexts(texts);
    // Changed behind the loaded map's back: a write would put the old name back.
    PutText(L"Custom Text\\A", L"Name", L"Changed");
    Settings::SaveCustomTexts(texts);
    EXPECT_EQ(StoredText(L"Custom Text\\A", L"Name"), L"Changed");
    EXPECT_EQ(StoredInt(L"Custom Text\\A", L"Tag"), 0x00100010);
}

TEST_F(CustomTextsTest, AFieldWhoseElementChangedIsRewrittenWhole)
{
    PutField(L"A", L"Name A", 0x00100010, L"fa");
    Settings::CustomTextMap texts;
    Settings::GetCustomTexts(texts);
    PutText(L"Custom Text\\A", L"Name", L"Changed");
    PutText(L"Custom Text\\A", L"Format", L"Changed");
    texts[L"A"].Element = 0x0020;
    Settings::SaveCustomTexts(texts);
    EXPECT_EQ(StoredText(L"Custom Text\\A", L"Name"), L"Name A");
    EXPECT_EQ(StoredInt(L"Custom Text\\A", L"Tag"), 0x00100020);
    EXPECT_EQ(StoredText(L"Custom Text\\A", L"Format"), L"fa");
    EXPECT_FALSE(Settings::CustomTextsDiffer(texts));
}

TEST_F(CustomTextsTest, SavingWritesNewFieldsAndDeletesTheSubkeysOfDroppedOnes)
{
    PutField(L"Gone", L"Gone", 0x00100010, L"%s");
    qvtest::PutValue(L"Custom Text\\Gone\\Inner", L"Extra", REG_DWORD, "\1\0\0\0", 4);
    PutField(L"Kept", L"Kept", 0x00100020, L"%s");

    Settings::CustomTextMap texts;
    texts[L"Kept"] = Field(L"Kept", 0x0010, 0x0020, L"%s");
    texts[L"High"] = Field(L"High group", 0x8000, 0xFFFE, L"<%s>");
    texts[L"Pixels"] = Field(L"Pixels", 0x7FE0, 0x0010, L"%s");
    Settings::SaveCustomTexts(texts);

    EXPECT_FALSE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\Custom Text\\Gone"));
    EXPECT_TRUE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\Custom Text\\Kept"));
    EXPECT_EQ(StoredInt(L"Custom Text\\High", L"Tag"), 0x8000FFFE);
    EXPECT_EQ(StoredInt(L"Custom Text\\Pixels", L"Tag"), 0x7FE00010);
    EXPECT_EQ(StoredText(L"Custom Text\\High", L"Name"), L"High group");
    EXPECT_EQ(StoredText(L"Custom Text\\High", L"Format"), L"<%s>");
    EXPECT_EQ(Settings::GetCustomText(L"Gone").Group, 0xFFFF);

    // The store reads back as what was saved.
    Settings::ResetCache();
    EXPECT_FALSE(Settings::CustomTextsDiffer(texts));
    const Settings::CustomText high = Settings::GetCustomText(L"High");
    EXPECT_EQ(high.Group, 0x8000);
    EXPECT_EQ(high.Element, 0xFFFE);
}

}
