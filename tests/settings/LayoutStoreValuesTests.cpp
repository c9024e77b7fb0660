/*
 * Checks the stored layouts: the list of named binary records, the multi-string name lists, the
 * working area and the monitors to skip. Values are written either through the layout functions or
 * directly into the registry, then read back and compared down to their bytes. Reading also has
 * effects on its own, since it creates an absent list and adds to the container that the caller
 * passes.
 */
#include "settings/LayoutStoreValues.h"

#include "settings/Profile.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace qvtest;

class LayoutStore : public EmptyProfile {};

TEST_F(LayoutStore, AMissingListIsCreatedEmpty)
{
    std::map<std::wstring, std::vector<BYTE>> layouts;
    // An absent list is no failure: the read succeeds with no records and leaves the key behind.
    EXPECT_TRUE(Settings::ReadLayoutsList(layouts));
    EXPECT_TRUE(layouts.empty());
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\Layouts\\List"));
}

TEST_F(LayoutStore, EveryValueOfTheListIsARecordWhateverItsType)
{
    const BYTE big[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05};
    PutValue(L"Layouts\\List", L"Binary", REG_BINARY, big, sizeof big);
    // The number is stored lowest byte first, so its record is the bytes 1, 2, 3, 4.
    const std::uint32_t number = 0x04030201;
    PutValue(L"Layouts\\List", L"Number", REG_DWORD, &number, 4);
    PutValue(L"Layouts\\List", L"Empty", REG_BINARY, nullptr, 0);
    const wchar_t text[] = L"ab";
    PutValue(L"Layouts\\List", L"Text", REG_SZ, text, sizeof text);

    std::map<std::wstring, std::vector<BYTE>> layouts;
    ASSERT_TRUE(Settings::ReadLayoutsList(layouts));
    // The size has to be checked before the lookups below, because indexing a map adds any name it
    // does not find. The value without data counts as a record as well.
    ASSERT_EQ(layouts.size(), 4u);
    EXPECT_EQ(layouts[L"Binary"], std::vector<BYTE>(std::begin(big), std::end(big)));
    EXPECT_EQ(layouts[L"Number"], (std::vector<BYTE>{1, 2, 3, 4}));
    EXPECT_TRUE(layouts[L"Empty"].empty());
    EXPECT_FALSE(layouts[L"Text"].empty());

    Settings::DeleteLayoutsListValue(L"Number");
    // Without clearing, the Number record from the first read could remain in the map and hide
    // whether the deletion worked.
    layouts.clear();
    ASSERT_TRUE(Settings::ReadLayoutsList(layouts));
    EXPECT_EQ(layouts.count(L"Number"), 0u);
    EXPECT_EQ(layouts.size(), 3u);
}

TEST_F(LayoutStore, ReplacingARecordDeletesTheOldNameThenWritesTheNewOne)
{
    const BYTE before[] = {1, 2, 3};
    const BYTE after[] = {9, 8};
    struct ReplaceCase {
        const wchar_t* oldName;
        const wchar_t* newName;
        std::vector<std::wstring> left; // value names of the list afterwards
    };
    // An old name that is empty or not in the list deletes nothing, and the new record is written
    // all the same. The second row therefore overwrites My layout, and the third ends with three
    // records.
    const ReplaceCase cases[] = {
        {L"My layout", L"0000000c", {L"0000000c", L"Other"}}, // renamed and numbered anew
        {L"", L"My layout", {L"My layout", L"Other"}},        // rewritten in place
        {L"Missing", L"0000000d", {L"0000000d", L"My layout", L"Other"}},
    };
    for (const ReplaceCase& replace : cases) {
        // Each row needs a list holding just the two records written next, so what the previous
        // row left is removed first.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::WriteLayoutsListValue(before, sizeof before, L"My layout");
        Settings::WriteLayoutsListValue(before, sizeof before, L"Other");
        Settings::ReplaceLayoutsListValue(after, sizeof after, replace.newName, replace.oldName);
        std::map<std::wstring, std::vector<BYTE>> layouts;
        ASSERT_TRUE(Settings::ReadLayoutsList(layouts));
        std::vector<std::wstring> names;
        for (const auto& [name, bytes] : layouts)
            names.push_back(name);
        // The map hands out its names in sorted order, so the expected lists must be sorted too:
        // digits come before M, and M before O.
        EXPECT_EQ(names, replace.left) << replace.newName;
        EXPECT_EQ(layouts[replace.newName], (std::vector<BYTE>{9, 8})) << replace.newName;
        EXPECT_EQ(layouts[L"Other"], (std::vector<BYTE>{1, 2, 3})) << replace.newName;
    }
}

TEST_F(LayoutStore, NameListsAreMultiStringValues)
{
    // The literal adds its own terminator after the written one, which gives the double zero that
    // ends a multi-string. The array holds 18 characters: 10 and 5 for the names and three zeros.
    const wchar_t list[] = L"Two by two\0Stack\0";
    EXPECT_TRUE(Settings::WriteLayoutsValue(list, L"RecentLayouts"));
    DWORD length = 0;
    // Passing no buffer asks for the length alone, counted in characters and including the closing
    // zeros. The second call then fills a buffer of that size.
    ASSERT_TRUE(Settings::ReadLayoutsValue(nullptr, length, L"RecentLayouts"));
    std::vector<wchar_t> buffer(length, L'x');
    ASSERT_TRUE(Settings::ReadLayoutsValue(buffer.data(), length, L"RecentLayouts"));
    EXPECT_EQ(std::wstring(buffer.data(), length), std::wstring(list, sizeof list / sizeof(wchar_t)));
    EXPECT_FALSE(Settings::ReadLayoutsValue(nullptr, length, L"FavouriteLayouts"));
}

TEST_F(LayoutStore, WorkingAreaIsSixteenBytesOrNothing)
{
    RECT area = {1, 2, 3, 4};
    EXPECT_FALSE(Settings::GetLayoutsQAWorkingArea(area));
    EXPECT_TRUE(Settings::SetLayoutsQAWorkingArea({10, -20, 1930, 1080}));
    std::vector<BYTE> stored;
    ASSERT_TRUE(Profile::ReadBinary(L"Layouts", L"QAWorkingArea", stored));
    // The four edges are stored as left, top, right, bottom, lowest byte first: -20 becomes EC FF
    // FF FF, 1930 is 0x078A and 1080 is 0x0438.
    EXPECT_EQ(stored, (std::vector<BYTE>{10, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 0x8A, 7, 0, 0, 0x38, 4, 0, 0}));
    ASSERT_TRUE(Settings::GetLayoutsQAWorkingArea(area));
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.top, -20);
    EXPECT_EQ(area.right, 1930);
    EXPECT_EQ(area.bottom, 1080);

    // Twenty bytes are refused outright rather than cut to sixteen, and the caller's rectangle
    // keeps its contents.
    PutStored(L"Layouts", L"QAWorkingArea", Bytes(std::vector<BYTE>(20, 1)));
    RECT untouched = {5, 6, 7, 8};
    EXPECT_FALSE(Settings::GetLayoutsQAWorkingArea(untouched));
    EXPECT_EQ(untouched.left, 5);
    EXPECT_EQ(untouched.bottom, 8);
}

TEST_F(LayoutStore, SkippedMonitorsAreTheNumbersOfTheText)
{
    // Digits and minus signs together form one piece of text, and other characters separate the
    // pieces. Each piece is read as a number as far as it goes: 1-2 gives 1, a12b-3 gives 12 and
    // -3, and a piece without a readable number, such as --2, gives 0. Repeats are kept, and too
    // large a number becomes INT_MAX.
    const struct {
        const wchar_t* text;
        std::vector<int> monitors;
    } cases[] = {
        {L"", {}},
        {L"2, 3;5", {2, 3, 5}},
        {L"1-2", {1}},
        {L"-", {0}},
        {L"7", {7}},
        {L"a12b-3", {12, -3}},
        {L"4,4", {4, 4}},
        {L"99999999999", {INT_MAX}},
        {L"--2", {0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.text)));
        PutStored(L"Settings", L"SkipLayoutMonitors", Sz(test.text));
        std::vector<int> monitors;
        Settings::GetSkipLayoutMonitors(monitors);
        EXPECT_EQ(monitors, test.monitors);
    }
    // The text of the last row, --2, is still stored, so its 0 is added behind the 9 already
    // there. A caller that wants the stored monitors alone has to pass an empty vector.
    std::vector<int> monitors = {9};
    Settings::GetSkipLayoutMonitors(monitors); // appends
    EXPECT_EQ(monitors, (std::vector<int>{9, 0}));
}

}
