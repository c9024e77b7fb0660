/*
 * Checks the settings getters that cache what they read, and the setters that write through into
 * those caches. A table names for each getter its registry entry, two stored values with their
 * results, and how long the getter keeps a value; one test walks the table and changes the store
 * behind the cache to see which answer comes back. Further tests cover values that cannot be
 * cached, defaults, colours, text forms and lists. As caches outlive a single test, the fixture
 * resets them each time, but those kept for the run survive that, and the tests must allow for a
 * value read earlier.
 */
#include "settings/CachedGetters.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using qvtest::PutValue;

// Every test starts from an empty profile with every resettable cache unread.
class FreshSettings : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // Getters kept for the whole run are not touched by this, so a test must not expect their
        // default here.
        Settings::ResetCache();
    }
};

// Writes a 32-bit REG_DWORD; a negative number is stored by its bit pattern, and the getters are
// expected to give it back as negative.
void PutInt(const wchar_t* section, const wchar_t* entry, std::int32_t value)
{
    PutValue(section, entry, REG_DWORD, &value, 4);
}

// Stores the lowest byte first whatever the machine's own order: 0x123456 becomes 56 34 12 00.
void PutColour(const wchar_t* section, const wchar_t* entry, std::uint32_t value)
{
    const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    PutValue(section, entry, REG_BINARY, bytes, 4);
}

// Decides how Put stores a value: as a REG_DWORD or as four binary bytes.
enum class Kind { Int, Colour };
// How long a getter keeps what it read: until ResetCache, until the program ends, or not at all,
// in which case each call reads the store.
enum class Caching { UntilReset, WholeRun, None };

// One getter with two stored values. The two results of a row must differ, or the test could not
// tell a cached answer from a fresh one.
struct GetterCase {
    const char* name;
    // A plain function pointer, which the lambda from QV_GETTER converts to because it captures
    // nothing.
    std::int64_t (*get)();
    const wchar_t* section;
    const wchar_t* entry;
    Kind kind;
    Caching caching;
    std::int64_t first; // stored first
    // Not always the stored number: a LeftButton of 9 gives 0, and a DisableSplittingOfSeries of 3
    // gives 1.
    std::int64_t firstResult; // what the getter makes of it
    std::int64_t second; // stored next
    std::int64_t secondResult;
};

// Fills two fields of a row at once, the name for the trace and the call. The cast brings flags,
// numbers and colours to one type, so a single loop can compare them all.
#define QV_GETTER(function) #function, [] { return static_cast<std::int64_t>(Settings::function()); }

constexpr const wchar_t* kS = L"Settings";
constexpr const wchar_t* kW = L"Settings\\Waveform";
constexpr const wchar_t* kP = L"Print";
constexpr const wchar_t* kC = L"Cine";
constexpr Kind kI = Kind::Int;
constexpr Caching kReset = Caching::UntilReset;
constexpr Caching kRun = Caching::WholeRun;
constexpr Caching kNone = Caching::None;

// Results worked by hand from the stored values: flags are 0/1, a mouse code of 8 or more is 0,
// "OpenStudiesInBackground" is on only for exactly 1, "IsLargeToolbar" only above 0.
const GetterCase kGetters[] = {
    {QV_GETTER(GetImageRoamingRightSizeZoom), kS, L"ImageRoamingRightSizeZoom", kI, kReset, 1, 1, 0, 0},
    {QV_GETTER(GetIsLargeToolbar), kS, L"IsLargeToolbar", kI, kReset, 0, 0, 5, 1},
    {QV_GETTER(GetMammoEnableNoImageText), kS, L"MammoEnableNoImageText", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetIsMeasurementFixedFontEnabled), kS, L"IsMeasurementFixedFontEnabled", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetMemoryDC), kS, L"MemoryDC", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetEnableNoImageText), kS, L"EnableNoImageText", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetIsPointSelectionVisible), kS, L"IsPointSelectionVisible", kI, kReset, 1, 1, 0, 0},
    {QV_GETTER(GetPriorsModalitiesDXCRInterpretAsOne), kS, L"PriorsModalitiesDXCRInterpretAsOne", kI, kNone, 1, 1, 0, 0},
    {QV_GETTER(GetIsSectionLineInCPRVisible), kS, L"IsSectionLineInCPRVisible", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetIsSectionLineVisible), kS, L"IsSectionLineVisible", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetSlabsSlabOnEachSlice), L"Settings\\Slabs", L"SlabOnEachSlice", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetDisableSplittingOfSeries), kS, L"DisableSplittingOfSeries", kI, kReset, 3, 1, 0, 0},
    {QV_GETTER(GetIsStatusbarVisible), kS, L"IsStatusbarVisible", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetEnableSyncSequenceZoomPan), kS, L"EnableSyncSequenceZoomPan", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetShowTextOnToolbar), kS, L"ShowTextOnToolbar", kI, kReset, 1, 1, 0, 0},
    {QV_GETTER(GetOpenStudiesInBackground), kS, L"OpenStudiesInBackground", kI, kReset, 1, 1, 2, 0},
    {QV_GETTER(GetShowTextOnBurnedAnnotations), kS, L"Show Text On Burned Annotations", kI, kReset, 1, 1, 0, 0},
    {QV_GETTER(GetMemoryStatistics), kS, L"MemoryStatistics", kI, kReset, 1, 1, 0, 0},
    {QV_GETTER(Get3DViewShowVoisFromCorrelatedSeries), L"3DView", L"ShowVoisFromCorrelatedSeries", kI, kRun, 1, 1, 0, 0},
    {QV_GETTER(GetExternalMPEG2Player), kS, L"ExternalMPEG2Player", kI, kReset, 1, 1, 0, 0},
    {QV_GETTER(GetExternalMPEG4Player), kS, L"ExternalMPEG4Player", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetFlatWindow), kS, L"FlatWindow", kI, kRun, 0, 0, 1, 1},
    {QV_GETTER(GetFlatDialog), kS, L"FlatDialog", kI, kRun, 0, 0, 1, 1},
    {QV_GETTER(GetFlatMessageBox), kS, L"FlatMessageBox", kI, kRun, 0, 0, 1, 1},
    {QV_GETTER(GetLayeredWindows), kS, L"LayeredWindows", kI, kReset, 0, 0, 1, 1},
    {QV_GETTER(GetLeftButton), kS, L"LeftButton", kI, kReset, 9, 0, 3, 3},
    {QV_GETTER(GetMiddleButton), kS, L"MiddleButton", kI, kReset, 5, 5, 8, 0},
    {QV_GETTER(GetRightButton), kS, L"RightButton", kI, kReset, 2, 2, 7, 7},
    {QV_GETTER(GetLeftDoubleButton), kS, L"LeftDoubleButton", kI, kReset, 3, 3, 6, 6},
    {QV_GETTER(GetMouseActionZoneSensitivityPx), kS, L"MouseActionZoneSensitivityPx", kI, kRun, 5, 5, 6, 6},
    {QV_GETTER(GetMouseButtonDeadZonePx), kS, L"MouseButtonDeadZonePx", kI, kReset, 4, 4, 0, 0},
    {QV_GETTER(GetMouseMoveSensitivityPx), kS, L"MouseMoveSensitivityPx", kI, kReset, 1, 1, 9, 9},
    {QV_GETTER(GetWaveformAnnotationSeparatorWidth), kW, L"AnnotationSeparatorWidth", kI, kReset, 3, 3, 2, 2},
    {QV_GETTER(GetWaveformTickleRange), kW, L"TickleRange", kI, kReset, 50, 50, 200, 200},
    {QV_GETTER(GetCineQualityCompression), kC, L"QualityCompression", kI, kNone, 70, 70, 80, 80},
    {QV_GETTER(GetCineVideoHeight), kC, L"VideoHeight", kI, kNone, 480, 480, 576, 576},
    {QV_GETTER(GetCineVideoWidth), kC, L"VideoWidth", kI, kNone, 640, 640, 720, 720},
    {QV_GETTER(GetPrintBorderColor), kP, L"BorderColor", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintCollate), kP, L"Collate", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintEmptyImageColor), kP, L"EmptyImageColor", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintImageBackgroundColor), kP, L"ImageBackgroundColor", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintImageSpacing), kP, L"Image Spacing", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintBottomMargin), kP, L"BottomMargin", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintLeftMargin), kP, L"LeftMargin", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintRightMargin), kP, L"RightMargin", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintTopMargin), kP, L"TopMargin", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintNumberOfCopies), kP, L"NumberOfCopies", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetPrintSplitterColor), kP, L"SplitterColor", kI, kNone, 2, 2, 4, 4},
    {QV_GETTER(GetWaveformAnnotationBackgroundHiColor), kW, L"AnnotationBackgroundHiColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformAnnotationSeparatorColor), kW, L"AnnotationSeparatorColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformBackgroundHiColor), kW, L"BackgroundHiColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformCursorColor), kW, L"CursorColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformGridColor), kW, L"GridColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformRangeColor), kW, L"RangeColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformTextColor), kW, L"TextColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
    {QV_GETTER(GetWaveformWaveColor), kW, L"WaveColor", Kind::Colour, kReset, 0x123456, 0x123456, 0x00FF00, 0x00FF00},
};

// Narrows the table's 64-bit number to the 32 bits that are stored, as signed or unsigned
// according to the kind.
void Put(const GetterCase& getter, std::int64_t value)
{
    if (getter.kind == Kind::Int)
        PutInt(getter.section, getter.entry, static_cast<std::int32_t>(value));
    else
        PutColour(getter.section, getter.entry, static_cast<std::uint32_t>(value));
}

TEST_F(FreshSettings, GettersReadOnceAndAgainAfterTheResetExceptThoseKeptForTheRun)
{
    for (const GetterCase& getter : kGetters) {
        SCOPED_TRACE(getter.name);
        switch (getter.caching) {
        case Caching::UntilReset:
            Put(getter, getter.first);
            // Without this the getter could answer with a value cached before the Put.
            Settings::ResetCache();
            EXPECT_EQ(getter.get(), getter.firstResult);
            Put(getter, getter.second);
            // The store already holds the second value, so the first result can only come from the
            // cache.
            EXPECT_EQ(getter.get(), getter.firstResult);
            Settings::ResetCache();
            EXPECT_EQ(getter.get(), getter.secondResult);
            break;
        case Caching::WholeRun: {
            // An earlier test in the same run may have filled this cache already, so the test
            // takes the present answer as it is instead of expecting the first result.
            const std::int64_t before = getter.get();
            // Picks a stored value that would give another answer. If the getter now says 1 and
            // the row is 1, 1, 0, 0, a 0 is stored; if it says neither result, the first value
            // serves as well.
            Put(getter, before == getter.firstResult ? getter.second : getter.first);
            Settings::ResetCache();
            // Unchanged in spite of the new value and the reset.
            EXPECT_EQ(getter.get(), before);
            break;
        }
        case Caching::None:
            // No reset anywhere in this case: both values must be seen as soon as they are stored.
            Put(getter, getter.first);
            EXPECT_EQ(getter.get(), getter.firstResult);
            Put(getter, getter.second);
            EXPECT_EQ(getter.get(), getter.secondResult);
            break;
        }
    }
}

TEST_F(FreshSettings, ValuesOutsideTheCachedRangeAreReturnedAndReadAgain)
{
    // A negative number is handed to the caller but does not count as cached, so the 3 stored next
    // is seen without a reset.
    PutInt(kS, L"LeftButton", -2);
    EXPECT_EQ(Settings::GetLeftButton(), -2);
    PutInt(kS, L"LeftButton", 3);
    EXPECT_EQ(Settings::GetLeftButton(), 3);

    // The answer for -3 is "off", yet it is not kept: the 1 stored next switches the toolbar to
    // large at once.
    PutInt(kS, L"IsLargeToolbar", -3);
    EXPECT_FALSE(Settings::GetIsLargeToolbar());
    PutInt(kS, L"IsLargeToolbar", 1);
    EXPECT_TRUE(Settings::GetIsLargeToolbar());

    // For this width even 0 is outside the cached range, so it is returned and then read again.
    PutInt(kW, L"AnnotationSeparatorWidth", 0);
    EXPECT_EQ(Settings::GetWaveformAnnotationSeparatorWidth(), 0);
    PutInt(kW, L"AnnotationSeparatorWidth", 2);
    EXPECT_EQ(Settings::GetWaveformAnnotationSeparatorWidth(), 2);

    PutInt(kS, L"MouseMoveSensitivityPx", -1);
    EXPECT_EQ(Settings::GetMouseMoveSensitivityPx(), -1);
    PutInt(kS, L"MouseMoveSensitivityPx", 4);
    EXPECT_EQ(Settings::GetMouseMoveSensitivityPx(), 4);

    // A white with a high byte of FF equals the unread mark.
    PutColour(kW, L"GridColor", 0xFFFFFFFF);
    EXPECT_EQ(Settings::GetWaveformGridColor(), 0xFFFFFFFFu);
    // No reset comes before this, so the new colour shows that the previous one was not held.
    PutColour(kW, L"GridColor", 0x030201);
    EXPECT_EQ(Settings::GetWaveformGridColor(), 0x030201u);
}

TEST_F(FreshSettings, DefaultsOfAnEmptyProfile)
{
    // The table marks none of its getters asked here as kept for the run, so these answers do not
    // depend on earlier tests.
    EXPECT_EQ(Settings::GetLeftButton(), 7);
    EXPECT_EQ(Settings::GetMiddleButton(), 1);
    EXPECT_EQ(Settings::GetRightButton(), 4);
    EXPECT_EQ(Settings::GetLeftDoubleButton(), 2);
    EXPECT_TRUE(Settings::GetIsLargeToolbar());
    EXPECT_FALSE(Settings::GetOpenStudiesInBackground());
    EXPECT_TRUE(Settings::GetExternalMPEG4Player());
    EXPECT_EQ(Settings::GetPrintImageBackgroundColor(), 3);
    EXPECT_EQ(Settings::GetPrintDefaultPrinterName(), L"");
    EXPECT_EQ(Settings::GetWaveformCursorColor(), 0x00C000u);
    EXPECT_EQ(Settings::GetWaveformTickleRange(), 100);
    // With no text stored there is no leading number, which gives zero frames per second.
    EXPECT_EQ(Settings::GetCineVideoFps(), 0.0);
}

TEST_F(FreshSettings, DisableSplittingIsOnWhenTheProfileRouteAloneHoldsIt)
{
    // Both routes lead to the same value here; the user's value switches it on.
    PutInt(kS, L"DisableSplittingOfSeries", 1);
    EXPECT_TRUE(Settings::GetDisableSplittingOfSeries());
}

TEST_F(FreshSettings, ColoursOfAnotherLengthGiveTheDefault)
{
    // Only a value of exactly four bytes is a colour. Three, eight or no bytes give the default
    // 0x8080FF, while 00 80 FF 00, read lowest byte first, gives 0xFF8000.
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        std::uint32_t expected;
    } cases[] = {
        {"three bytes", {1, 2, 3}, 0x8080FF},
        {"eight bytes", {1, 2, 3, 4, 5, 6, 7, 8}, 0x8080FF},
        {"empty", {}, 0x8080FF},
        {"blue 0xFF green 0x80", {0x00, 0x80, 0xFF, 0x00}, 0xFF8000},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        PutValue(kW, L"GridColor", REG_BINARY, test.bytes.data(), static_cast<DWORD>(test.bytes.size()));
        // All rows write the same entry, so without the reset the last one would still get the
        // default cached before it.
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetWaveformGridColor(), test.expected);
        // The reading function is asked with the getter's default, so both must agree in every
        // row.
        EXPECT_EQ(Settings::ReadColor(kW, L"GridColor", 0x8080FF), test.expected);
    }
}

TEST_F(FreshSettings, CineFramesPerSecondIsTheLeadingNumberOfItsText)
{
    // Digits are taken up to the first character that does not fit: "25fps" gives 25, and "fast",
    // which starts with none, gives 0.
    const struct {
        const wchar_t* text;
        double expected;
    } cases[] = {{L"29.97", 29.97}, {L"25fps", 25.0}, {L"fast", 0.0}, {L"", 0.0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.text)));
        // The size is in bytes and includes the terminating null: "25fps" has five characters, so
        // six are written.
        PutValue(kC, L"VideoFps", REG_SZ, test.text, static_cast<DWORD>((std::wcslen(test.text) + 1) * sizeof(wchar_t)));
        // The rows follow each other without a reset, so this getter has to read the store on each
        // call.
        EXPECT_DOUBLE_EQ(Settings::GetCineVideoFps(), test.expected);
    }
}

TEST_F(FreshSettings, ExperimentalSwitchesNeedAPreReleaseBuildAndExactlyOne)
{
    // All three values are stored before the first switch is read, since a switch that keeps its
    // first value would not notice a later one.
    PutInt(L"Experimental", L"Measurement", 1);
    PutInt(L"Experimental", L"Probe", 2);
    PutInt(L"Experimental", L"SortSeries", 1);
    const bool preRelease = Profile::IsPreReleaseBuild();
    EXPECT_EQ(Settings::GetExperimentalMeasurement(), preRelease);
    EXPECT_EQ(Settings::GetExperimentalSortSeries(), preRelease);
    // Stored as 2, which is not exactly 1, so it is off in a pre-release build too.
    EXPECT_FALSE(Settings::GetExperimentalProbe());
    // This switch and the next are not stored at all, and missing means off.
    EXPECT_FALSE(Settings::GetExperimentalMagnifierResizing());
    EXPECT_FALSE(Settings::GetExperimentalWLFusionInHangingProtocol());
}

TEST_F(FreshSettings, BothReferenceLinesStoredHiddenShowTheSelectedOne)
{
    PutInt(kS, L"ReferenceLineVisible_Selected", 0);
    PutInt(kS, L"ReferenceLineVisible_FirstLast", 0);
    // Loads both stored flags before the getters below are asked.
    EXPECT_EQ(Settings::LoadReferenceLineVisibility(), 0);
    // The "visible" getter tells what is stored, and the "shown" getters what is to be drawn. With
    // both lines hidden, the selected one is shown all the same and the first and last are not.
    EXPECT_FALSE(Settings::GetReferenceLineVisibleSelected());
    EXPECT_TRUE(Settings::GetReferenceLineShownSelected());
    EXPECT_FALSE(Settings::GetReferenceLineShownFirstLast());
}

TEST_F(FreshSettings, WrongSignDevicesComeFromTheStoreOrTheBuiltInList)
{
    // With nothing stored the built-in list decides, and a match needs manufacturer, model,
    // relationship and sign together.
    EXPECT_TRUE(Settings::GetPixelIntensityRelationshipCorrection("Lorad, A Hologic Company", "Digital StereoLoc II", "LIN", 1));
    EXPECT_TRUE(Settings::GetPixelIntensityRelationshipCorrection("Fischer Imaging Corporation", "SenoScan TrueView", "LOG", -1));
    // The same device and relationship as above with the opposite sign, which is no match.
    EXPECT_FALSE(Settings::GetPixelIntensityRelationshipCorrection("Fischer Imaging Corporation", "SenoScan TrueView", "LOG", 1));
    EXPECT_FALSE(Settings::GetPixelIntensityRelationshipCorrection("siemens", "Mammomat Inspiration", "LOG", 1));
    EXPECT_FALSE(Settings::GetPixelIntensityRelationshipCorrection("", "Mammomat Inspiration", "LOG", 1));
    EXPECT_FALSE(Settings::GetPixelIntensityRelationshipCorrection("SIEMENS", "Mammomat Inspiration", "LOG", 0));

    // Each entry holds manufacturer, model, relationship and sign, separated by backslashes. A
    // REG_MULTI_SZ ends with an empty string: the last written null closes the second entry, and
    // the literal's own null, which sizeof counts, closes the list.
    const wchar_t list[] = L"ACME\\Scanner\\LIN\\-1\0Other\\Model\\LOG\\1\0";
    PutValue(kS, L"PixelIntensityRelationshipIncorrect", REG_MULTI_SZ, list, sizeof list);
    // The list is loaded once until the reset.
    EXPECT_TRUE(Settings::GetPixelIntensityRelationshipCorrection("Lorad, A Hologic Company", "Digital StereoLoc II", "LIN", 1));
    Settings::ResetCache();
    // The stored list replaces the built-in one and does not add to it, so a device matched a
    // moment ago no longer is.
    EXPECT_FALSE(Settings::GetPixelIntensityRelationshipCorrection("Lorad, A Hologic Company", "Digital StereoLoc II", "LIN", 1));
    EXPECT_TRUE(Settings::GetPixelIntensityRelationshipCorrection("ACME", "Scanner", "LIN", -1));
    EXPECT_TRUE(Settings::GetPixelIntensityRelationshipCorrection("Other", "Model", "LOG", 1));
}

TEST(ModalityCategories, ListedCodesByCaseOthersAreOne)
{
    // Codes are matched by case and an unlisted one falls into category 1: "ECG" gives 3, while
    // "ecg" and "XYZ" give 1.
    const struct {
        const char* modality;
        int category;
    } cases[] = {{"CT", 1}, {"XC", 1}, {"ECG", 3}, {"RESP", 3}, {"LEN", 5}, {"OT", 7}, {"HC", 7},
                 {"SR", 9}, {"RTSTRUCT", 9}, {"ct", 1}, {"ecg", 1}, {"XYZ", 1}, {"", 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.modality);
        EXPECT_EQ(Settings::GetModalityDefaultCategory(test.modality), test.category);
    }
}

TEST(IntegerLists, TokensUpToTheFirstThatIsNoNumber)
{
    // Empty tokens are skipped, so "||3||4|" gives 3 and 4. A token that starts with digits counts
    // by them, as 7abc does, but one with no number ends the list: "1|x|3" gives only 1.
    const struct {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"2|10|-5", {2, 10, -5}},
        {"||3||4|", {3, 4}},
        {"1|x|3", {1}},
        {"7abc|8", {7, 8}},
        {"", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Settings::ParseIntegerList(test.text, "|"), test.expected);
    }
    // Each character of the second argument is a separator by itself, so a semicolon and a colon
    // both divide this text.
    EXPECT_EQ(Settings::ParseIntegerList("1;2:3", ";:"), (std::vector<int>{1, 2, 3}));
}

TEST(ToolbarCommands, OnlyPriorStudiesAndSaveStudiesAreLeftOut)
{
    EXPECT_TRUE(Settings::IsExcludedToolbarCommand(33645));
    EXPECT_TRUE(Settings::IsExcludedToolbarCommand(32988));
    // One above an excluded command, which shows that the number itself is compared and not a
    // range starting there.
    EXPECT_FALSE(Settings::IsExcludedToolbarCommand(33646));
    EXPECT_FALSE(Settings::IsExcludedToolbarCommand(0));
}

}

namespace {

// A setter writes into its getter's cache: the getter answers the new value although the store
// is then changed behind its back, and the store holds the setter's stored form.
TEST_F(FreshSettings, SettersWriteThroughIntoTheCache)
{
    // Each row has the number the setter must leave in the store and the answer the getter must
    // then give from its cache.
    const struct {
        const char* name;
        void (*set)();
        std::int64_t (*get)();
        const wchar_t* section;
        const wchar_t* entry;
        std::uint32_t stored; // worked by hand
        std::int64_t result;
    } cases[] = {
        {"IsLargeToolbar", [] { EXPECT_TRUE(Settings::SetIsLargeToolbar(false)); }, [] { return std::int64_t(Settings::GetIsLargeToolbar()); }, kS, L"IsLargeToolbar", 0, 0},
        {"OpenStudiesInBackground", [] { EXPECT_TRUE(Settings::SetOpenStudiesInBackground(true)); }, [] { return std::int64_t(Settings::GetOpenStudiesInBackground()); }, kS, L"OpenStudiesInBackground", 1, 1},
        {"ShowTextOnBurnedAnnotations", [] { Settings::SetShowTextOnBurnedAnnotations(true); }, [] { return std::int64_t(Settings::GetShowTextOnBurnedAnnotations()); }, kS, L"Show Text On Burned Annotations", 1, 1},
        {"EnableNoImageText", [] { Settings::SetEnableNoImageText(false); }, [] { return std::int64_t(Settings::GetEnableNoImageText()); }, kS, L"EnableNoImageText", 0, 0},
        {"SlabOnEachSlice", [] { Settings::SetSlabsSlabOnEachSlice(false); }, [] { return std::int64_t(Settings::GetSlabsSlabOnEachSlice()); }, L"Settings\\Slabs", L"SlabOnEachSlice", 0, 0},
        // Out of the stored range, yet a setter's value is taken as it is.
        {"LeftButton 9", [] { EXPECT_TRUE(Settings::SetLeftButton(9)); }, [] { return std::int64_t(Settings::GetLeftButton()); }, kS, L"LeftButton", 9, 9},
        {"LeftDoubleButton", [] { Settings::SetLeftDoubleButton(5); }, [] { return std::int64_t(Settings::GetLeftDoubleButton()); }, kS, L"LeftDoubleButton", 5, 5},
        {"AnnotationSeparatorWidth", [] { Settings::SetWaveformAnnotationSeparatorWidth(3); }, [] { return std::int64_t(Settings::GetWaveformAnnotationSeparatorWidth()); }, kW, L"AnnotationSeparatorWidth", 3, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.get(); // cached from the empty profile first
        test.set();
        // The fallback 77 is stored by no row, so a setter that wrote nothing would be noticed.
        EXPECT_EQ(Profile::ReadRegistryInt(test.section, test.entry, 77), test.stored);
        // Changes the store without telling the cache. After SetLeftButton(9) the getter must
        // still say 9; reading the store again would give the 2 written here.
        PutInt(test.section, test.entry, 2);
        EXPECT_EQ(test.get(), test.result);
    }
}

TEST_F(FreshSettings, ColourSettersStoreFourLittleEndianBytes)
{
    // Besides checking the default, this read fills the cache, so the setter has an old value to
    // replace.
    EXPECT_EQ(Settings::GetWaveformTextColor(), 0u);
    Settings::SetWaveformTextColor(0xFF8000); // red 00, green 80, blue FF
    std::vector<BYTE> stored;
    ASSERT_TRUE(Profile::ReadRegistryBinary(kW, L"TextColor", stored));
    EXPECT_EQ(stored, (std::vector<BYTE>{0x00, 0x80, 0xFF, 0x00}));
    // Changes the store only; the getter keeps the setter's colour until the reset and gives this
    // one after it.
    PutColour(kW, L"TextColor", 0x123456);
    EXPECT_EQ(Settings::GetWaveformTextColor(), 0xFF8000u);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetWaveformTextColor(), 0x123456u);
}

TEST_F(FreshSettings, KeptCachesTakeTheSettersValueToo)
{
    // This cache survives resets and may already hold either value from an earlier test. Setting
    // both in turn makes sure that at least one call has to change it.
    Settings::Set3DViewShowVoisFromCorrelatedSeries(true);
    EXPECT_TRUE(Settings::Get3DViewShowVoisFromCorrelatedSeries());
    Settings::Set3DViewShowVoisFromCorrelatedSeries(false);
    EXPECT_FALSE(Settings::Get3DViewShowVoisFromCorrelatedSeries());
    // The store holds the last value set; the fallback 7 would mean that nothing was written.
    EXPECT_EQ(Profile::ReadRegistryInt(L"3DView", L"ShowVoisFromCorrelatedSeries", 7), 0u);
}

TEST_F(FreshSettings, CineFramesPerSecondIsStoredWithOneDecimal)
{
    // The text is rounded to one decimal, so 29.97 is stored as "30.0", and a whole number still
    // gets its decimal, as in "120.0".
    const struct {
        double fps;
        const wchar_t* stored;
    } cases[] = {{29.97, L"30.0"}, {120, L"120.0"}, {7.5, L"7.5"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fps);
        Settings::SetCineVideoFps(test.fps);
        // Reads the stored text itself, since a number from the getter would not show how many
        // decimals were written.
        EXPECT_EQ(Profile::ReadRegistryString(kC, L"VideoFps", L""), test.stored);
    }
    EXPECT_TRUE(Settings::SetCineVideoWidth(800));
    // The width is not cached, so this answer comes from the store and shows that the setter's
    // value arrived there.
    EXPECT_EQ(Settings::GetCineVideoWidth(), 800);
}

}
