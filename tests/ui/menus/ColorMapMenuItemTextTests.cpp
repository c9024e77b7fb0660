// The texts of colour-map menu items: maps written as numbers of the thread's payload table and
// read back with their forms, partners and widths; numbers that name nothing, and labels that
// carry the marker and numbers of their own.
#include "ui/menus/ColorMapMenuItemText.h"

#include "imagedata/ColorMaps.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace colormapitemtest {
namespace {

using ColorMaps::ColorMap;
using ColorMaps::GetColorMap;
using menus::BuildColorMapMenuItemText;
using menus::MenuPayloadTable;
using menus::ReadColorMapMenuItemText;

// Writes colour-map menu texts with BuildColorMapMenuItemText and reads them back with
// ReadColorMapMenuItemText. The builder puts the maps into the thread's MenuPayloadTable and
// writes their numbers after the label and the marker; the reader looks the numbers up again and
// hands out references of its own. A number is good only until its entry is dropped, so the order
// of build, read and DropAll decides what a test sees. The fixture empties the shared table on
// both sides of each test.
class ColorMapItemTexts : public ::testing::Test {
protected:
    void SetUp() override { MenuPayloadTable::DropAll(); }
    void TearDown() override { MenuPayloadTable::DropAll(); }
};

TEST_F(ColorMapItemTexts, ATextReadBackGivesTheSameMapsFormsAndWidth)
{
    struct Case {
        const char* name;
        std::wstring label;
        ColorMap map;
        ColorMap partner;
        int width;
    };
    // The labels with colons and hashes show that the reader looks for the marker and not for the
    // first separator. Widths 0 and -5 come back as written and are not replaced by the default
    // width.
    const Case cases[] = {
        {"named map", L"Hot iron", GetColorMap(2), {}, 167},
        {"inverted map", L"Hot iron (inv.)", GetColorMap(5), {}, 200},
        {"fusion pair with an inverted partner", L"", GetColorMap(66), GetColorMap(68).Flipped(), 334},
        {"default entry's label", L"* Gray", GetColorMap(0), {}, 0},
        {"label with colons and a hash", L"a:1:b#2", GetColorMap(14), {}, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring text = BuildColorMapMenuItemText(c.label, c.map, c.partner, c.width);
        // The marker "# COLOR MAP ##" is 14 characters long, so this compares the label and the
        // whole marker and leaves out the numbers, which differ from run to run.
        EXPECT_EQ(text.substr(0, c.label.size() + 14), c.label + L"# COLOR MAP ##");
        const menus::ColorMapMenuItemPayload item = ReadColorMapMenuItemText(text);
        EXPECT_EQ(item.label, c.label);
        EXPECT_TRUE(item.map == c.map);
        EXPECT_TRUE(item.partner == c.partner);
        EXPECT_EQ(item.width, c.width);
    }
}

TEST_F(ColorMapItemTexts, TheTextHoldsNumbersAndFlagsAndTheItemHoldsItsOwnReferences)
{
    const std::uint32_t entries[] = {0x00112233u, 0x00445566u};
    const ColorMap made = ColorMaps::CreateColorMap(2, entries);
    // Starting from one reference makes the counts below exact: each holder added later shows as
    // one more.
    ASSERT_EQ(made.map->use_count(), 1);
    // The flipped form is a temporary that shares the map with `made`, so after this statement
    // just `made` and the table hold it.
    const std::wstring text = BuildColorMapMenuItemText(L"Own", made.Flipped(), {}, 90);
    const std::wstring payload = text.substr(text.find(L"##") + 2);
    // "<number>:1:0:0:90" with a decimal number; no address in sight.
    ASSERT_NE(payload.find(L':'), std::wstring::npos);
    // The first character that is no digit must be the first colon. An address such as 0x7f would
    // stop at the x.
    EXPECT_EQ(payload.find_first_not_of(L"0123456789"), payload.find(L':'));
    // After the number come 1 for the inverted form, 0 for no partner, 0 for the partner's form,
    // and the width 90.
    EXPECT_EQ(payload.substr(payload.find(L':')), L":1:0:0:90");
    EXPECT_EQ(made.map->use_count(), 2) << "the table holds the map while the menu is open";

    const menus::ColorMapMenuItemPayload item = ReadColorMapMenuItemText(text);
    // Three holders now: `made`, the table's entry and the item just read.
    EXPECT_EQ(made.map->use_count(), 3);
    MenuPayloadTable::DropAll();
    EXPECT_EQ(made.map->use_count(), 2) << "the item keeps the map after its menu's entries go";
    EXPECT_TRUE(item.map == made.Flipped());
}

TEST_F(ColorMapItemTexts, NumbersThatNameNoMapReadAsNone)
{
    int object = 0;
    const auto pointer = MenuPayloadTable::AddPointer(menus::MenuPayloadKind::PointerChoice, &object);
    // Both numbers in this text are good when it is written; the DropAll below is what makes them
    // stale.
    const std::wstring closed = BuildColorMapMenuItemText(L"Closed", GetColorMap(2), GetColorMap(68), 167);
    // What a closed chain does to the entries it read.
    MenuPayloadTable::DropAll();
    struct Case {
        const char* name;
        std::wstring text;
    };
    const Case cases[] = {
        {"no map written", BuildColorMapMenuItemText(L"None", {}, {}, 150)},
        {"a closed menu's numbers", closed},
        {"a number of another kind", L"Other# COLOR MAP ##" + std::to_wstring(pointer) + L":0:0:0:150"},
        {"a number never issued", L"Never# COLOR MAP ##987654321:0:0:0:150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const menus::ColorMapMenuItemPayload item = ReadColorMapMenuItemText(c.text);
        // Just the maps are checked here: a number that cannot be looked up must give an empty
        // map, for the main map and the partner alike.
        EXPECT_FALSE(item.map);
        EXPECT_FALSE(item.partner);
    }
}

TEST_F(ColorMapItemTexts, PayloadsThatAreNotTheBuildersNameNothing)
{
    const std::wstring good = BuildColorMapMenuItemText(L"", GetColorMap(2), {}, 120);
    // With an empty label the marker's "##" is at 12, so the digits start at 14. For a number 7
    // the colon is at 15 and the length is 15 - 12 - 2 = 1.
    const std::wstring number = good.substr(good.find(L"##") + 2, good.find(L':') - good.find(L"##") - 2);
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring label;
    };
    // Ends after the first of the marker's two closing hashes, so a case can stop there; the
    // others add the second hash themselves.
    const std::wstring marker = L"# COLOR MAP #";
    // The cases with `number` use one whose entry is still in the table, so it is the shape of the
    // payload that gets them refused. The width 2147483648 is one more than a signed 32-bit
    // integer holds.
    const Case cases[] = {
        {"no marker", L"Hot iron", L"Hot iron"},
        {"nothing after the marker", L"A" + marker, L"A"},
        {"an address", L"A" + marker + L"#0x7ffd1234:0:00000000:0:120", L"A"},
        {"a field short", L"A" + marker + L"#" + number + L":0:0:0", L"A"},
        {"a field more", L"A" + marker + L"#" + number + L":0:0:0:120:1", L"A"},
        {"a width that is no number", L"A" + marker + L"#" + number + L":0:0:0:12x", L"A"},
        {"a width past 32 bits", L"A" + marker + L"#" + number + L":0:0:0:2147483648", L"A"},
        {"an empty flag", L"A" + marker + L"#" + number + L"::0:0:120", L"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const menus::ColorMapMenuItemPayload item = ReadColorMapMenuItemText(c.text);
        EXPECT_EQ(item.label, c.label);
        EXPECT_FALSE(item.map);
        // A payload is taken whole or not at all: a wrong field count drops the map and also the
        // readable width 120, and the default width stands in.
        EXPECT_EQ(item.width, menus::kDefaultColorMapItemWidth);
    }
}

TEST_F(ColorMapItemTexts, ALabelCarryingTheMarkerAndANumberNamesNothingOfItsOwn)
{
    // A name read from data that imitates an item text naming another item's map.
    const std::wstring other = BuildColorMapMenuItemText(L"Grey", GetColorMap(0), {}, 167);
    // The copied number belongs to a live entry, so a reader that trusted it would really find the
    // gray map.
    const std::wstring forged = L"X" + other.substr(other.find(L"# COLOR MAP #"));
    // The text now holds two markers, first the label's with width 167, then the builder's with
    // width 140. The reader must go by the last one; going by the first would cut the label to "X"
    // and lose map 2.
    const std::wstring text = BuildColorMapMenuItemText(forged, GetColorMap(2), {}, 140);
    const menus::ColorMapMenuItemPayload item = ReadColorMapMenuItemText(text);
    EXPECT_EQ(item.label, forged);
    EXPECT_TRUE(item.map == GetColorMap(2));
    EXPECT_EQ(item.width, 140);
}

}
}
