// The concrete image's window/level presets: numbering with a window/level module first, the
// searches, reference resolution, the current-preset slots and the full-range preset computed
// over the stored values of a phantom.
#include "objectmodel/Slice_C.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/VoiLutData.h"
#include "settings/ModalitySettings.h"
#include "tests/objectmodel/SliceTestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ImageData::WindowLevelPreset;
using slicetest::Preset;

// The case names below speak of kinds by number: image is 0, list 2 and user 4 for native display,
// their subtracted counterparts are 1, 3 and 5, and the automatic kind is 6.
constexpr std::int32_t kImage = WindowLevelPreset::kKindImage;
constexpr std::int32_t kImageSubtracted = WindowLevelPreset::kKindImageSubtracted;
constexpr std::int32_t kList = WindowLevelPreset::kKindList;
constexpr std::int32_t kListSubtracted = WindowLevelPreset::kKindListSubtracted;
constexpr std::int32_t kUser = WindowLevelPreset::kKindUser;
constexpr std::int32_t kUserSubtracted = WindowLevelPreset::kKindUserSubtracted;
constexpr std::int32_t kAutomatic = WindowLevelPreset::kKindAutomaticSubtracted;

class SlicePresetTest : public ::testing::Test {
protected:
    // Runs before each test, so none depends on settings that an earlier one left behind.
    void SetUp() override { slicetest::UseEmptySettings(); }

    // An image without pixel data (so no full-range preset is added) with a window/level
    // module giving `module` and the own list `own`.
    static utility::intrusive_ptr<Slice_C> Make(const std::vector<WindowLevelPreset>& module,
                                                const std::vector<WindowLevelPreset>& own)
    {
        const auto image = slicetest::MakeSlice(slicetest::MakeSeries("CT"));
        if (!module.empty()) {
            // The module is applied before the own presets are added and before the current slots
            // are set, so InitCurrentWindowLevelPresets sees the complete numbering.
            const utility::intrusive_ptr<PresentationState_C> wl(new slicetest::WindowLevelModule(module));
            // EXPECT is used because the ASSERT macros return without a value and so do not
            // compile in a function that returns one.
            EXPECT_TRUE(image->ApplyPresentationStateModule(wl, nullptr));
        }
        // The vector's order becomes the numbering: own preset i gets the number i plus the count
        // of module presets.
        for (const WindowLevelPreset& preset : own)
            image->AddWindowLevelPreset(preset);
        // As the import does once the data set's presets are in.
        image->InitCurrentWindowLevelPresets();
        return image;
    }
};

// Each case builds a fresh image and runs one operation on it, so no case sees a current slot that
// another one changed.
TEST_F(SlicePresetTest, NumberingSearchesReferencesAndCurrentSlots)
{
    enum class Operation { Get, Find, Resolve, SetNative, SetSubtracted, CurrentNative, CurrentSubtracted };
    struct Case {
        const char* what;
        std::vector<WindowLevelPreset> module;
        std::vector<WindowLevelPreset> own;
        Operation operation;
        std::uint32_t number;          // Get
        std::wstring text;             // Find
        WindowLevelPreset input;       // Resolve, SetNative, SetSubtracted
        // Return value of Get, Find and Resolve. For Resolve, false means that the preset was
        // replaced through a reference, and true that it held none. The other operations have no
        // such value and leave it true.
        bool result;
        double width;
        std::int32_t kind;
        // A leading TAB marks a generated name: the unnamed preset number 2 comes back from a
        // search as "\t2". Get hands out the stored name, which may be empty.
        std::string name;
    };
    // The widths all differ, so the width alone tells which preset came back.
    const std::vector<WindowLevelPreset> two = {Preset(11, 1, kList, "ModA"), Preset(22, 2, kList, "ModB")};
    const std::vector<WindowLevelPreset> three = {Preset(100, 10, kImage), Preset(200, 20, kList, "Lung"),
                                                  Preset(300, 30, kList)};
    // With `two` and `three` together, numbers 0 and 1 are the module's and 2 to 4 the own ones;
    // number 5 falls back to own preset 0, width 100, not to module preset 0. TAB numbers count
    // from 0 and %PRESET numbers from 1, both over the combined list: "%PRESET3" means number 2,
    // which is width 300 without a module and width 100 with one.
    const Case cases[] = {
        {"module presets come first", two, three, Operation::Get, 0, {}, {}, true, 11, kList, "ModA"},
        {"number 2 is own preset 0", two, three, Operation::Get, 2, {}, {}, true, 100, kImage, ""},
        {"last own preset", two, three, Operation::Get, 4, {}, {}, true, 300, kList, ""},
        {"one beyond the count gives own preset 0", two, three, Operation::Get, 5, {}, {}, false, 100, kImage, ""},
        {"far beyond the count", {}, three, Operation::Get, 1000, {}, {}, false, 100, kImage, ""},
        {"TAB 1 finds preset 1", {}, three, Operation::Find, 0, L"\t1", {}, true, 200, kList, "Lung"},
        {"TAB 2 is numbered", {}, three, Operation::Find, 0, L"\t2", {}, true, 300, kList, "\t2"},
        {"TAB 1 with a module", two, three, Operation::Find, 0, L"\t1", {}, true, 22, kList, "ModB"},
        {"1 without TAB is a name", {}, three, Operation::Find, 0, L"1", {}, false, 100, kImage, "\t0"},
        {"a name", {}, three, Operation::Find, 0, L"Lung", {}, true, 200, kList, "Lung"},
        {"TAB beyond the count", {}, three, Operation::Find, 0, L"\t7", {}, false, 100, kImage, ""},
        {"%PRESET3 is preset 2, renamed", {}, three, Operation::Resolve, 0, {}, Preset(1, 1, kList, "%PRESET3"),
         false, 300, kImage, "\t2"},
        {"%PRESET3 with a module", two, three, Operation::Resolve, 0, {}, Preset(1, 1, kList, "%PRESET3"), false,
         100, kImage, "\t2"},
        {"%PRESET of a subtracted preset without subtraction keeps it",
         {}, {Preset(5, 5, kImageSubtracted, "Sub")}, Operation::Resolve, 0, {}, Preset(1, 1, kList, "%PRESET1"),
         false, 5, kImageSubtracted, "Sub"},
        {"%PRESET beyond the count gives preset 0", {}, three, Operation::Resolve, 0, {},
         Preset(1, 1, kList, "%PRESET9"), false, 100, kImage, ""},
        {"no reference is left alone", {}, three, Operation::Resolve, 0, {}, Preset(1, 1, kList, "%PRESET"), true,
         1, kList, "%PRESET"},
        {"kind 5 is stored as 3", {}, three, Operation::SetSubtracted, 0, {}, Preset(7, 7, kUserSubtracted), true, 7,
         kListSubtracted, ""},
        {"kind 4 is stored as 2", {}, three, Operation::SetNative, 0, {}, Preset(8, 8, kUser), true, 8, kList, ""},
        {"kind 1 takes the listed kind-1 preset", {}, {Preset(5, 5, kImageSubtracted, "Sub")},
         Operation::SetSubtracted, 0, {}, Preset(9, 9, kImageSubtracted), true, 5, kImageSubtracted, "Sub"},
        {"without a kind-1 preset the subtracted default is kind 6", {}, three, Operation::CurrentSubtracted, 0, {},
         {}, true, 0, kAutomatic, ""},
        {"current native is the kind-0 preset, numbered", {}, {Preset(200, 20, kList, "Lung"), Preset(100, 10, kImage)},
         Operation::CurrentNative, 0, {}, {}, true, 100, kImage, "\t1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = Make(c.module, c.own);
        WindowLevelPreset preset;
        // Stays true for the setters and the current-slot reads, whose cases therefore expect
        // true.
        bool result = true;
        switch (c.operation) {
        case Operation::Get:
            result = image->GetWindowLevelPreset(c.number, preset);
            break;
        case Operation::Find:
            result = image->FindWindowLevelPreset(c.text, preset);
            break;
        case Operation::Resolve:
            // ResolvePresetReference works in place, so the case's input is copied first; `cases`
            // is const and stays as it was.
            preset = c.input;
            result = image->ResolvePresetReference(preset);
            break;
        case Operation::SetNative:
            // The same setter serves both slots. The kind of the preset picks the slot: kind 4 is
            // read back from the native one, kinds 5 and 1 from the subtracted one.
            image->SetCurrentWindowLevelPreset(c.input);
            preset = image->GetCurrentWindowLevelPreset(false);
            break;
        case Operation::SetSubtracted:
            image->SetCurrentWindowLevelPreset(c.input);
            preset = image->GetSubtractedWindowLevelPreset();
            // The subtracted slot can be read in two ways, and both must give the same preset.
            EXPECT_EQ(image->GetCurrentWindowLevelPreset(true).width, c.width);
            break;
        case Operation::CurrentNative:
            preset = image->GetCurrentWindowLevelPreset(false);
            break;
        case Operation::CurrentSubtracted:
            preset = image->GetCurrentWindowLevelPreset(true);
            break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(preset.width, c.width);
        EXPECT_EQ(preset.kind, c.kind);
        EXPECT_EQ(preset.name, c.name);
        // Searching, resolving and setting a current preset must leave the list itself alone, so
        // the count is still that of the presets put in by Make.
        EXPECT_EQ(image->GetWindowLevelPresetCount(), c.module.size() + c.own.size());
    }
}

TEST_F(SlicePresetTest, ResolvedReferenceTakesTheModalityShapeValueAndTheSubtractionSide)
{
    const auto image = Make({}, {Preset(100, 10, kList), Preset(5, 5, kImageSubtracted, "Sub")});
    ImageData::ImageProcessingType processing;
    processing.SetSubtraction(true, nullptr, nullptr);
    // ResolvePresetReference receives only the preset, so it can learn that subtraction is on only
    // from the image. The processing type must be stored before the call.
    image->SetStoredProcessingType(processing);

    // "%PRESET2" is number 1, the kind-1 preset. With subtraction on it fits the display and gets
    // the generated name "\t1"; the table test above has the same kind of preset without
    // subtraction, where it keeps the name "Sub".
    WindowLevelPreset preset = Preset(1, 1, kList, "%PRESET2");
    EXPECT_FALSE(image->ResolvePresetReference(preset));
    EXPECT_EQ(preset.width, 5);
    EXPECT_EQ(preset.kind, kImageSubtracted);
    EXPECT_EQ(preset.name, "\t1");
    // The shape value comes from the settings for the modality of the series, CT, not from the
    // listed preset or the one passed in.
    EXPECT_EQ(preset.shapeValue, Settings::GetModalityDefaultShapeVal("CT"));

    // A kind-0 preset is not taken for subtracted display.
    const auto native = Make({}, {Preset(100, 10, kImage)});
    // The side does not match here: subtraction is on but the preset is for native display. The
    // listed preset is still copied, but its name stays empty instead of becoming "\t0".
    native->SetStoredProcessingType(processing);
    preset = Preset(1, 1, kList, "%PRESET1");
    EXPECT_FALSE(native->ResolvePresetReference(preset));
    EXPECT_EQ(preset.kind, kImage);
    EXPECT_EQ(preset.name, "");
}

TEST_F(SlicePresetTest, SearchByNamePrefersTheWantedShape)
{
    // Two presets share the name "Bone" and differ in shape. The widths 1, 2 and 3 tell which of
    // the three was found.
    const auto image = Make({}, {Preset(1, 1, kList, "Bone", WindowLevelPreset::kShapeLinear),
                                 Preset(2, 2, kList, "Bone", WindowLevelPreset::kShapeSigmoid),
                                 Preset(3, 3, kList, "Brain")});
    struct Case {
        const wchar_t* name;
        std::uint32_t shape;
        bool found;
        double width;
    };
    const Case cases[] = {
        {L"Bone", WindowLevelPreset::kShapeSigmoid, true, 2},
        {L"Bone", WindowLevelPreset::kShapeNone, true, 1},
        {L"Bone", WindowLevelPreset::kShapeExponential, true, 1},  // only other shapes: the first
        {L"Brain", WindowLevelPreset::kShapeNone, true, 3},
        {L"bone", WindowLevelPreset::kShapeNone, false, 1},        // exact bytes: preset 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape));
        WindowLevelPreset preset;
        // The shape is an input as well as an output: it must be set before the call to state the
        // wanted shape, and the call then overwrites it with the preset found. kShapeNone states
        // no wish and gives the first preset of that name.
        preset.shape = c.shape;
        EXPECT_EQ(image->FindWindowLevelPresetByName(c.name, preset), c.found);
        EXPECT_EQ(preset.width, c.width);
    }
    // A null name differs from a name that is not found: null leaves the caller's preset
    // untouched, while "bone" above returns false and still fills in preset 0.
    WindowLevelPreset untouched = Preset(9, 9, kList, "x");
    EXPECT_FALSE(image->FindWindowLevelPresetByName(nullptr, untouched));
    EXPECT_EQ(untouched.width, 9);
}

TEST_F(SlicePresetTest, TablePresetsAreFoundByExplanationAndTakenOnlyAsTheirObjectsFirst)
{
    // Four entries of 16 bits, the first for input value 0. The size is passed in bytes, 8 here,
    // and has to cover the number of entries given.
    const std::uint16_t words[4] = {0, 10, 20, 30};
    const auto table = ImageDataLut::VoiLutData::CreateFromDescriptor(nullptr, nullptr, {}, "Lung table", 4, 0, 16,
                                                                        words, sizeof words);
    // Holds the same values as `table` but is another object with another explanation, so the two
    // cannot be told apart by their values.
    const auto other = ImageDataLut::VoiLutData::CreateFromDescriptor(nullptr, nullptr, {}, "Bone table", 4, 0, 16,
                                                                        words, sizeof words);
    // Stops the test here if a table could not be built, since the checks below would otherwise
    // compare null pointers and could pass for no reason.
    ASSERT_TRUE(table && other);
    // The preset has no name of its own, so a search for "Lung table" can only succeed through the
    // explanation of its table.
    WindowLevelPreset lut = Preset(1, 0.5, kImage, "", WindowLevelPreset::kShapeData);
    lut.voiLutData = table;
    const auto image = Make({}, {lut, Preset(100, 10, kList)});

    WindowLevelPreset found;
    EXPECT_TRUE(image->FindLutWindowLevelPreset(L"Lung table", found));
    EXPECT_EQ(found.voiLutData, table);
    EXPECT_EQ(found.name, "\t0");
    // The second table exists but belongs to no preset of this image, so its explanation must not
    // be found.
    EXPECT_FALSE(image->FindLutWindowLevelPreset(L"Bone table", found));

    // The native slot takes a table preset only when it is the table of preset 0.
    WindowLevelPreset foreign = lut;
    foreign.voiLutData = other;
    foreign.width = 7;
    // The setter reports nothing, so the refusal shows only in the slot, which still holds the
    // table of preset 0.
    image->SetCurrentWindowLevelPreset(foreign);
    EXPECT_EQ(image->GetCurrentWindowLevelPreset(false).voiLutData, table);
    // Same table as preset 0 but with another kind and width, as after a change by the user. It is
    // accepted with width 8, and kind 4 is stored as 2, as for presets without a table.
    WindowLevelPreset own = lut;
    own.kind = kUser;
    own.width = 8;
    image->SetCurrentWindowLevelPreset(own);
    const WindowLevelPreset current = image->GetCurrentWindowLevelPreset(false);
    EXPECT_EQ(current.width, 8);
    EXPECT_EQ(current.kind, kList);
}

TEST_F(SlicePresetTest, DefaultPresetForNativeDisplay)
{
    struct Case {
        const char* what;
        std::vector<WindowLevelPreset> own;
        double width;
        std::string name;
    };
    // List order counts within the accepted kinds: in the first case the kind-4 preset at number 1
    // wins over the kind-0 preset at number 2. The second case has no such kind and takes the
    // preset without a kind, which keeps its own name "Plain".
    const Case cases[] = {
        {"the first of kind 0, 2 or 4", {Preset(1, 1, kImageSubtracted), Preset(2, 2, kUser), Preset(3, 3, kImage)}, 2,
         "\t1"},
        {"no such kind: the first not meant for subtraction",
         {Preset(1, 1, kImageSubtracted), Preset(2, 2, WindowLevelPreset::kKindNone, "Plain"), Preset(3, 3, kListSubtracted)},
         2, "Plain"},
        {"only subtracted presets: the default preset", {Preset(1, 1, kImageSubtracted), Preset(3, 3, kListSubtracted)},
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = Make({}, c.own);
        const WindowLevelPreset preset = image->GetDefaultWindowLevelPreset(false);
        EXPECT_EQ(preset.width, c.width);
        EXPECT_EQ(preset.name, c.name);
        // Each list above starts with a kind-1 preset, so all cases share one expectation for
        // subtracted display: number 0, under its generated name.
        const WindowLevelPreset subtracted = image->GetDefaultWindowLevelPreset(true);
        EXPECT_EQ(subtracted.kind, kImageSubtracted);
        EXPECT_EQ(subtracted.name, "\t0");
    }
    // An empty list still gives a usable answer for subtracted display, the automatic kind. The
    // preset is copied before the temporary image goes away.
    const WindowLevelPreset none = Make({}, {})->GetDefaultWindowLevelPreset(true);
    EXPECT_EQ(none.kind, kAutomatic);

    // The processing description chooses the side.
    const auto image = Make({}, {Preset(1, 1, kImageSubtracted), Preset(3, 3, kImage)});
    ImageData::ImageProcessingType subtraction;
    subtraction.SetSubtraction(true, nullptr, nullptr);
    // A description with subtraction on picks the kind-1 preset, width 1. A null description
    // counts as native display and picks the kind-0 preset, width 3.
    EXPECT_EQ(image->GetDefaultWindowLevelPresetFor(&subtraction).width, 1);
    EXPECT_EQ(image->GetDefaultWindowLevelPresetFor(nullptr).width, 3);
}

TEST_F(SlicePresetTest, FullRangePresetOverTheScannedStoredValues)
{
    // A ramp over 0..4095 with slope 1 and intercept -1024: width 4096, centre at the modality
    // value of 2048 (1024).
    slicetest::SourceShape shape;
    shape.columns = 64;
    shape.rows = 64;
    shape.bitsStored = 12;
    shape.intercept = -1024;
    // 64 by 64 gives 4096 samples, so the ramp holds every 12-bit value exactly once and both ends
    // of the range occur.
    std::vector<std::uint32_t> ramp(64 * 64);
    for (std::uint32_t i = 0; i < ramp.size(); ++i)
        ramp[i] = i;
    // The preset must come out the same without a series, when the image has no series to take a
    // modality from.
    for (const bool withSeries : {true, false}) {
        SCOPED_TRACE(withSeries ? "with series" : "without series");
        // Make is not used here because it calls InitCurrentWindowLevelPresets, and this test
        // needs the first read of a current preset to do that work.
        const auto image = slicetest::MakeSlice(withSeries ? slicetest::MakeSeries("CT") : nullptr);
        image->SetFrameSource(slicetest::MakeSource(shape, ramp));
        // The first read builds the list and sets both current presets.
        EXPECT_EQ(image->GetCurrentWindowLevelPreset(true).kind, kAutomatic);
        EXPECT_EQ(image->GetWindowLevelPresetCount(), 1u);
        WindowLevelPreset preset;
        ASSERT_TRUE(image->FindWindowLevelPresetByKind(kImage, preset));
        // The width counts both ends of the range: 4095 - 0 + 1.
        EXPECT_EQ(preset.width, 4096);
        EXPECT_EQ(preset.centre, 1024);
        EXPECT_EQ(preset.name, "\t0");
        EXPECT_EQ(preset.valueForm, WindowLevelPreset::kFormWidthCentre);
        // The stored values say nothing about a shape, so one has to be filled in when the preset
        // is made.
        EXPECT_NE(preset.shape, WindowLevelPreset::kShapeNone);
        const WindowLevelPreset current = image->GetCurrentWindowLevelPreset(false);
        EXPECT_EQ(current.width, 4096);
        EXPECT_EQ(current.name, "\t0");
        // Loading again adds nothing.
        image->LoadWindowLevelPresets();
        EXPECT_EQ(image->GetWindowLevelPresetCount(), 1u);
    }
}

TEST_F(SlicePresetTest, DatasetPresetsComeBeforeTheFullRangePreset)
{
    slicetest::SourceShape shape;
    // The value 8 is left out on purpose: the range runs from the smallest to the largest value,
    // so the width is 9 - 0 + 1 = 10 and the centre 5, although there are only nine samples.
    const std::vector<std::uint32_t> samples = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    const auto image = slicetest::MakeSlice(slicetest::MakeSeries("CT"));
    image->SetFrameSource(slicetest::MakeSource(shape, samples));
    // A missing record list is refused. The call comes before the real one, so the checks below
    // also show that it does not push the full-range preset ahead of the record.
    EXPECT_FALSE(image->AddDatasetWindowLevelPresets(nullptr, "CT"));

    // The record comes in without a shape and in the lower/upper form; once added it must have a
    // shape and be in the width/centre form.
    WindowLevelPreset record = Preset(400, 40, kList, "Abdomen", WindowLevelPreset::kShapeNone);
    record.valueForm = WindowLevelPreset::kFormLowerUpper;
    const std::vector<WindowLevelPreset> records = {record};
    EXPECT_TRUE(image->AddDatasetWindowLevelPresets(&records, "CT"));
    // Asserted because the two reads below need both numbers to exist.
    ASSERT_EQ(image->GetWindowLevelPresetCount(), 2u);
    WindowLevelPreset first, second;
    ASSERT_TRUE(image->GetWindowLevelPreset(0, first));
    ASSERT_TRUE(image->GetWindowLevelPreset(1, second));
    EXPECT_EQ(first.name, "Abdomen");
    EXPECT_EQ(first.valueForm, WindowLevelPreset::kFormWidthCentre);
    EXPECT_NE(first.shape, WindowLevelPreset::kShapeNone);
    EXPECT_EQ(second.kind, kImage);
    EXPECT_EQ(second.width, 10);
    EXPECT_EQ(second.centre, 5);
    // The current native preset is the kind-0 one at number 1, although the record of kind 2 comes
    // first. This differs from GetDefaultWindowLevelPreset, which takes the first of kind 0, 2 or
    // 4.
    EXPECT_EQ(image->GetCurrentWindowLevelPreset(false).width, 10);
}

}
