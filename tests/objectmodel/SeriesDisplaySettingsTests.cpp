// The series-wide display settings: zoom and pan, inversion, window/level carried as presets or
// relative to each image's own counterpart, subtraction taken from a view, the resets with the
// subtraction settings, stale display graphs, the value conversion chosen again and the modality
// colour map reaching the graphs the images keep. Every series holds a localizer and slices, so
// that each case also shows which of them an operation reaches.
#include "objectmodel/SeriesBase_C.h"

#include "imagedata/ColorMaps.h"
#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/Slice_C.h"
#include "settings/BehaviourSettings.h"
#include "settings/DicomSettings.h"
#include "tests/imagedata/TestFrameSource.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SliceTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ImageData::ImageProcessingType;
using ImageData::WindowLevelPreset;
using slicetest::Preset;

// Short names keep the case tables readable. The presets are read from two slots:
// GetCurrentWindowLevelPreset(false) gives the native one, GetCurrentWindowLevelPreset(true) the
// subtracted one. An edited kind is expected back as its list kind after storing: kUser as kList,
// kUserSubtracted as kListSubtracted.
constexpr std::int32_t kImage = WindowLevelPreset::kKindImage;
constexpr std::int32_t kImageSubtracted = WindowLevelPreset::kKindImageSubtracted;
constexpr std::int32_t kList = WindowLevelPreset::kKindList;
constexpr std::int32_t kListSubtracted = WindowLevelPreset::kKindListSubtracted;
constexpr std::int32_t kUser = WindowLevelPreset::kKindUser;
constexpr std::int32_t kUserSubtracted = WindowLevelPreset::kKindUserSubtracted;
constexpr std::int32_t kAutomatic = WindowLevelPreset::kKindAutomaticSubtracted;
constexpr std::int32_t kNone = WindowLevelPreset::kKindNone;

using SlicePtr = utility::intrusive_ptr<Slice_C>;

// A CT series of one localizer and `sliceCount` axial slices, entered through the building
// operation. Cleared at the end, so that images and series let go of each other.
class DisplaySeries {
public:
    // Builds the series and fills it in one step. The checks are EXPECT and not ASSERT because a
    // fatal assertion returns from its function, which GoogleTest does not support in a
    // constructor; a refused image is therefore reported while the building goes on.
    explicit DisplaySeries(std::int32_t sliceCount) : series(odm::SeriesBase_C::Create(nullptr))
    {
        series->SetModality("CT");
        seriesstandin::ImageSpec spec;
        spec.uid = "1.2.826.0.1.3680043.10.543.7.0";
        spec.instanceNumber = 0;
        spec.localizer = true;
        localizer = seriesstandin::MakeImage(spec);
        EXPECT_GE(series->AddImage(seriesstandin::AsImage(localizer), false), 0);
        slices = seriesstandin::MakeAxialStack("1.2.826.0.1.3680043.10.543.7", sliceCount);
        for (const SlicePtr& slice : slices)
            EXPECT_GE(series->AddImage(seriesstandin::AsImage(slice), false), 0);
    }
    ~DisplaySeries() { series->Clear(); }
    // A copy would share the same series through the pointer, and whichever object ended first
    // would clear it under the other.
    DisplaySeries(const DisplaySeries&) = delete;
    DisplaySeries& operator=(const DisplaySeries&) = delete;

    // The localizer comes first and the slices follow in stack order, so slices[i] is found at
    // index i + 1. Tests that keep data in step with the images rely on this order. The vector
    // holds its own references and is built anew at each call.
    std::vector<SlicePtr> All() const
    {
        std::vector<SlicePtr> all{localizer};
        all.insert(all.end(), slices.begin(), slices.end());
        return all;
    }

    // The destructor body runs before the members go, so the series and the images still exist
    // while Clear separates them.
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    SlicePtr localizer;
    std::vector<SlicePtr> slices;
};

// The image's own presets, as the import leaves them: the list, then the current presets.
void GivePresets(const SlicePtr& image, const std::vector<WindowLevelPreset>& presets)
{
    for (const WindowLevelPreset& preset : presets)
        image->AddWindowLevelPreset(preset);
    // This must come after the whole list is in, since the current presets are chosen from it. An
    // unnamed preset then shows up under a tab and its position in the list: with 400/40 first and
    // 900/90 subtracted second, the tests expect the names "\t0" and "\t1". Named presets count in
    // the numbering too, so a "Lung" in second place also answers to "\t1".
    image->InitCurrentWindowLevelPresets();
}

// A mask group of `entries` entries; `shift` tells groups apart.
std::unique_ptr<ImageData::SubtractionMasksGroup> MaskGroup(std::int32_t entries, double shift = 0.0)
{
    // The size passed is one more than the entries wanted: MaskGroup(3) passes 4 here and the
    // bounds 2 and 4 below, which span three numbers.
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(entries + 1);
    group->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, 2, entries + 1);
    // Groups are compared by value in the tests, so MaskGroup(2, 5.0) and MaskGroup(3) have to
    // differ for a replaced working group to be told from the assigned one.
    group->ShiftAllColumns(shift);
    return group;
}

// The part of a preset that the cases compare. It stays an aggregate so that tables can write
// {400, 40, kImage, "\t0"}. Shape and lookup table are left out, and the table preset test checks
// them separately.
struct Window {
    double width;
    double centre;
    std::int32_t kind;
    std::string name;
};

// Compares with a tolerance of a few rounding steps, because some expected centres are computed,
// such as -500 - 1000 + 1.2 * 1000. The checks are not fatal, so one wrong preset shows all its
// differing fields at once.
void ExpectWindow(const WindowLevelPreset& actual, const Window& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.centre, expected.centre);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.name, expected.name);
}

class SeriesDisplayTest : public ::testing::Test {
protected:
    // Settings are reached through static functions and outlast a test, so each test starts by
    // emptying them and then sets what it depends on.
    void SetUp() override { slicetest::UseEmptySettings(); }

    // As a fixture member the guard lives from before SetUp until after the test body, so a series
    // created in a test is cleared while the guard still exists.
    seriesstandin::ServicesGuard services;
};

// One loop covers two operations that differ only in the call made. A new series per case keeps
// one row's result from becoming the next row's starting point.
TEST_F(SeriesDisplayTest, ZoomPanAndInversionReachTheImagesOfTheViewsKindOnly)
{
    enum class Operation { Zoom, Invert };
    struct Case {
        const char* what;
        Operation operation;
        double zoom;
        bool fromLocalizer;
        bool slicesChange;
        bool localizerChanges;
    };
    const Case cases[] = {
        {"zoom from a slice view", Operation::Zoom, 2.5, false, true, false},
        {"zoom from the localizer's view", Operation::Zoom, 2.5, true, false, true},
        {"zoom 0 (fit to window) keeps every stored zoom", Operation::Zoom, 0.0, false, false, false},
        {"a negative zoom is no factor either", Operation::Zoom, -1.0, false, false, false},
        {"inversion from a slice view", Operation::Invert, 0.0, false, true, false},
        {"inversion from the localizer's view", Operation::Invert, 0.0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySeries s(3);
        // The starting values differ both from those the view stores (2.5, -4, 5) and from the
        // reset state (1, 0, 0), so an unwanted write or reset would show.
        for (const SlicePtr& image : s.All())
            image->SetZoomPan(3.0, 7.0, 8.0);
        // StoreViewState is overloaded: four arguments carry zoom and pan, two carry the
        // inversion. The last argument tells whether the view shows the localizer, and so which
        // kind of image is reached.
        if (c.operation == Operation::Zoom)
            s.series->StoreViewState(c.zoom, -4.0, 5.0, c.fromLocalizer);
        else
            s.series->StoreViewState(true, c.fromLocalizer);

        for (const SlicePtr& image : s.All()) {
            const bool changes = image->IsLocalizer() ? c.localizerChanges : c.slicesChange;
            double zoom = 0, panX = 0, panY = 0;
            image->GetStoredZoomAndPan(zoom, panX, panY);
            // Zoom and pan are stored together or not at all. For zoom 0 or -1 the pan must also
            // stay at 7 and 8, although the view passed -4 and 5. An inversion must leave the
            // three values alone as well.
            if (c.operation == Operation::Zoom && changes) {
                EXPECT_EQ(zoom, c.zoom);
                EXPECT_EQ(panX, -4.0);
                EXPECT_EQ(panY, 5.0);
            } else {
                EXPECT_EQ(zoom, 3.0);
                EXPECT_EQ(panX, 7.0);
                EXPECT_EQ(panY, 8.0);
            }
            // Images start out not inverted, so this also proves that storing a zoom does not
            // invert them.
            EXPECT_EQ(image->IsInverted(), c.operation == Operation::Invert && changes);
        }
    }
}

// Shows that kImage presets are looked up again in each image reached, by name or by number, while
// the other kinds are handed over with the view's values. "Lung" gives 1500/-600 on the first
// slice and 1600/-550 on the second; the third has no such preset and takes the view's 1000/-500,
// as a list preset without a name.
TEST_F(SeriesDisplayTest, CopiedPresetsTakeEachImagesOwnPresetOfTheNameOrTheViewsValues)
{
    // Three slices: two with a "Lung" preset of their own, one without it.
    const std::vector<std::vector<WindowLevelPreset>> own = {
        {Preset(400, 40, kImage), Preset(1500, -600, kList, "Lung")},
        {Preset(410, 41, kImage), Preset(1600, -550, kList, "Lung")},
        {Preset(420, 42, kImage), Preset(300, 30, kList, "Soft")},
    };
    // The localizer has a "Lung" as well, with values no slice has. If a slice view's copy reached
    // it by mistake, it would move from 512/256 to 999/99.
    const std::vector<WindowLevelPreset> localizerOwn = {Preset(512, 256, kImage), Preset(999, 99, kList, "Lung")};
    // Each image's current presets before the copy.
    const std::vector<Window> nativeBefore = {{400, 40, kImage, "\t0"}, {410, 41, kImage, "\t0"}, {420, 42, kImage, "\t0"}};

    // The expectations are complete for both slots, so that a preset written to the wrong slot
    // fails even when its values are right.
    struct Case {
        const char* what;
        WindowLevelPreset preset;
        bool fromLocalizer;
        std::vector<Window> native;  // per slice
        std::vector<Window> subtracted; // per slice; empty: unchanged
        Window localizerNative;
    };
    const Window localizerBefore{512, 256, kImage, "\t0"};
    // The rows vary the kind of the view's preset, which decides how it is carried. The number
    // "\t1" counts places in the list and not names, so the third slice ends with its own "Soft"
    // 300/30. The edited subtracted window leaves the native slot as it was, and kNone stops the
    // operation before either slot is written.
    const Case cases[] = {
        {"a named image preset: each slice's own, else the view's values unnamed",
         Preset(1000, -500, kImage, "Lung"), false,
         {{1500, -600, kList, "Lung"}, {1600, -550, kList, "Lung"}, {1000, -500, kList, ""}}, {}, localizerBefore},
        {"a numbered image preset: each slice's own preset of that number",
         Preset(1000, -500, kImage, "\t1"), false,
         {{1500, -600, kList, "Lung"}, {1600, -550, kList, "Lung"}, {300, 30, kList, "Soft"}}, {}, localizerBefore},
        {"the view's chosen preset goes unchanged (relative window/level off)",
         Preset(80, 20, kList, "Mine"), false,
         {{80, 20, kList, "Mine"}, {80, 20, kList, "Mine"}, {80, 20, kList, "Mine"}}, {}, localizerBefore},
        {"an edited window is stored as chosen",
         Preset(81, 21, kUser), false,
         {{81, 21, kList, ""}, {81, 21, kList, ""}, {81, 21, kList, ""}}, {}, localizerBefore},
        {"an edited subtracted window goes to the subtracted slot",
         Preset(82, 22, kUserSubtracted), false,
         nativeBefore, {{82, 22, kListSubtracted, ""}, {82, 22, kListSubtracted, ""}, {82, 22, kListSubtracted, ""}},
         localizerBefore},
        {"an empty preset changes nothing", Preset(83, 23, kNone), false, nativeBefore, {}, localizerBefore},
        {"from the localizer's view only the localizer takes its own preset",
         Preset(1000, -500, kImage, "Lung"), true, nativeBefore, {}, {999, 99, kList, "Lung"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySeries s(3);
        GivePresets(s.localizer, localizerOwn);
        for (std::size_t i = 0; i < s.slices.size(); ++i)
            GivePresets(s.slices[i], own[i]);

        // The presets must be in place before this call, because the lookup uses the list each
        // image has at that moment.
        s.series->ApplyWindowLevelPreset(c.preset, c.fromLocalizer);

        for (std::size_t i = 0; i < s.slices.size(); ++i) {
            const std::string which = "slice " + std::to_string(i);
            ExpectWindow(s.slices[i]->GetCurrentWindowLevelPreset(false), c.native[i], which + " native");
            // No image here is given a subtracted preset, so that slot starts as the automatic
            // kind. Finding it still automatic means that nothing was stored there.
            if (c.subtracted.empty())
                EXPECT_EQ(s.slices[i]->GetSubtractedWindowLevelPreset().kind, kAutomatic) << which;
            else
                ExpectWindow(s.slices[i]->GetCurrentWindowLevelPreset(true), c.subtracted[i], which + " subtracted");
        }
        ExpectWindow(s.localizer->GetCurrentWindowLevelPreset(false), c.localizerNative, "localizer native");
        // This holds for the whole table: the one row that writes the subtracted slot comes from a
        // slice view, and the row from the localizer's view carries a native preset.
        EXPECT_EQ(s.localizer->GetSubtractedWindowLevelPreset().kind, kAutomatic);
    }
}

// Each image's own reference is looked up first: the preset with the reference's name, else its
// current preset from the slot the reference's kind asks for. The factors are then applied to that
// preset. The view's preset is used only where the reference cannot be scaled.
TEST_F(SeriesDisplayTest, RelativeWindowLevelIsCarriedRelativeToEachImagesOwnReference)
{
    // Width factor a = 0.5 and centre shift b = 0.2: the new width is (1 - a) x the reference's,
    // the centre the reference's lower edge plus (b + 1) half widths, or (1 - b) half widths
    // when the image's polarity is negative.
    constexpr double a = 0.5;
    constexpr double b = 0.2;
    struct Case {
        const char* what;
        WindowLevelPreset reference;
        WindowLevelPreset view;
        Window first;  // polarity +1; own "Lung" 2000/-500, plain 1000/100, subtracted kind 1 800/80
        Window second; // polarity -1; plain 200/20, no subtracted preset of its own
        bool subtractedSlot;
    };
    // First row, first slice: "Lung" 2000/-500 gives width 0.5 x 2000 = 1000 and centre -1500 +
    // 1.2 x 1000 = -300. The second slice falls back to 200/20 and gives width 100 and centre -80
    // + 0.8 x 100 = 0. In the subtracted rows 800/80 gives 400 and -320 + 480 = 160. Computed
    // windows lose their name, while a view's preset taken as it is keeps "view".
    const Case cases[] = {
        {"own preset of the reference's name, else the current plain preset",
         Preset(1500, -600, kList, "Lung"), Preset(750, -300, kUser, "view"),
         {1000, -500 - 1000 + 1.2 * 1000, kList, ""}, {100, 20 - 100 + 0.8 * 100, kList, ""}, false},
        {"a subtracted reference without a match: the current subtracted preset; an automatic one "
         "refuses, and the view's preset goes as it is",
         Preset(300, 30, kListSubtracted, "nowhere"), Preset(350, 35, kUserSubtracted, "view"),
         {400, 80 - 400 + 1.2 * 400, kListSubtracted, ""}, {350, 35, kListSubtracted, "view"}, true},
        {"an automatic subtraction reference asks for the subtracted preset too",
         Preset(0, 0, kAutomatic, "nowhere"), Preset(350, 35, kUserSubtracted, "view"),
         {400, 80 - 400 + 1.2 * 400, kListSubtracted, ""}, {350, 35, kListSubtracted, "view"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySeries s(2);
        GivePresets(s.localizer, {Preset(512, 256, kImage)});
        GivePresets(s.slices[0], {Preset(1000, 100, kImage), Preset(2000, -500, kList, "Lung"),
                                  Preset(800, 80, kImageSubtracted)});
        GivePresets(s.slices[1], {Preset(200, 20, kImage)});
        // The opposite signs make the two slices use different centre formulas within one call, so
        // the sign has to be read from each image and not once from the view.
        s.slices[0]->SetPixelIntensitySign(1);
        s.slices[1]->SetPixelIntensitySign(-1);

        // The view's preset goes along as the fallback. In the first row its 750/-300 appears in
        // neither result, because both slices have a reference that can be scaled.
        s.series->ApplyRelativeWindowLevel(a, b, c.reference, c.view, false);

        ExpectWindow(s.slices[0]->GetCurrentWindowLevelPreset(c.subtractedSlot), c.first, "positive polarity");
        ExpectWindow(s.slices[1]->GetCurrentWindowLevelPreset(c.subtractedSlot), c.second, "negative polarity");
        ExpectWindow(s.localizer->GetCurrentWindowLevelPreset(false), {512, 256, kImage, "\t0"}, "localizer");
    }

    // An empty reference changes nothing.
    DisplaySeries s(1);
    GivePresets(s.slices[0], {Preset(1000, 100, kImage)});
    // An empty reference differs from one that refuses: the operation stops before the fallback,
    // so the view's 1/1 is not stored either.
    s.series->ApplyRelativeWindowLevel(a, b, WindowLevelPreset(), Preset(1, 1, kUser), false);
    ExpectWindow(s.slices[0]->GetCurrentWindowLevelPreset(false), {1000, 100, kImage, "\t0"}, "empty reference");
}

// A lookup table has no width in pixel values to scale, so the factors themselves become the
// window over the table: the width factor is the width, limited to 1, and the shift is the centre.
TEST_F(SeriesDisplayTest, ARelativeWindowOverATablePresetTakesTheTableWithTheFactorsAsItsWindow)
{
    // A DICOM lookup table descriptor gives the number of entries, the first mapped value and the
    // bits per entry, here 4, 0 and 16. The data must match it: four words of two bytes, 8 bytes
    // in all.
    const std::uint16_t words[4] = {0, 10, 20, 30};
    const auto table =
        ImageDataLut::VoiLutData::CreateFromDescriptor(nullptr, nullptr, {}, "Chest table", 4, 0, 16, words, sizeof words);
    ASSERT_TRUE(table);
    // The preset is added without a name, so its place at the head of the list makes it number 0,
    // which the reference below asks for.
    WindowLevelPreset lut = Preset(1, 0.5, kImage, "", WindowLevelPreset::kShapeData);
    lut.voiLutData = table;

    struct Case {
        double widthFactor;
        double expectedWidth;
    };
    // The factor 0.4 stays 0.4 and is not turned into 1 - 0.4 = 0.6 as for a plain window. The
    // factor 1.7 is cut to 1.0, the full extent of the table.
    for (const Case c : {Case{0.4, 0.4}, Case{1.7, 1.0}}) {
        SCOPED_TRACE(c.widthFactor);
        DisplaySeries s(1);
        // The plain second preset makes a wrong lookup visible, since the result would then have
        // neither the table shape nor the table.
        GivePresets(s.slices[0], {lut, Preset(100, 10, kList)});
        // The view's reference is its image's table preset, numbered 0.
        WindowLevelPreset reference = lut;
        reference.name = "\t0";
        s.series->ApplyRelativeWindowLevel(c.widthFactor, 0.25, reference, Preset(5, 5, kUser, "view"), false);

        const WindowLevelPreset current = s.slices[0]->GetCurrentWindowLevelPreset(false);
        EXPECT_EQ(current.shape, WindowLevelPreset::kShapeData);
        EXPECT_EQ(current.voiLutData, table);
        ExpectWindow(current, {c.expectedWidth, 0.25, kList, ""}, "table preset");
    }
}

// What a reset starts from: every image zoomed, inverted, with chosen presets in both slots and
// subtraction off, while it has an assigned mask group, its DSA flag and another working group.
void PrepareForReset(const SlicePtr& image)
{
    // The list comes first because GivePresets also sets the current presets, and the chosen ones
    // below have to be set over those defaults. The kind of each chosen preset selects its slot.
    GivePresets(image, {Preset(400, 40, kImage), Preset(900, 90, kImageSubtracted)});
    image->SetZoomPan(3.0, 7.0, 8.0);
    image->SetInverted(true);
    image->SetCurrentWindowLevelPreset(Preset(77, 7, kList, "chosen"));
    image->SetCurrentWindowLevelPreset(Preset(66, 6, kListSubtracted, "chosen"));
    // This sets the assigned group, and the next call changes the working group alone. The two
    // differ from here on, until a processing reset copies the assigned one again.
    image->SetSubtractionMasks(MaskGroup(3));
    image->ReplaceSubtractionMasks(*MaskGroup(2, 5.0));
    // With the always-use-DSA setting off, this flag is what lets a processing reset switch
    // subtraction on. Without it the reset would leave subtraction off and look as if it had done
    // nothing.
    image->SetSubtractionRecommended(true);
    ImageProcessingType processing;
    processing.SetSubtraction(false, nullptr, nullptr);
    image->SetStoredProcessingType(processing);
}

// What a reset is expected to have changed, in the order the case tables list it. With every
// member false, the image is still as PrepareForReset left it.
struct ResetState {
    bool zoomReset;
    bool presetsReset;
    bool inversionReset;
    bool subtractionOn;
};

// Checks the parts a reset can touch, including those it should have left alone, so a flag that
// resets too much fails as surely as one that resets too little.
void ExpectResetState(const SlicePtr& image, const ResetState& expected)
{
    double zoom = 0, panX = 0, panY = 0;
    image->GetStoredZoomAndPan(zoom, panX, panY);
    // The reset state is zoom 1 with no pan. The kept values are those of PrepareForReset.
    EXPECT_EQ(zoom, expected.zoomReset ? 1.0 : 3.0);
    EXPECT_EQ(panX, expected.zoomReset ? 0.0 : 7.0);
    EXPECT_EQ(panY, expected.zoomReset ? 0.0 : 8.0);
    if (expected.presetsReset) {
        ExpectWindow(image->GetCurrentWindowLevelPreset(false), {400, 40, kImage, "\t0"}, "native default");
        ExpectWindow(image->GetCurrentWindowLevelPreset(true), {900, 90, kImageSubtracted, "\t1"}, "subtracted default");
    } else {
        ExpectWindow(image->GetCurrentWindowLevelPreset(false), {77, 7, kList, "chosen"}, "native kept");
        ExpectWindow(image->GetCurrentWindowLevelPreset(true), {66, 6, kListSubtracted, "chosen"}, "subtracted kept");
    }
    // The image starts inverted, so an inversion that was not reset reads as true.
    EXPECT_EQ(image->IsInverted(), !expected.inversionReset);
    EXPECT_EQ(image->IsSubtractionActive(), expected.subtractionOn);
    // The next check dereferences both groups. A failure here ends this helper, and the calling
    // test goes on with its next image or case.
    ASSERT_NE(image->GetSubtractionMasks(), nullptr);
    EXPECT_EQ(*image->GetSubtractionMasks() == *image->GetAssignedSubtractionMasks(), expected.subtractionOn)
        << "the working group is a copy of the assigned one exactly when subtraction was switched on";
}

TEST_F(SeriesDisplayTest, ResettingFromASliceViewChangesTheThirtySlicesOnly)
{
    // With the setting off, subtraction can come back only through each image's own flag, which
    // PrepareForReset sets.
    ASSERT_TRUE(Settings::SetAlwaysUseDSA(false));
    DisplaySeries s(30);
    for (const SlicePtr& image : s.All())
        PrepareForReset(image);

    // The copy-settings command extends a reset by zoom, pan, window/level, inversion and
    // processing.
    EXPECT_TRUE(s.series->ResetDisplaySettings(0x40 | 0x37, false));

    for (std::size_t i = 0; i < s.slices.size(); ++i) {
        SCOPED_TRACE("slice " + std::to_string(i));
        ExpectResetState(s.slices[i], {true, true, true, true});
        // The two groups are equal by value, as checked above, but must be separate objects.
        // Otherwise a later change to the working masks would alter the assigned group, and the
        // next reset would have nothing unchanged to copy.
        EXPECT_NE(s.slices[i]->GetSubtractionMasks(), s.slices[i]->GetAssignedSubtractionMasks())
            << "a copy, not the assigned group itself";
    }
    SCOPED_TRACE("localizer");
    // The localizer was prepared exactly like the slices, DSA flag and masks included, so only the
    // kind of the view keeps it from being reset.
    ExpectResetState(s.localizer, {false, false, false, false});
}

TEST_F(SeriesDisplayTest, EachResetFlagResetsItsOwnPart)
{
    ASSERT_TRUE(Settings::SetAlwaysUseDSA(false));
    struct Case {
        std::uint32_t flags;
        ResetState state;
    };
    // Zoom and pan need both low bits, 0x01 and 0x02. Bit 0x04 resets the presets, 0x10 the
    // inversion and 0x20 the processing, while 0x08 touches none of the parts checked. The last
    // row joins them: 0x03 + 0x04 + 0x10 + 0x20 = 0x37.
    const Case cases[] = {
        {0x01, {false, false, false, false}}, // zoom without pan is no reset of either
        {0x02, {false, false, false, false}},
        {0x03, {true, false, false, false}},
        {0x04, {false, true, false, false}},
        {0x08, {false, false, false, false}},
        {0x10, {false, false, true, false}},
        {0x20, {false, false, false, true}},
        {0x37, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        DisplaySeries s(1);
        PrepareForReset(s.slices[0]);
        // The call reports true for flags such as 0x01 as well, so its result does not tell
        // whether anything was reset.
        EXPECT_TRUE(s.series->ResetDisplaySettings(c.flags, false));
        ExpectResetState(s.slices[0], c.state);
    }
}

TEST_F(SeriesDisplayTest, AProcessingResetSubtractsByTheImagesFlagOrTheDsaSetting)
{
    struct Case {
        const char* what;
        bool assignedMasks;
        bool dsaFlag;
        bool alwaysUseDsa;
        bool anatomicBackground;
        bool subtracted;
    };
    // The rule behind the rows is: a mask group, and either the image's flag or the setting. The
    // third row has the setting alone and subtracts; the last has both but no group and does not.
    // The background setting chooses how a subtracted image is shown and has no part in that
    // decision.
    const Case cases[] = {
        {"the image's DSA flag, background shown", true, true, false, true, true},
        {"the image's DSA flag, background hidden", true, true, false, false, true},
        {"the setting without the image's flag", true, false, true, true, true},
        {"neither: subtraction off", true, false, false, true, false},
        {"no mask group: off whatever the flag and the setting", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Settings::SetAlwaysUseDSA(c.alwaysUseDsa));
        ASSERT_TRUE(Settings::SetAnatomicBackgroundInDSA(c.anatomicBackground));
        DisplaySeries s(1);
        const SlicePtr image = s.slices[0];
        if (c.assignedMasks)
            image->SetSubtractionMasks(MaskGroup(3));
        image->SetSubtractionRecommended(c.dsaFlag);
        // Subtraction with a view's own masks, so that both outcomes show.
        ImageProcessingType processing;
        // Starting with subtraction on and masks of its own, the image has to change in both
        // outcomes: either subtraction goes off, or it stays on with the default masks in place of
        // these.
        processing.SetSubtraction(true, MaskGroup(2, 5.0).get(), nullptr);
        image->SetStoredProcessingType(processing);

        EXPECT_TRUE(s.series->ResetDisplaySettings(0x20, false));

        const ImageProcessingType& after = image->GetStoredProcessingType();
        EXPECT_EQ(image->IsSubtractionActive(), c.subtracted);
        EXPECT_FALSE(image->IsMaskSubtraction()) << "the view's masks are gone either way";
        EXPECT_EQ(after.masks, nullptr);
        if (c.subtracted) {
            EXPECT_TRUE(image->IsDefaultSubtraction());
            // The choice of background is marked as made even when the background is hidden; the
            // flag bit then says which way it went.
            EXPECT_TRUE(after.backgroundSet);
            EXPECT_EQ((after.flags & ImageProcessingType::kAnatomicBackground) != 0, c.anatomicBackground);
            ASSERT_NE(image->GetSubtractionMasks(), nullptr);
            EXPECT_EQ(*image->GetSubtractionMasks(), *image->GetAssignedSubtractionMasks());
        }
    }
    // The last row leaves the always-use-DSA setting on, and the settings outlive this test, so
    // both are put back by hand.
    Settings::SetAlwaysUseDSA(false);
    Settings::SetAnatomicBackgroundInDSA(true);
}

TEST_F(SeriesDisplayTest, SubtractionFromAViewReachesImagesWithAMaskGroupAndAdjustsTheirAutomaticWindow)
{
    struct Case {
        const char* what;
        bool assignedMasks;
        bool presetFlag;
        bool anatomicBackground;
        WindowLevelPreset subtractedBefore;
        Window subtractedAfter;
        bool subtracted;
    };
    // The preset flag replaces even a chosen 66/6 by an automatic window of 0/0. Without the flag
    // the chosen window stays, but an automatic one ends as kNone with 0/0, its 55/5 gone. An
    // image without an assigned group is passed over completely, its preset included, although the
    // flag is set in that row.
    const Case cases[] = {
        {"the preset flag starts from an automatic window", true, true, true, Preset(66, 6, kListSubtracted),
         {0, 0, kAutomatic, ""}, true},
        {"without it a chosen window stays", true, false, false, Preset(66, 6, kListSubtracted),
         {66, 6, kListSubtracted, ""}, true},
        {"without it an automatic window is dropped", true, false, true, Preset(55, 5, kAutomatic),
         {0, 0, kNone, ""}, true},
        {"no mask group: nothing changes", false, true, true, Preset(66, 6, kListSubtracted),
         {66, 6, kListSubtracted, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySeries s(1);
        // The localizer gets the same masks and preset as the slice, so that only the view's kind
        // can account for its staying unchanged.
        for (const SlicePtr& image : s.All()) {
            if (c.assignedMasks)
                image->SetSubtractionMasks(MaskGroup(3));
            // A working group unlike the assigned one makes the outcome visible: it is replaced by
            // a copy where subtraction is switched on and kept where it is not.
            image->ReplaceSubtractionMasks(*MaskGroup(2, 5.0));
            image->SetCurrentWindowLevelPreset(c.subtractedBefore);
        }

        s.series->ApplySubtractionFromView(c.presetFlag, c.anatomicBackground, false);

        const SlicePtr& slice = s.slices[0];
        ExpectWindow(slice->GetSubtractedWindowLevelPreset(), c.subtractedAfter, "subtracted preset");
        EXPECT_EQ(slice->IsDefaultSubtraction(), c.subtracted);
        if (c.subtracted) {
            EXPECT_EQ((slice->GetStoredProcessingType().flags & ImageProcessingType::kAnatomicBackground) != 0,
                      c.anatomicBackground);
            EXPECT_EQ(*slice->GetSubtractionMasks(), *slice->GetAssignedSubtractionMasks());
        } else {
            EXPECT_EQ(*slice->GetSubtractionMasks(), *MaskGroup(2, 5.0)) << "the working group stays";
        }
        // The localizer is not the view's kind of image.
        EXPECT_FALSE(s.localizer->IsSubtractionActive());
        // The localizer must still have the preset the loop above stored, automatic 55/5 included.
        // An edited subtracted preset is stored under the list kind, so the expected kind is
        // translated the same way.
        ExpectWindow(s.localizer->GetSubtractedWindowLevelPreset(),
                     {c.subtractedBefore.width, c.subtractedBefore.centre,
                      c.subtractedBefore.kind == kUserSubtracted ? kListSubtracted : c.subtractedBefore.kind, ""},
                     "localizer subtracted preset");
    }
}

// A kept display graph with a window/level stage over a source of five frames.
utility::intrusive_ptr<ImageData::Graph> MakeKeptGraph()
{
    // The size matches the 4 x 3 source. Its five frames are numbered from 0 to 4, which makes
    // frame 3 a valid choice for the colour map test.
    ImageData::DataProperties record;
    record.geometry.width = 4;
    record.geometry.height = 3;
    record.EnableStage(ImageData::kPreZoomWindowLevelStage);
    const utility::intrusive_ptr<ImageDataTests::TestFrameSource> source(new ImageDataTests::TestFrameSource(4, 3, 5));
    return utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(record, source));
}

TEST_F(SeriesDisplayTest, DisplayGraphsOfEveryImageTurnStaleAndTakeTheNewModalityColourMap)
{
    DisplaySeries s(2);
    // Both kept graphs of every image (thumbnail grids 7 and 8).
    constexpr std::int32_t kGrids[] = {7, 8};
    // graphs[i] holds the graphs of All()[i]. The test keeps its own references so that it can
    // look at the very graphs the images were given.
    std::vector<std::vector<utility::intrusive_ptr<ImageData::Graph>>> graphs;
    for (const SlicePtr& image : s.All()) {
        graphs.emplace_back();
        for (const std::int32_t grid : kGrids) {
            graphs.back().push_back(MakeKeptGraph());
            image->SetCachedGraph(graphs.back().back(), grid);
        }
    }
    // The second slice has a palette of its own and shows frame 3.
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < palette.size(); ++i)
        palette[i] = i << 8;
    s.slices[1]->SetPaletteColorMap(palette.data(), static_cast<std::uint32_t>(palette.size()));
    s.slices[1]->SetRepresentativeFrame(3);
    const auto own = s.slices[1]->GetPaletteColorMap();
    ASSERT_TRUE(own);

    s.series->MarkDisplayGraphsStale();
    for (const SlicePtr& image : s.All()) {
        for (const std::int32_t grid : kGrids)
            EXPECT_TRUE(image->IsCachedGraphStale(grid)) << "every image, the localizer too, grid " << grid;
    }

    const ColorMaps::ColorMap hot = ColorMaps::GetColorMap(2);
    ASSERT_TRUE(hot);
    // The graphs were marked stale just before, and the new map must reach them all the same.
    s.series->SetModalityColorMap(hot, 0);

    EXPECT_EQ(s.series->GetColorMap(nullptr).first.map, hot.map) << "the series' modality map is replaced";
    const std::vector<SlicePtr> all = s.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        // An image's own palette takes precedence over the modality map, so the second slice keeps
        // it. Its graphs also stand at its representative frame 3, while the others stay at frame
        // 0.
        const bool ownMap = all[i] == s.slices[1];
        for (const auto& graph : graphs[i]) {
            EXPECT_EQ(graph->GetDisplayColorMap().map, ownMap ? own.map : hot.map);
            EXPECT_EQ(graph->GetFrameSelector()->GetFrameIndex(), ownMap ? 3 : 0);
        }
    }
}

TEST_F(SeriesDisplayTest, TheValueConversionIsChosenAgainAfterAReset)
{
    // Both settings are on before the first conversion is asked for, because each image makes its
    // choice then and keeps it. With factor 2 a value of 10 becomes 20; without the SUV conversion
    // it stays 10.
    Settings::SetDisplayMsrValueUnits(true);
    Settings::SetValueUnitsSUV(true);
    DisplaySeries s(2);
    // The converter belongs to the image, so it is used while the image's lock is held. The lambda
    // returns a plain number, and nothing of the converter is used after the lock is released.
    const auto toSuv = [](const SlicePtr& image) {
        std::lock_guard guard(image->GetLock());
        return image->GetSuvConverter().ToSuv(10.0);
    };
    for (const SlicePtr& image : s.All()) {
        image->SetSuvFactor(2.0, false);
        EXPECT_EQ(toSuv(image), 20.0);
    }

    // The choice is kept until the images are told to make it again.
    Settings::SetValueUnitsSUV(false);
    // Changing the setting alone has no effect on an image that has already chosen.
    EXPECT_EQ(toSuv(s.slices[0]), 20.0);
    s.series->ResetValueConversion();
    for (const SlicePtr& image : s.All())
        EXPECT_EQ(toSuv(image), 10.0) << "every image, the localizer too";
    Settings::SetDisplayMsrValueUnits(false);
}

}

// The number of announcements matters as much as their reach: an image left out or announced twice
// makes the lists differ.
TEST_F(SeriesDisplayTest, AnnouncingTheImagesChangedReachesEveryImageOnceWithItsGraphsStale)
{
    DisplaySeries s(2);
    for (const SlicePtr& image : s.All())
        image->SetCachedGraph(MakeKeptGraph(), 7);
    // Plain pointers are enough, since they are only compared and the series fixture keeps the
    // images alive until the end of the test.
    std::vector<odm::Image*> announced;
    // Declared after the vector its handler writes to, the listener is destroyed before it. The
    // series is cleared last, when that vector no longer exists.
    events::handler_pack listener;
    listener.Connect(s.series.get(), s.series->ImageDisplayChanged,
                     [&](utility::intrusive_ptr<odm::Image> image) { announced.push_back(image.get()); });

    s.series->NotifyImagesChanged();

    std::vector<odm::Image*> expected;
    for (const SlicePtr& image : s.All()) {
        // The slices are converted to the same base type the event passes, so that the addresses
        // can be compared.
        expected.push_back(seriesstandin::AsImage(image).get());
        EXPECT_TRUE(image->IsCachedGraphStale(7)) << "its display is built again";
    }
    // The order of the announcements is left open, so both lists are sorted first. Sorting keeps
    // duplicates, so a repeated image still shows against the three expected entries.
    std::sort(announced.begin(), announced.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(announced, expected) << "the localizer and every slice, each once";
}
