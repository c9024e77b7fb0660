/*
 * Pins down the colour tables and the rules for looking them up, flipping, listing, pairing and
 * creating them. A ColorMap value pairs a shared map object with an inverted flag, and GetForm
 * picks the table and identifier that belong to that flag. Built-in maps are fetched by number and
 * compared with palette files, literal entries and expected orders, while created maps are checked
 * against the formula that spreads their entries over 256 places. Both kinds are also checked for
 * how the shared object is counted and compared.
 */
#include "imagedata/ColorMaps.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using ColorMaps::ColorMap;
using ColorMaps::GetColorMap;

struct Rgb {
    int red;
    int green;
    int blue;
};

// Unpacks an entry laid out as 0x00RRGGBB: 0x00102030 gives red 16, green 32, blue 48. The map
// must not be empty and the index must lie in 0 to 255, as neither is checked here.
Rgb EntryOf(const ColorMap& map, int index)
{
    const std::uint32_t entry = map.GetForm()->table[static_cast<std::size_t>(index)];
    return Rgb{static_cast<int>(entry >> 16 & 0xFF), static_cast<int>(entry >> 8 & 0xFF), static_cast<int>(entry & 0xFF)};
}

// The 8-bit entries of one palette channel, packed two to a word (low byte first).
std::vector<int> ReadPaletteChannel(DcmDataset& dataset, const DcmTagKey& descriptorTag, const DcmTagKey& dataTag)
{
    Uint16 bits = 0;
    // Position 2 is the third value of the descriptor, the number of bits per entry. The checks
    // are EXPECT because the ASSERT forms need a function that returns void.
    EXPECT_TRUE(dataset.findAndGetUint16(descriptorTag, bits, 2).good());
    EXPECT_EQ(bits, 8);
    // The words stay owned by the dataset, so the values are copied out. If the read fails, count
    // stays 0 and the caller's size check stops the test.
    const Uint16* words = nullptr;
    unsigned long count = 0;
    EXPECT_TRUE(dataset.findAndGetUint16Array(dataTag, words, &count).good());
    std::vector<int> values;
    for (unsigned long i = 0; i < count; ++i) {
        // A word of 0x2010 gives 0x10 and then 0x20, so 128 words make the 256 entries the caller
        // expects.
        values.push_back(words[i] & 0xFF);
        values.push_back(words[i] >> 8);
    }
    return values;
}

TEST(ColorMaps, StoredTablesEqualTheStandardPalettes)
{
    struct Case {
        const char* file;
        std::int32_t identifier;
    };
    const Case cases[] = {{"hotiron.dcm", 2}, {"pet.dcm", 14}, {"hotmetalblue.dcm", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile((std::string(QV_PYDICOM_PALETTES) + "/" + c.file).c_str()).good());
        DcmDataset& dataset = *file.getDataset();
        const auto red = ReadPaletteChannel(dataset, DCM_RedPaletteColorLookupTableDescriptor,
                                            DCM_RedPaletteColorLookupTableData);
        const auto green = ReadPaletteChannel(dataset, DCM_GreenPaletteColorLookupTableDescriptor,
                                              DCM_GreenPaletteColorLookupTableData);
        const auto blue = ReadPaletteChannel(dataset, DCM_BluePaletteColorLookupTableDescriptor,
                                             DCM_BluePaletteColorLookupTableData);
        // The sizes are asserted, not merely expected, because the loop below indexes all three
        // channels up to 255.
        ASSERT_EQ(red.size(), 256u);
        ASSERT_EQ(green.size(), 256u);
        ASSERT_EQ(blue.size(), 256u);
        const ColorMap map = GetColorMap(c.identifier);
        ASSERT_TRUE(map);
        for (int i = 0; i < 256; ++i) {
            SCOPED_TRACE(i);
            const Rgb entry = EntryOf(map, i);
            EXPECT_EQ(entry.red, red[static_cast<std::size_t>(i)]);
            EXPECT_EQ(entry.green, green[static_cast<std::size_t>(i)]);
            EXPECT_EQ(entry.blue, blue[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(ColorMaps, EveryFormCarriesItsIdentifierTextAndName)
{
    // The text is the fixed identifier string and the name is what is displayed; they can differ,
    // as in HotMetalBlue and Hot metal, and the fusion and sub-fusion forms have an empty name.
    struct Case {
        std::int32_t identifier;
        const char* text;
        const char* name;
        bool inverted;
    };
    const Case cases[] = {
        {0, "GRAY", "Gray", false},
        {1, "PET2", "PET 2", false},
        {2, "HotIron", "Hot iron", false},
        {3, "GRAYInv", "Gray (inv.)", true},
        {4, "PET2Inv", "PET 2 (inv.)", true},
        {5, "HotIronInv", "Hot iron (inv.)", true},
        {6, "RAINBOW", "Rainbow", false},
        {7, "RAINBOWInv", "Rainbow (inv.)", true},
        {8, "HotMetalBlue", "Hot metal", false},
        {9, "HotMetalBlueInv", "Hot metal (inv.)", true},
        {10, "RAINBOW2", "Rainbow 2", false},
        {11, "RAINBOW2Inv", "Rainbow 2 (inv.)", true},
        {14, "PET", "PET", false},
        {15, "PETInv", "PET (inv.)", true},
        {16, "SUB_FUSION1", "", false},
        {17, "SUB_FUSION2", "", false},
        {18, "SUB_FUSION3", "", false},
        {19, "SUB_FUSION4", "", false},
        {66, "FUSION1A", "", false},
        {67, "FUSION1AInv", "", true},
        {68, "FUSION1B", "", false},
        {69, "FUSION1BInv", "", true},
        {70, "FUSION2A", "", false},
        {71, "FUSION2AInv", "", true},
        {72, "FUSION2B", "", false},
        {73, "FUSION2BInv", "", true},
        {74, "FUSION3A", "", false},
        {75, "FUSION3AInv", "", true},
        {76, "FUSION3B", "", false},
        {77, "FUSION3BInv", "", true},
    };
    // Holds object addresses, so that the two forms of one map count once.
    std::set<const void*> maps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const ColorMap map = GetColorMap(c.identifier);
        ASSERT_TRUE(map);
        EXPECT_EQ(map.GetIdentifier(), c.identifier);
        EXPECT_EQ(map.inverted, c.inverted);
        EXPECT_STREQ(map.GetForm()->identifierText, c.text);
        EXPECT_EQ(map.GetDisplayName(), c.name);
        // Both forms of one map come from one object; every call gives that object.
        EXPECT_EQ(GetColorMap(c.identifier), map);
        maps.insert(map.map.get());
    }
    // The 30 rows come from 17 objects: seven normal and inverted pairs numbered up to 15, four
    // sub-fusion maps with a single row each, and six fusion pairs.
    EXPECT_EQ(maps.size(), 17u);
}

TEST(ColorMaps, NumbersThatNameNoFormGiveEmptyValues)
{
    // These are the gaps and edges of the numbering: 12 and 13 lie between 11 and 14, 20 to 65
    // between 19 and 66, and 78 follows the last form. The extreme integers would expose a lookup
    // that indexes without a range check.
    std::vector<std::int32_t> numbers = {12, 13, 78, 79, 1000, -1, -2, INT_MIN, INT_MAX};
    for (std::int32_t n = 20; n <= 65; ++n)
        numbers.push_back(n);
    for (const std::int32_t n : numbers) {
        SCOPED_TRACE(n);
        const ColorMap map = GetColorMap(n);
        EXPECT_FALSE(map);
        // An empty value can still be asked for its identifier and name; -1 and the empty text
        // stand for no form.
        EXPECT_EQ(map.GetIdentifier(), -1);
        EXPECT_EQ(map.GetDisplayName(), "");
    }
}

TEST(ColorMaps, InvertedFormsAreReversalsExceptTheSubFusionMaps)
{
    // The normal forms of the maps that have a separate inverted form.
    for (const std::int32_t identifier : {0, 1, 2, 6, 8, 10, 14, 66, 68, 70, 72, 74, 76}) {
        SCOPED_TRACE(identifier);
        const ColorMap normal = GetColorMap(identifier);
        const ColorMap inverted = normal.Flipped();
        // The first three maps have their inverted forms three numbers higher (0 to 3, 1 to 4, 2
        // to 5); the others have them next to the normal form, such as 66 and 67.
        EXPECT_EQ(inverted.GetIdentifier(), identifier == 0 ? 3 : identifier == 1 ? 4 : identifier == 2 ? 5 : identifier + 1);
        for (std::size_t i = 0; i < 256; ++i)
            ASSERT_EQ(inverted.GetForm()->table[i], normal.GetForm()->table[255 - i]) << i;
    }
    // Flipping a sub-fusion map changes nothing that can be seen through its form: table, number
    // and text stay the same.
    for (const std::int32_t identifier : {16, 17, 18, 19}) {
        SCOPED_TRACE(identifier);
        const ColorMap normal = GetColorMap(identifier);
        const ColorMap inverted = normal.Flipped();
        EXPECT_EQ(inverted.GetForm()->table, normal.GetForm()->table);
        EXPECT_EQ(inverted.GetIdentifier(), identifier);
        EXPECT_STREQ(inverted.GetForm()->identifierText, normal.GetForm()->identifierText);
    }
}

TEST(ColorMaps, TellingEntries)
{
    struct Case {
        std::int32_t identifier;
        int index;
        Rgb expected;
    };
    // The entries sit where a table bends or rounds. Map 16 falls to black at 128 and then climbs
    // by two, so 200 gives 2 * 72 = 144 and 254 gives 252, yet 255 ends at 255. Map 68 at entry 9
    // expects green 4, half of 9 rounded down. Map 6 gains five per step, from 250 at entry 50 to
    // 255 at 51.
    const Case cases[] = {
        {0, 0, {0, 0, 0}},       {0, 200, {200, 200, 200}}, {3, 0, {255, 255, 255}},
        {2, 128, {255, 0, 0}},   {2, 129, {255, 2, 0}},     {14, 63, {0, 128, 125}},
        {8, 128, {116, 17, 97}}, {10, 254, {255, 240, 243}}, {10, 255, {255, 255, 255}},
        {10, 0, {0, 0, 0}},      {10, 56, {0, 200, 255}},   {6, 0, {255, 0, 0}},
        {6, 50, {255, 250, 0}},  {6, 51, {255, 255, 0}},    {6, 255, {255, 0, 255}},
        {1, 15, {170, 0, 85}},   {1, 23, {127, 0, 42}},     {1, 255, {0, 0, 170}},
        {66, 255, {255, 127, 0}}, {68, 9, {0, 4, 9}},       {70, 9, {9, 0, 4}},
        {72, 9, {0, 9, 4}},      {74, 9, {4, 9, 0}},        {76, 9, {4, 0, 9}},
        {16, 0, {0, 128, 255}},  {16, 1, {0, 127, 254}},    {16, 127, {0, 1, 2}},
        {16, 128, {0, 0, 0}},    {16, 200, {144, 0, 0}},    {16, 254, {252, 0, 0}},
        {16, 255, {255, 0, 0}},  {17, 0, {0, 128, 255}},    {17, 200, {0, 0, 0}},
        {18, 0, {0, 0, 0}},      {18, 255, {255, 0, 0}},    {19, 100, {0, 0, 0}},
        {19, 200, {36, 144, 36}}, {19, 255, {63, 255, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.identifier << " entry " << c.index);
        const Rgb entry = EntryOf(GetColorMap(c.identifier), c.index);
        EXPECT_EQ(entry.red, c.expected.red);
        EXPECT_EQ(entry.green, c.expected.green);
        EXPECT_EQ(entry.blue, c.expected.blue);
    }
    // The fourth byte of every entry is 0.
    for (const ColorMap& map : ColorMaps::GetColorMapList())
        for (const std::uint32_t entry : map.GetForm()->table)
            ASSERT_EQ(entry >> 24, 0u);
}

// Turns a list into numbers in the same order, so that a failed comparison prints readable values.
// The number tells the normal form from the inverted one, except for sub-fusion maps, and an empty
// value shows as -1.
std::vector<std::int32_t> Identifiers(const std::vector<ColorMap>& maps)
{
    std::vector<std::int32_t> identifiers;
    identifiers.reserve(maps.size());
    for (const ColorMap& map : maps)
        identifiers.push_back(map.GetIdentifier());
    return identifiers;
}

TEST(ColorMaps, ListsHoldTheirMapsInOrder)
{
    // Each normal form is followed directly by its inverted one, but the maps themselves are not
    // in numeric order. Fusion and sub-fusion maps are left out.
    EXPECT_EQ(Identifiers(ColorMaps::GetColorMapList()),
              (std::vector<std::int32_t>{0, 3, 2, 5, 14, 15, 8, 9, 1, 4, 6, 7, 10, 11}));
    EXPECT_EQ(Identifiers(ColorMaps::GetFusionColorMapList()), (std::vector<std::int32_t>{66, 68, 70, 72, 74, 76}));
    // Same six maps as the fusion list with each pair swapped, so equal positions in the two lists
    // hold partners: 66 faces 68, and 70 faces 72.
    EXPECT_EQ(Identifiers(ColorMaps::GetFusedColorMapList()), (std::vector<std::int32_t>{68, 66, 72, 70, 76, 74}));
    EXPECT_EQ(Identifiers(ColorMaps::GetSubFusionColorMapList()), (std::vector<std::int32_t>{16, 17, 18, 19}));
}

TEST(ColorMaps, AListWithADefaultEntryLeadsWithItThenOffersEveryMap)
{
    const std::vector<std::int32_t> all = Identifiers(ColorMaps::GetColorMapList());
    struct Case {
        const char* what;
        ColorMaps::ColorMap defaultMap;
    };
    const Case cases[] = {
        {"the hot iron default", ColorMaps::GetColorMap(2)},
        {"no default", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ColorMaps::ColorMap> offered = ColorMaps::WithDefaultEntry(c.defaultMap);
        // The default is added and not moved: with map 2 as default there are 15 entries, and map
        // 2 stands both in front and at its usual place. An empty default also takes up the front
        // entry.
        ASSERT_EQ(offered.size(), all.size() + 1);
        EXPECT_EQ(offered.front(), c.defaultMap);
        EXPECT_EQ(Identifiers({offered.begin() + 1, offered.end()}), all);
    }
}

TEST(ColorMaps, PartnersAndNormalizedFusionForms)
{
    struct Case {
        std::int32_t identifier;
        std::int32_t partner;
    };
    // Partners exist between normal fusion forms and work both ways. Inverted fusion forms such as
    // 67, ordinary maps, sub-fusion maps and -1 have none.
    const Case partners[] = {{66, 68}, {68, 66}, {70, 72}, {72, 70}, {74, 76}, {76, 74},
                             {67, -1}, {69, -1}, {77, -1}, {0, -1},  {16, -1}, {-1, -1}};
    for (const Case& c : partners) {
        SCOPED_TRACE(c.identifier);
        const ColorMap partner = ColorMaps::GetPartnerColorMap(c.identifier);
        EXPECT_EQ(partner.GetIdentifier(), c.partner);
        EXPECT_FALSE(partner.inverted);
    }
    // The second number is here the expected result, not a partner. Inverted fusion forms go back
    // to their normal form, while ordinary inverted forms such as 3 and 5 stay inverted.
    const Case normalized[] = {{67, 66}, {69, 68}, {71, 70}, {73, 72}, {75, 74}, {77, 76},
                               {70, 70}, {3, 3},   {5, 5},   {16, 16}};
    for (const Case& c : normalized) {
        SCOPED_TRACE(c.identifier);
        const ColorMap result = ColorMaps::NormalizeFusionColorMap(GetColorMap(c.identifier));
        EXPECT_EQ(result.GetIdentifier(), c.partner);
        // Normalizing may change the flag but must keep the same map object.
        EXPECT_EQ(result.map, GetColorMap(c.identifier).map);
    }
    EXPECT_FALSE(ColorMaps::NormalizeFusionColorMap(ColorMap{}));
}

TEST(ColorMaps, EmptyValuesFlipAndCompare)
{
    const ColorMap empty;
    // The flag flips even without a map, and the value still counts as empty.
    EXPECT_TRUE(empty.Flipped().inverted);
    EXPECT_FALSE(empty.Flipped());
    EXPECT_EQ(empty, ColorMap{});
    // Equality takes in the flag, so two values without a map differ when just one of them is
    // flipped.
    EXPECT_FALSE(empty == empty.Flipped());
    EXPECT_EQ(GetColorMap(0).Flipped(), GetColorMap(3));
    EXPECT_FALSE(GetColorMap(0) == GetColorMap(3));
}

TEST(ColorMaps, CreatedMapsSpreadTheirEntries)
{
    const std::uint32_t one[] = {0x00102030};
    const std::uint32_t two[] = {0x00010203, 0x00A0B0C0};
    std::vector<std::uint32_t> full(256);
    // The multiplication binds before the exclusive or, so entry 1 is 0x00FE0101: red falls while
    // green and blue rise, which makes a reversed table or swapped channels visible.
    for (std::uint32_t i = 0; i < 256; ++i)
        full[i] = i * 0x010101u ^ 0x00FF0000u;
    std::vector<std::uint32_t> large(1000);
    // Each entry holds its own index, so the created table shows directly which source entry was
    // read.
    for (std::uint32_t i = 0; i < 1000; ++i)
        large[i] = i;

    struct Case {
        const char* what;
        std::uint32_t count;
        const std::uint32_t* entries;
        // A plain function pointer takes only lambdas without captures, so the expected values are
        // computed from the index and not read from the vectors above.
        std::uint32_t (*expected)(std::size_t i);
    };
    // The source index is i * (count - 1) / 255 + 0.5, cut to an integer. With two entries, i =
    // 127 gives 0.998 and reads entry 0, while i = 128 gives 1.002 and reads entry 1, hence the
    // split at 128. With 256 entries the step is 1 and the table is a plain copy.
    const Case cases[] = {
        {"one entry", 1, one, [](std::size_t) { return 0x00102030u; }},
        {"two entries", 2, two, [](std::size_t i) { return i < 128 ? 0x00010203u : 0x00A0B0C0u; }},
        {"256 entries", 256, full.data(),
         [](std::size_t i) { return static_cast<std::uint32_t>(i) * 0x010101u ^ 0x00FF0000u; }},
        // step 999/255: entry 1 reads source 4 (3.92 + 0.5), entry 255 the last source entry.
        {"1000 entries", 1000, large.data(),
         [](std::size_t i) { return static_cast<std::uint32_t>(static_cast<double>(i) * 999.0 / 255.0 + 0.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColorMap map = ColorMaps::CreateColorMap(c.count, c.entries);
        ASSERT_TRUE(map);
        EXPECT_FALSE(map.inverted);
        EXPECT_EQ(map.GetIdentifier(), -1);
        EXPECT_EQ(map.Flipped().GetIdentifier(), -1);
        EXPECT_EQ(map.GetForm()->identifierText, nullptr);
        EXPECT_EQ(map.GetDisplayName(), "");
        for (std::size_t i = 0; i < 256; ++i) {
            ASSERT_EQ(map.GetForm()->table[i], c.expected(i)) << i;
            // The flipped table is read from the far end, so both forms are checked against one
            // expected value.
            ASSERT_EQ(map.Flipped().GetForm()->table[255 - i], c.expected(i)) << i;
        }
        // The temporary values from Flipped have gone by now, so map must hold the one remaining
        // reference; a higher count would mean that a reference was kept somewhere.
        EXPECT_EQ(map.map->use_count(), 1);
    }
    // A count of zero or a null array gives an empty value and no exception.
    EXPECT_FALSE(ColorMaps::CreateColorMap(0, one));
    EXPECT_FALSE(ColorMaps::CreateColorMap(3, nullptr));
    // Two maps created from the same entries differ, because comparison goes by the map object and
    // not by the table. Both temporaries live until the comparison is done, so their addresses
    // cannot coincide.
    EXPECT_NE(ColorMaps::CreateColorMap(1, one), ColorMaps::CreateColorMap(1, one));
}

TEST(ColorMaps, BuiltInMapsOutliveEveryReference)
{
    // A raw pointer holds no reference, so it cannot itself keep the map alive and hide a wrong
    // deletion.
    const ColorMaps::detail::InvertibleColorMap* grey = GetColorMap(0).map.get();
    {
        // The copies use form 3, which shares its object with form 0, so a hundred references to
        // that object are taken and dropped at the end of the block.
        std::vector<ColorMap> copies(100, GetColorMap(3));
    }
    // A release of the last value handed out never deletes a built-in map.
    EXPECT_EQ(GetColorMap(0).map.get(), grey);
    // Reads the table through the inverted form after the releases, where entry 0 is white.
    EXPECT_EQ(EntryOf(GetColorMap(3), 0).red, 255);
}

}
