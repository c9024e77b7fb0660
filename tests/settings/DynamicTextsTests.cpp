/*
 * Tests the corner texts of the views from first start to restore: filling an empty profile,
 * upgrading older versions, reading and writing cells, and the fonts, colour, style and margins
 * kept with them. In the registry each view kind has a key under Dynamic Text, each column a
 * subkey of it, and each row a value, with Version beside the kinds. Stored and Store work on the
 * registry directly, while the Settings functions work through a cache. After a direct write a
 * test therefore calls Restart, which drops the cache and loads again, upgrading texts whose
 * version is below 6.
 */
#include "settings/DynamicTexts.h"
#include "settings/MammographyDisplaySettings.h"

#include "settings/DynamicTextDefaults.h"
#include "settings/DynamicTextFonts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using qvtest::PutValue;

// The fallback that Stored passes to the registry read, so that an absent cell is not mistaken for
// one stored as empty text, which is a legitimate default for several cells.
constexpr const wchar_t* kMissing = L"<missing>";

class DynamicTextsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
    // A fresh run on the stored profile.
    static void Restart()
    {
        // The reset has to come first, so that the load takes the cells from the store and not
        // from what the previous run left in memory.
        Settings::ResetCache();
        Settings::LoadDynamicTexts();
    }
};

// The column is part of the key and the row is the value name: cell 2,0 of the image view is value
// "0" in Dynamic Text\Image view\2.
std::wstring Stored(const std::wstring& kind, int column, int row)
{
    const std::wstring section = L"Dynamic Text\\" + kind + L"\\" + std::to_wstring(column);
    return Profile::ReadRegistryString(section.c_str(), std::to_wstring(row).c_str(), kMissing);
}

// Writes behind the cache, so the text counts only after a Restart. A failed ASSERT_TRUE leaves
// just this helper; the calling test is marked as failed but runs on.
void Store(const std::wstring& kind, int column, int row, const std::wstring& text)
{
    const std::wstring section = L"Dynamic Text\\" + kind + L"\\" + std::to_wstring(column);
    ASSERT_TRUE(Profile::WriteString(section.c_str(), std::to_wstring(row).c_str(), text.c_str()));
}

int StoredVersion()
{
    // -99 stands for an absent value and differs from each version the tests write, the negative
    // ones -3 and -1 included.
    return static_cast<int>(Profile::ReadRegistryInt(L"Dynamic Text", L"Version", -99));
}

// Stores the bit pattern of the signed value as a DWORD, so -1 lies in the registry as 0xFFFFFFFF.
void PutInt(const wchar_t* section, const wchar_t* entry, std::int32_t value)
{
    PutValue(section, entry, REG_DWORD, &value, 4);
}

std::u16string Face(const LOGFONTW& font)
{
    return std::u16string(font.lfFaceName);
}

// Every cell of every built-in kind, in memory and in the store, is its built-in default.
void ExpectDefaultsEverywhere()
{
    for (const wchar_t* kind : Settings::kDynamicTextViewKinds) {
        for (int column = 0; column <= 2; ++column) {
            for (int row = 0; row <= 2; ++row) {
                // Narrows the name unit by unit for the narrow message stream; this loses nothing
                // as long as the kind names are ASCII.
                SCOPED_TRACE(testing::Message() << std::string(kind, kind + std::wcslen(kind)) << " " << column << "," << row);
                // Compares the program's defaults with its own store and memory, so a wrong
                // default would pass here. The literal texts are checked in
                // TheBuiltInTemplatesAreTheProgramsOwn.
                const std::wstring expected = Settings::GetDefaultDynamicTextLine(kind, column, row);
                EXPECT_EQ(Stored(kind, column, row), expected);
                EXPECT_EQ(Settings::GetDynamicTextLine(kind, column, row), expected);
            }
        }
    }
}

// A set, because the order in which subkeys are enumerated must not matter to the comparison. The
// font keys show up here too, since they lie beside the view kinds.
std::set<std::wstring> StoredKinds()
{
    std::vector<std::wstring> names;
    Profile::EnumSubKeys(L"Dynamic Text", names);
    return {names.begin(), names.end()};
}

std::set<std::wstring> ExpectedKinds()
{
    std::set<std::wstring> kinds(std::begin(Settings::kDynamicTextViewKinds), std::end(Settings::kDynamicTextViewKinds));
    // These do not come from the list of view kinds: two are the font keys, and the third is left
    // by an upgrade step that runs on an empty profile as well.
    kinds.insert({L"Font", L"Mammography Font", L"Exported view"});
    return kinds;
}

TEST_F(DynamicTextsTest, EmptyProfileGetsEveryBuiltInKindBothFontsAndTheCurrentVersion)
{
    Settings::LoadDynamicTexts();
    ExpectDefaultsEverywhere();
    EXPECT_EQ(StoredVersion(), 6);
    EXPECT_EQ(StoredKinds(), ExpectedKinds());
    // The one cell that the first upgrade step makes for a kind that older versions used.
    EXPECT_EQ(Stored(L"Exported view", 2, 2), L"6|");

    // The load writes the default fonts of heights -12 and -10 into the store, not the -11 font
    // that the getter answers when nothing is stored.
    for (const auto& [section, height] : {std::pair{L"Dynamic Text\\Font", -12}, std::pair{L"Dynamic Text\\Mammography Font", -10}}) {
        std::vector<BYTE> bytes;
        ASSERT_TRUE(Profile::ReadRegistryBinary(section, L"LogFont", bytes));
        // Has to hold before the memcpy below, which reads sizeof font bytes, 92 for a LOGFONTW,
        // whatever the vector's size.
        ASSERT_EQ(bytes.size(), 92u);
        LOGFONTW font{};
        std::memcpy(&font, bytes.data(), sizeof font);
        EXPECT_EQ(font.lfHeight, height);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(font.lfCharSet, 1);
        EXPECT_EQ(Face(font), u"Arial");
    }
}

TEST_F(DynamicTextsTest, TheBuiltInTemplatesAreTheProgramsOwn)
{
    Settings::LoadDynamicTexts();
    struct Case {
        const wchar_t* kind;
        int column, row;
        const wchar_t* text;
    };
    // Spelled out literally, so that an accidental change of a default is caught. The order of
    // items counts: %section_O stands before %Z in the section view but after it in the fusion on
    // section view.
    const Case cases[] = {
        {L"Image view", 0, 0, L"1:%image_identification|1:%orientation|1:%series_description|1:%body_part_examined|1:%contrast_bolus_agent|14"},
        {L"Image view", 0, 2, L"1:%numOfDraws|1:%modality_specific|1:%pixel_size|1:%offset|1:%gantry_tilt|1:%window_and_level"},
        {L"Section view", 2, 2, L"5|1:%section_O|1:%Z|1:%dfov"},
        {L"3D view", 0, 0, L"1:%patient_name|1:%image_identification"},
        {L"3D view", 1, 0, L""},
        {L"Reprojection view", 0, 2, L"1:%reprojection_info"},
        {L"Fusion on image view", 0, 0, L"1:%image_identification|1:%fusion_S|1:%orientation|1:%series_description|1:%body_part_examined|1:%contrast_bolus_agent|14"},
        {L"Fusion on section view", 2, 0, L"18|1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|1:%patient_age_and_sex|1:%accession_number|1:%study_date|1:%study_time"},
        {L"Fusion on section view", 2, 2, L"5|1:%Z|1:%section_O|1:%dfov"},
        {L"DICOM print view", 0, 0, L"1:%S|1:%image|1:%frame_number|1:%orientation|1:%series_description|1:%body_part_examined|1:%contrast_bolus_agent"},
        {L"DICOM print view", 2, 2, L"1:%Z|1:%dfov"},
        {L"Exported image", 2, 2, L"6|1:%Z|1:%dfov"},
        {L"Mammography view", 0, 0, L"8|1:%patient_name|1:%patient_id|1:%birth_date|1:%institution_name|1:%accession_number|1:%study_date|11|14|17"},
        {L"Mammography view", 0, 2, L"12|10|1:%acquisition_date_and_time|1:%pixel_size_magnification|1:%true_size_magnification|1:%pixel_size_original_displayed|1:%window_and_level|7"},
        {L"Mammography view", 1, 0, L""},
        {L"Thumbnail view", 0, 0, L"1:%image_number"},
        {L"Thumbnail view", 2, 2, L""},
        {L"CPR view", 0, 0, L"14|1:%CPR_path_length|1:%CPR_transversal_distance"},
        {L"CPR view", 2, 2, L"1:%Z|1:%Angle"},
        {L"CPR view", 1, 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.kind, c.kind + std::wcslen(c.kind)) << " " << c.column << "," << c.row);
        EXPECT_EQ(Stored(c.kind, c.column, c.row), c.text);
    }
}

TEST_F(DynamicTextsTest, TheDefaultsStampedWithAnOlderVersionUpgradeToThemselves)
{
    // Each upgrade step has to leave current defaults as they are. For example, the step from
    // version 2 adds item 14 to cell 0,0 of the image view, whose default already ends in 14 and
    // so must not get a second one.
    for (const int version : {-3, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Restart(); // writes the defaults
        // Only the stamp is made old; the texts beside it are the current defaults just written.
        PutInt(L"Dynamic Text", L"Version", version);
        Restart();
        ExpectDefaultsEverywhere();
        EXPECT_EQ(StoredVersion(), 6);
        EXPECT_EQ(StoredKinds(), ExpectedKinds());
    }
}

struct Cell {
    const wchar_t* kind;
    int column, row;
    const wchar_t* text;
};

// One row of the upgrade table. The stored cells are laid over a profile full of defaults, so a
// cell not named there holds its default, and a cell not named in expected is not checked.
struct UpgradeCase {
    const char* name;
    int version;
    std::vector<Cell> stored;
    std::vector<Cell> expected;
};

// The steps look for an item in different ways. Item 14 counts as present even inside 140, so
// 1:%a|140 stays. Item 18 needs a bar on one side: 18| and |18 count, while 118 alone does not and
// the top right still gets 18| in front. The path length goes right after item 14, or to the very
// front where there is no 14.
TEST_F(DynamicTextsTest, UpgradeStepsAndTheKeyObjectCheck)
{
    // Item 17 is looked for at version 6 too, so that check does not depend on an upgrade. This is
    // why the image view row of version 4 carries |17 in its input: without it the check would
    // append the item and change the expected text. The rows for item 18 replace the corners of
    // their view, because an 18 left in any of them by the defaults would stop the step.
    const UpgradeCase cases[] = {
        {"3D view bottom right gets item 5", 0,
         {{L"3D view", 2, 2, L"1:%Z"}},
         {{L"3D view", 2, 2, L"5|1:%Z"}}},
        {"an empty 3D view bottom right becomes 5", 0, {{L"3D view", 2, 2, L""}}, {{L"3D view", 2, 2, L"5"}}},
        {"an image view bottom right with 5 alone still gets 6|5|", 0,
         {{L"Image view", 2, 2, L"5|1:%Z"}},
         {{L"Image view", 2, 2, L"6|5|5|1:%Z"}}},
        {"the old exported view keeps its item 6", 0,
         {{L"Exported view", 2, 2, L"6|1:%Z"}},
         {{L"Exported view", 2, 2, L"6|1:%Z"}}},
        {"a negative version is version 0", -1,
         {{L"Section view", 2, 2, L"1:%Z"}},
         {{L"Section view", 2, 2, L"5|1:%Z"}}},
        {"version 1 rewrites the edge cells", 1,
         {{L"Image view", 0, 1, L"custom"}, {L"3D view", 1, 0, L"custom"}},
         {{L"Image view", 0, 1, L"1:%Patient_Orientation"}, {L"3D view", 1, 0, L""}}},
        {"version 2 adds item 14 unless some form of it is there", 2,
         {{L"Image view", 0, 0, L"1:%a|140"}, {L"Section view", 0, 0, L""}, {L"Fusion on image view", 0, 0, L"1:%a"},
          {L"Fusion on section view", 0, 0, L"14"}},
         {{L"Image view", 0, 0, L"1:%a|140"}, {L"Section view", 0, 0, L"14"}, {L"Fusion on image view", 0, 0, L"1:%a|14"},
          {L"Fusion on section view", 0, 0, L"14"}}},
        {"version 3 adds item 14 to the mammography view", 3,
         {{L"Mammography view", 0, 0, L"8|17"}},
         {{L"Mammography view", 0, 0, L"8|17|14"}}},
        {"version 4 puts item 18 in front of the top right", 4,
         {{L"Image view", 0, 0, L"1:%a"}, {L"Image view", 0, 2, L"118"}, {L"Image view", 2, 0, L"1:%c|17"},
          {L"Image view", 2, 2, L"1:%d"}},
         {{L"Image view", 2, 0, L"18|1:%c|17"}, {L"Image view", 0, 2, L"118"}}},
        {"item 18 as 18| counts", 4,
         {{L"Section view", 0, 0, L"1:%a"}, {L"Section view", 0, 2, L"18|"}, {L"Section view", 2, 0, L"1:%c"},
          {L"Section view", 2, 2, L"1:%d"}},
         {{L"Section view", 2, 0, L"1:%c"}}},
        {"item 18 as |18 counts", 4,
         {{L"Section view", 0, 0, L"|18"}, {L"Section view", 2, 0, L"1:%c"}, {L"Section view", 2, 2, L""}},
         {{L"Section view", 2, 0, L"1:%c"}}},
        {"version 5 inserts the path length after item 14", 5,
         {{L"CPR view", 0, 0, L"1:%a|14|1:%b"}},
         {{L"CPR view", 0, 0, L"1:%a|14|1:%CPR_path_length|1:%b"}}},
        {"version 5 puts the path length in front", 5,
         {{L"CPR view", 0, 0, L"1:%a"}},
         {{L"CPR view", 0, 0, L"1:%CPR_path_length|1:%a"}}},
        {"a path length in another corner is enough", 5,
         {{L"CPR view", 0, 0, L"1:%a"}, {L"CPR view", 2, 2, L"1:%CPR_path_length"}},
         {{L"CPR view", 0, 0, L"1:%a"}}},
        {"version 6 upgrades nothing", 6,
         {{L"Image view", 2, 2, L"1:%Z"}, {L"CPR view", 0, 0, L"1:%a"}},
         {{L"Image view", 2, 2, L"1:%Z"}, {L"CPR view", 0, 0, L"1:%a"}}},
        {"item 17 removed from every corner comes back", 6,
         {{L"Image view", 2, 0, L"18|1:%patient_name"}, {L"Fusion on image view", 2, 0, L""},
          {L"Mammography view", 0, 0, L"8|14"}},
         {{L"Image view", 2, 0, L"18|1:%patient_name|17"}, {L"Fusion on image view", 2, 0, L"|17"},
          {L"Mammography view", 0, 0, L"8|14|17"}}},
        {"item 17 in another corner is enough", 6,
         {{L"Image view", 2, 0, L"18"}, {L"Image view", 2, 2, L"6|5|17"}},
         {{L"Image view", 2, 0, L"18"}}},
        {"a kind that is not built in stays", 6,
         {{L"Old view", 1, 1, L"1:%x"}},
         {{L"Old view", 1, 1, L"1:%x"}}},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        // Fills the emptied profile with defaults, so that the cells of the row are the only
        // difference from a normal profile.
        Restart();
        for (const Cell& cell : c.stored)
            Store(cell.kind, cell.column, cell.row, cell.text);
        // Written after the first Restart, which has just stamped the profile with version 6 and
        // would overwrite an earlier value.
        PutInt(L"Dynamic Text", L"Version", c.version);
        Restart();
        for (const Cell& cell : c.expected) {
            SCOPED_TRACE(testing::Message() << std::string(cell.kind, cell.kind + std::wcslen(cell.kind)) << " "
                                            << cell.column << "," << cell.row);
            // The upgraded text must reach both memory and the registry; a step that changed only
            // the cache would otherwise be noticed only at a later start.
            EXPECT_EQ(Settings::GetDynamicTextLine(cell.kind, cell.column, cell.row), cell.text);
            EXPECT_EQ(Stored(cell.kind, cell.column, cell.row), cell.text);
        }
        // A load raises the version but never lowers it. For the rows above, with versions -1 to
        // 6, the result is 6.
        EXPECT_EQ(StoredVersion(), std::max(c.version, 6));
    }
}

TEST_F(DynamicTextsTest, FixedAndDefaultCellsOfTheReader)
{
    Settings::LoadDynamicTexts();
    // This text must stay without effect: the reader answers fixed texts for the CPR transversal
    // view whatever the store holds.
    Store(L"CPR Transversal view", 0, 0, L"stored");
    // With the value gone, the reader has to fall back on the default 1:%image_number and not on
    // empty text.
    ASSERT_TRUE(Profile::DeleteValue(L"Dynamic Text\\Thumbnail view\\0", L"0"));
    Restart();
    EXPECT_EQ(Settings::GetDynamicTextLine(L"CPR Transversal view", 0, 0), L"1:%TransversalView_Number");
    EXPECT_EQ(Settings::GetDynamicTextLine(L"CPR Transversal view", 1, 2), L"1:%Patient_Orientation");
    EXPECT_EQ(Settings::GetDynamicTextLine(L"CPR Transversal view", 2, 1), L"1:%Patient_Orientation");
    EXPECT_EQ(Settings::GetDynamicTextLine(L"CPR Transversal view", 1, 0), L"");
    EXPECT_EQ(Settings::GetDynamicTextLine(L"Thumbnail view", 0, 0), L"1:%image_number");
    EXPECT_EQ(Settings::GetDynamicTextLine(L"Thumbnail view", 0, 1), L"");

    // Column 3 of row 0 and column -1 of row 1 lie outside the grid and share no cell with it.
    Settings::SetDynamicTextLine(L"Image view", 3, 1, L"outside");
    // A position outside the grid is kept as a cell of its own: the text set at 3,1 comes back
    // from there and does not show up at 3,0.
    EXPECT_EQ(Settings::GetDynamicTextLine(L"Image view", 3, 1), L"outside");
    EXPECT_EQ(Settings::GetDynamicTextLine(L"Image view", 3, 0), L"");
}

TEST_F(DynamicTextsTest, MarginsAndSensorMarginAreLoadedWithTheTexts)
{
    PutInt(L"Dynamic Text\\Old view", L"LeftMargin", 3);
    PutInt(L"Dynamic Text\\Old view", L"TopMargin", 4);
    PutInt(L"Dynamic Text\\Old view", L"RightMargin", 5);
    PutInt(L"Dynamic Text\\Old view", L"BottomMargin", 6);
    PutInt(L"Settings", L"SensorMargin", 12);
    Store(L"Old view", 0, 0, L"1:%old");
    // No explicit load is needed: the first getter brings in the margins, the sensor margin and
    // the texts together. The direct writes above are seen because nothing has been cached since
    // SetUp. The kind is not a built-in one, so margins are taken from any stored kind.
    const Settings::DynamicTextMargins margins = Settings::GetDynamicTextMargins(L"Old view");
    EXPECT_EQ(margins.left, 3);
    EXPECT_EQ(margins.top, 4);
    EXPECT_EQ(margins.right, 5);
    EXPECT_EQ(margins.bottom, 6);
    EXPECT_EQ(Settings::GetSensorMargin(), 12);
    EXPECT_EQ(Settings::GetDynamicTextLine(L"Old view", 0, 0), L"1:%old");
    const Settings::DynamicTextMargins unknown = Settings::GetDynamicTextMargins(L"No such view");
    EXPECT_EQ(unknown.left + unknown.top + unknown.right + unknown.bottom, 0);

    PutInt(L"Settings", L"SensorMargin", 20); // read again only after a reset
    EXPECT_EQ(Settings::GetSensorMargin(), 12);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetSensorMargin(), 20);
}

TEST_F(DynamicTextsTest, CellWriterAndRestore)
{
    Settings::SetDynamicTextLine(L"Image view", 2, 1, L"1:%mine");
    // Read from the registry before any restart, so the writer must have stored the text at once
    // and not only cached it.
    EXPECT_EQ(Profile::ReadRegistryString(L"Dynamic Text\\Image view\\2", L"1", L""), L"1:%mine");
    Restart();
    EXPECT_EQ(Settings::GetDynamicTextLine(L"Image view", 2, 1), L"1:%mine");

    Store(L"Thumbnail view", 0, 0, L"1:%other");
    Store(L"Thumbnail view", 1, 1, L"1:%centre");
    Restart();
    Settings::RestoreDefaultDynamicTexts(L"Thumbnail view");
    // The restore has to overwrite cells whose default is empty as well, here 1,1. The sum of
    // column and row is zero only for 0,0, the one cell of this kind with a text.
    for (int column = 0; column <= 2; ++column) {
        for (int row = 0; row <= 2; ++row)
            EXPECT_EQ(Stored(L"Thumbnail view", column, row), column + row == 0 ? L"1:%image_number" : L"") << column << row;
    }

    // Restoring a kind that has no defaults must not leave a new, empty key behind.
    Settings::RestoreDefaultDynamicTexts(L"Empty view");
    EXPECT_FALSE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\Dynamic Text\\Empty view"));

    LOGFONTW font{};
    font.lfHeight = -30;
    Settings::SetDynamicTextFont(&font);
    // The name Font selects the font in place of a view kind and brings back the default height
    // -12, not the -11 of the built-in fallback.
    Settings::RestoreDefaultDynamicTexts(L"Font");
    ASSERT_TRUE(Settings::GetDynamicTextFont(&font));
    EXPECT_EQ(font.lfHeight, -12);

    // Everything at once, after the user changed one cell of every kind.
    for (const wchar_t* kind : Settings::kDynamicTextViewKinds)
        Settings::SetDynamicTextLine(kind, 1, 1, L"1:%changed");
    Settings::RestoreDefaultDynamicTexts(L"");
    // Checks memory and store with no Restart in between, so the restore has to bring both up to
    // date.
    ExpectDefaultsEverywhere();
}

TEST_F(DynamicTextsTest, DefaultEntriesLastForOneCacheGeneration)
{
    Settings::AddDefaultDynamicTextLine(L"Image view", 1, 1, L"1:%centre");
    LOGFONTW big{};
    big.lfHeight = -40;
    Settings::SetDefaultDynamicTextFont(&big);
    // Null is ignored and leaves the -40 font in place, as the read further down confirms.
    Settings::SetDefaultDynamicTextFont(nullptr);
    EXPECT_EQ(Settings::GetDefaultDynamicTextLine(L"Image view", 1, 1), L"1:%centre");
    // The restore writes the added default, which shows that it uses the replaced entries and not
    // the program's own table.
    Settings::RestoreDefaultDynamicTexts(L"Image view");
    EXPECT_EQ(Stored(L"Image view", 1, 1), L"1:%centre");
    LOGFONTW font{};
    ASSERT_TRUE(Settings::GetDefaultDynamicTextFont(&font));
    EXPECT_EQ(font.lfHeight, -40);

    // Drops the added entries: the cell is empty again and the font height is back at -12.
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetDefaultDynamicTextLine(L"Image view", 1, 1), L"");
    ASSERT_TRUE(Settings::GetDefaultDynamicTextFont(&font));
    EXPECT_EQ(font.lfHeight, -12);
}

TEST_F(DynamicTextsTest, StyleAndFontWriters)
{
    EXPECT_EQ(Settings::GetDynamicTextStyle(), 0);
    EXPECT_TRUE(Settings::SetDynamicTextStyle(2));
    EXPECT_EQ(Settings::GetDynamicTextStyle(), 2);
    // Makes the next read come from the registry, which proves that the style was stored and not
    // merely cached.
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetDynamicTextStyle(), 2);

    Settings::SetDynamicTextFontColor(0x00FF8000);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(Profile::ReadRegistryBinary(L"Dynamic Text\\Font", L"Color", bytes));
    // Low byte first: 0x00FF8000 becomes 00 80 FF 00.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x00, 0x80, 0xFF, 0x00}));
    Settings::ResetCache();
    Settings::Colour colour = 0;
    Settings::GetDynamicTextFontColor(colour);
    EXPECT_EQ(colour, 0x00FF8000u);

    LOGFONTW font{};
    ASSERT_TRUE(Settings::GetDynamicTextMammographyFont(&font));  // the getter now holds a copy
    font.lfHeight = -9;
    Settings::SetDynamicTextMammographyFont(&font);
    // Must change neither the cache nor the store; both are checked below for the -9 of the call
    // before.
    Settings::SetDynamicTextMammographyFont(nullptr);
    LOGFONTW cached{};
    ASSERT_TRUE(Settings::GetDynamicTextMammographyFont(&cached));
    EXPECT_EQ(cached.lfHeight, -9);
    ASSERT_TRUE(Profile::ReadRegistryBinary(L"Dynamic Text\\Mammography Font", L"LogFont", bytes));
    ASSERT_EQ(bytes.size(), 92u);
    // -9 is 0xFFFFFFF7, and its low byte comes first in the value.
    EXPECT_EQ(bytes[0], 0xF7);
}

}
