// The 2D image segment bringing a view up to date with its cell: the settings marks worked out
// by hand against the image's own defaults, the in-place and anew paths with a recording view, a
// series of placeholders, and the subtraction notice through the real notification manager.
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "studies/ViewLoadQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SettingsMarks.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace segupdatetest {

using ImageData::ImageProcessingType;
using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// Bit masks for the marks the tests expect. kThird stands for the Fusion mark, which a bag earns
// through SetThirdPreset; ResetAll has no shorthand here and is spelled out where a case needs it.
constexpr std::uint32_t kPan = MarkBits(SettingsMark::Pan);
constexpr std::uint32_t kZoom = MarkBits(SettingsMark::Zoom);
constexpr std::uint32_t kWindow = MarkBits(SettingsMark::WindowLevel);
constexpr std::uint32_t kThird = MarkBits(SettingsMark::Fusion);
constexpr std::uint32_t kInvert = MarkBits(SettingsMark::Invert);
constexpr std::uint32_t kProcessing = MarkBits(SettingsMark::Processing);

WindowLevelPreset Preset(std::int32_t kind, double width, double centre)
{
    // Fields beyond the three parameters keep the defaults of WindowLevelPreset, so two presets
    // made here can differ in kind, width and centre and in nothing else.
    WindowLevelPreset preset;
    preset.kind = kind;
    preset.width = width;
    preset.centre = centre;
    return preset;
}

// A loading element that records what the segment tells it: that nothing is pending (a reset)
// and to refresh (an update).
class RecordingLoader : public OnDemandLoad::Queue::Instance {
public:
    // Status and progress are fixed answers and leave no log entry, so a test's expected log lists
    // just the loader calls that act on it.
    OnDemandLoad::Queue::Status GetStatus(bool) override { return OnDemandLoad::Queue::Status::Void; }
    void Reset() override { log->push_back("idle"); }
    void Update(bool) override { log->push_back("refresh"); }
    void UpdateCine() override { log->push_back("update cine"); }
    OnDemandLoad::Queue::Progress GetProgress() override { return {0, 0}; }
    // Must point at a list before Reset, Update or UpdateCine is called, because they write
    // through it without a check. RecordingView sets it to its own log, which puts loader entries
    // and view entries into one sequence and lets a test check their order.
    std::vector<std::string>* log = nullptr;
};

// An image view that records every call the segment makes, keeps the two settings marks the way
// a view does, and switches its subtraction on when it applies a bag that subtracts.
class RecordingView : public workspacetest::StandInView, public IViewContext {
public:
    RecordingView() { loader.log = &log; }

    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return nullptr; }
    PackedPosition GetShownFramePosition() const override { return framePosition; }

    // An in-place update arrives here. The subtraction state follows the bag only when the bag has
    // a processing description; without one the view keeps the state it had. The subtraction test
    // depends on this, since IsSubtractionOn can answer differently before and after the call.
    void ApplySegmentSettings(const ViewSettings& settings, bool fit) override
    {
        log.push_back(fit ? "apply fit" : "apply");
        applied = settings;
        if (settings.processingPresent)
            subtractionOn = settings.processing.IsSubtracted();
    }
    // A setting that is no longer the view's own cannot differ either, so both masks lose the
    // bits. ClearChanged and MarkChanged touch the differing mask alone. None of the four writes
    // to the log: tests check the masks left at the end, not the calls that led there.
    void ClearModified(std::uint32_t bits) override
    {
        present &= ~bits;
        differing &= ~bits;
    }
    void MarkModified(std::uint32_t bits) override
    {
        present |= bits;
        differing |= bits;
    }
    void ClearChanged(std::uint32_t bits) override { differing &= ~bits; }
    void MarkChanged(std::uint32_t bits) override { differing |= bits; }
    void Redraw(std::uint32_t flags) override { log.push_back("redraw " + std::to_string(flags)); }
    void RefreshColorMaps() override { log.push_back("colour maps"); }
    std::int32_t GetOrientation() const override { return orientation; }
    // The code is kept, so a later GetOrientation returns it and a second update with the same
    // alignment adds no further entry. The suffix " redraw" appears in the log when the caller
    // asks for a redraw; the expected "orientation 33" therefore also checks that none was asked
    // for.
    void SetOrientation(std::int32_t code, bool redraw) override
    {
        orientation = code;
        log.push_back("orientation " + std::to_string(code) + (redraw ? " redraw" : ""));
    }
    // Keeps the slice and its owner for inspection but leaves the shown image alone, so a
    // placeholder never turns up as the view's current image.
    void ShowVirtualSlice(const odm::VirtualSlice& slice, utility::intrusive_ptr<odm::SeriesBase_C> owner,
                          bool) override
    {
        log.push_back("virtual slice");
        virtualSlice = slice;
        sliceOwner = std::move(owner);
    }
    OnDemandLoad::Queue::Instance& GetOnDemandLoader() override { return loader; }

    // The flag survives only as the wording of the log entry. The shown image is dropped, while
    // shownAt keeps its last value.
    void ClearView(bool contextEmpty) override
    {
        log.push_back(contextEmpty ? "clear empty" : "clear");
        shown.reset();
    }
    // Unlike ApplySegmentSettings, this leaves subtractionOn untouched even for a bag that
    // subtracts. It also does not move framePosition: a test that wants the next update to happen
    // in place has to set that position itself.
    void ShowImage(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position, std::uint32_t,
                   const ViewSettings& settings, bool firstShow) override
    {
        log.push_back(firstShow ? "show first" : "show");
        shown = image;
        shownAt = position;
        applied = settings;
    }
    // The image may be null, as when cine steps past the end of the column; the view then shows
    // nothing but still records the position. The applied settings stay as they were, because no
    // bag comes with this call.
    void ShowObject(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position, std::uint32_t) override
    {
        log.push_back("show object");
        shown = image;
        shownAt = position;
    }
    void ResetDisplayState() override { log.push_back("reset display"); }
    void UpdateCineTiming(bool) override { log.push_back("cine timing"); }
    std::int32_t GetCineSteppingMode() const override { return cineStepping; }
    PackedPosition GetCinePosition() const override { return cinePosition; }
    bool IsInMammoFrame() const override { return inMammoFrame; }
    // Notes the processing value and orientation it is given and leaves the settings unchanged.
    // That is why a test can expect the bag's zoom, for example 3.0, to arrive in the applied
    // settings unaltered.
    void AdaptZoomPanToView(ViewSettings&, const utility::intrusive_ptr<odm::Image>&, double processing,
                            std::int32_t code) override
    {
        adaptedProcessing = processing;
        adaptedOrientation = code;
    }
    bool ColorMapsDiffer() const override { return colorMapsDiffer; }
    bool IsSubtractionOn() const override { return subtractionOn; }
    double GetCineFramePeriod() const override { return framePeriod; }
    // Writes the value even when it reports that there is none, so the result must be tested
    // before the value is used. With 6.0 the answer is true; with the initial -1.0 it is false.
    bool GetProcessingValue(double& value) const override
    {
        value = providerProcessing;
        return providerProcessing >= 0.0;
    }

    std::vector<std::string> log;
    RecordingLoader loader;
    // Set by tests alone; no recording method changes it. None leads to the image being shown
    // anew, while {0, 0} together with the cell's own image in the view leads to the in-place
    // update.
    PackedPosition framePosition = PackedPosition::None();
    PackedPosition shownAt = PackedPosition::None();
    PackedPosition cinePosition = PackedPosition::None();
    std::int32_t cineStepping = 0;
    std::int32_t orientation = 0;
    bool inMammoFrame = false;
    bool colorMapsDiffer = false;
    bool subtractionOn = false;
    // At the initial -1.0 a view that is not playing gets "show first"; with 40.0 the same view
    // gets "show", unless the segment is changing series.
    double framePeriod = -1.0;
    double providerProcessing = -1.0; // none while negative
    // The two -100 starting values match nothing the tests expect, so a missing call to
    // AdaptZoomPanToView shows up as a failure.
    double adaptedProcessing = -100.0;
    std::int32_t adaptedOrientation = -100;
    std::uint32_t present = 0;
    std::uint32_t differing = 0;
    // Filled by both ApplySegmentSettings and ShowImage; the log tells which of them wrote it
    // last.
    ViewSettings applied;
    odm::VirtualSlice virtualSlice;
    utility::intrusive_ptr<odm::SeriesBase_C> sliceOwner;
};

// The 2D segment with its table, grid and scroll position set by the test.
class UpdatedSegment : public CSegment_Image {
public:
    // One entry per image, each with `settings` as its bags.
    void Show(const SeriesPtr& series, const std::vector<ImagePtr>& images, const ViewSettings& settings = {})
    {
        // The entries come from the image list and not from the series, so a test can pair a
        // series with an empty list, as the empty-set and placeholder tests do.
        std::vector<CImageSet::ITEM> entries;
        for (const ImagePtr& image : images)
            entries.emplace_back(image, settings, 0, false, 0);
        // The selection and the image set are both replaced before the position table is rebuilt,
        // so the rebuild meets the new state. Keep it last.
        m_selection = ImageSelection(series, {});
        ReplaceImageSet(std::make_unique<CImageSet>(entries));
        RebuildPositionTable(-1, false);
    }
    // The map is keyed by the view's address: placing a view again moves it, and two views may be
    // given the same cell.
    void Place(ISegmentView& view, PackedPosition position) { m_viewGrid[&view] = position; }
    void SetGrid(PackedPosition size) { m_gridSize = size; }
    // For a view in cell {0, 0} the scroll position picks the image directly: {0, 1} leads to the
    // second image of the column, and {0, 5} in a column of three leads to an empty cell.
    void SetScroll(PackedPosition position) { m_scrollPosition = position; }
    void SetSeriesChanging(bool on) { m_seriesChanging = on; }
};

// ------------------------------------------------------------------ the settings marks

class SettingsMarksOfImages : public ::testing::Test {
protected:
    // A plain image of zoom 2 at pan (10, -4), not inverted, whose first preset (kind 2, from
    // the list) is 400/40.
    ImagePtr PlainImage()
    {
        const auto image = Keep();
        image->SetZoomPan(2.0, 10.0, -4.0);
        image->AddWindowLevelPreset(Preset(WindowLevelPreset::kKindList, 400.0, 40.0));
        return workspacetest::ImagePtr(image.get());
    }
    // An image that subtracts its own masks by default, with a user's subtracted preset
    // 300/30 as its current subtraction window (the image stores a user's kind as a list kind).
    ImagePtr SubtractingImage()
    {
        const auto image = Keep();
        ImageProcessingType processing;
        processing.UseImageMasks();
        image->SetStoredProcessingType(processing);
        image->SetCurrentWindowLevelPreset(Preset(WindowLevelPreset::kKindUserSubtracted, 300.0, 30.0));
        return workspacetest::ImagePtr(image.get());
    }

private:
    // The counter goes up before it is used, so each image gets its own UID, the first one from 1.
    // The list holds a reference to each image until the fixture ends.
    utility::intrusive_ptr<Slice_C> Keep()
    {
        ++m_count;
        m_images.push_back(
            seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("marks", m_count), m_count, 0.0)));
        return m_images.back();
    }
    std::vector<utility::intrusive_ptr<Slice_C>> m_images;
    std::int32_t m_count = 0;
};

TEST_F(SettingsMarksOfImages, EachSettingIsPresentWhenSetAndDiffersOnlyFromTheImagesOwnDefault)
{
    const ImagePtr plain = PlainImage();
    const ImagePtr subtracting = SubtractingImage();
    // The table below rests on these stored kinds. The subtracting image was given a user's kind
    // and reports a list kind, which is what the "kind 3 read as 5" row needs. ASSERT stops here
    // if that changes, instead of letting many rows fail for one cause.
    ASSERT_EQ(plain->GetDefaultWindowLevelPreset(false).kind, WindowLevelPreset::kKindList);
    ASSERT_EQ(subtracting->GetSubtractedWindowLevelPreset().kind, WindowLevelPreset::kKindListSubtracted);
    ASSERT_TRUE(subtracting->IsDefaultSubtraction());

    // Passes no masks of its own, so on the subtracting image it describes the same processing as
    // the image's default, and on the plain image it does not.
    const auto subtract = [](ViewSettings& bag) { bag.SetSubtraction(true, nullptr, nullptr); };
    // The image's own default plain preset, as a user's preset.
    const auto usersCopyOfDefault = [&plain] {
        // Width and centre stay 400/40 and just the kind changes, so a row using this copy shows
        // whether the kind alone counts as a difference.
        WindowLevelPreset preset = plain->GetDefaultWindowLevelPreset(false);
        preset.kind = WindowLevelPreset::kKindUser;
        return preset;
    };
    // Each row alters an empty bag through make and names the image to compare with. In expected,
    // the first mask is what is present and the second what differs; in each row the second is
    // contained in the first.
    struct Case {
        const char* name;
        bool onSubtractingImage;
        std::function<void(ViewSettings&)> make;
        SettingsMarks expected;
    };
    const std::vector<Case> cases = {
        {"an empty bag", false, [](ViewSettings&) {}, {0, 0}},
        {"the image's zoom", false, [](ViewSettings& b) { b.SetZoom(2.0); }, {kZoom, 0}},
        {"another zoom", false, [](ViewSettings& b) { b.SetZoom(3.0); }, {kZoom, kZoom}},
        {"a reset zoom is not the view's own",
         false,
         [](ViewSettings& b) {
             // The bag still holds the number 3.0 after the state turns to kReset. Neither mark
             // appears, so the state decides whether the zoom counts, not the number.
             b.SetZoom(3.0);
             b.zoomState = ViewSettings::kReset;
         },
         {0, 0}},
        {"the image's pan", false, [](ViewSettings& b) { b.SetPan(10.0, -4.0); }, {kPan, 0}},
        {"a pan off across", false, [](ViewSettings& b) { b.SetPan(11.0, -4.0); }, {kPan, kPan}},
        {"a pan off down", false, [](ViewSettings& b) { b.SetPan(10.0, 4.0); }, {kPan, kPan}},
        {"inverted on an upright image", false, [](ViewSettings& b) { b.SetInverted(true); }, {kInvert, kInvert}},
        {"upright on an upright image", false, [](ViewSettings& b) { b.SetInverted(false); }, {kInvert, 0}},
        {"subtraction on an image that does not subtract", false, subtract, {kProcessing, kProcessing}},
        {"subtraction on an image that subtracts its masks", true, subtract, {kProcessing, 0}},
        {"subtraction with the view's masks on an image that subtracts its own",
         true,
         [](ViewSettings& b) {
             // Written field by field to name the view's masks. The image's default uses the
             // image's own masks, so processing is present and also differs, although both sides
             // subtract. In the row above, the plain subtraction call matches the image and is
             // merely present.
             b.processing.flags = ImageProcessingType::kSubtractViewMasks;
             b.processing.subtractionSet = true;
             b.processingPresent = true;
         },
         {kProcessing, kProcessing}},
        {"subtraction off is no setting of the view's",
         true,
         [](ViewSettings& b) { b.SetSubtraction(false, nullptr, nullptr); },
         {0, 0}},
        {"a filter without subtraction differs",
         false,
         [](ViewSettings& b) { b.SetFilter(0x08, 2); },
         {kProcessing, kProcessing}},
        {"the default preset picked by the user (kind 2 read as 4)",
         false,
         [&](ViewSettings& b) { b.SetWindowLevelPreset(usersCopyOfDefault()); },
         {kWindow, 0}},
        {"the default preset as listed",
         false,
         [&](ViewSettings& b) { b.SetWindowLevelPreset(plain->GetDefaultWindowLevelPreset(false)); },
         {kWindow, 0}},
        {"another plain window",
         false,
         [&](ViewSettings& b) {
             // Kind and centre still match the default; the width of 500 against 400 is enough to
             // mark the window as differing.
             WindowLevelPreset preset = usersCopyOfDefault();
             preset.width = 500.0;
             b.SetWindowLevelPreset(preset);
         },
         {kWindow, kWindow}},
        {"a plain window is not compared while the image subtracts",
         true,
         [&](ViewSettings& b) { b.SetWindowLevelPreset(Preset(WindowLevelPreset::kKindUser, 1.0, 2.0)); },
         {0, 0}},
        {"a plain window is not compared while the bag subtracts",
         false,
         [&](ViewSettings& b) {
             // Here the subtraction comes from the bag, since the image has none. The bag's plain
             // window 1/2 is far from 400/40, yet earns neither mark; what remains is the
             // subtraction itself, which differs from the image.
             subtract(b);
             b.SetWindowLevelPreset(Preset(WindowLevelPreset::kKindUser, 1.0, 2.0));
         },
         {kProcessing, kProcessing}},
        {"the image's subtraction window picked by the user (kind 3 read as 5)",
         true,
         [&](ViewSettings& b) {
             // Both sides subtract with a window of 300/30. Kind 5 in the bag against kind 3 in
             // the image is not counted as a difference, so processing and window are both present
             // and neither differs.
             subtract(b);
             b.SetWindowLevelPreset(Preset(WindowLevelPreset::kKindUserSubtracted, 300.0, 30.0));
         },
         {kProcessing | kWindow, 0}},
        {"another subtraction window",
         true,
         [&](ViewSettings& b) {
             // A centre of 31 against 30 marks the window alone. The processing still matches the
             // image, which shows that the two marks are decided separately.
             subtract(b);
             b.SetWindowLevelPreset(Preset(WindowLevelPreset::kKindUserSubtracted, 300.0, 31.0));
         },
         {kProcessing | kWindow, kWindow}},
        {"a subtraction window without the image subtracting",
         false,
         [&](ViewSettings& b) {
             // The same window as in the matching row above, but the plain image does not
             // subtract: the window is not even marked present, while the subtraction is marked as
             // differing.
             subtract(b);
             b.SetWindowLevelPreset(Preset(WindowLevelPreset::kKindUserSubtracted, 300.0, 30.0));
         },
         {kProcessing, kProcessing}},
        {"the third slot is only present",
         false,
         [](ViewSettings& b) { b.SetThirdPreset(Preset(WindowLevelPreset::kKindUser, 1.0, 2.0)); },
         {kThird, 0}},
        {"everything at once",
         false,
         [](ViewSettings& b) {
             // The zoom is 3 against 2 and the inversion is against an upright image, so both
             // differ. The pan equals the image's (10, -4) and is present without differing.
             b.SetZoomAndPan(3.0, 10.0, -4.0);
             b.SetInverted(true);
         },
         {kZoom | kPan | kInvert, kZoom | kInvert}},
        {"reset-all hides everything else",
         false,
         [](ViewSettings& b) {
             // Zoom, pan and inversion would each earn marks here by themselves. Once resetAll is
             // set, ResetAll is the one bit left in both masks.
             b.SetZoomAndPan(3.0, 1.0, 1.0);
             b.SetInverted(true);
             b.resetAll = true;
         },
         {MarkBits(SettingsMark::ResetAll), MarkBits(SettingsMark::ResetAll)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bag for each row, so no setting carries over from the row before.
        ViewSettings bag;
        c.make(bag);
        const SettingsMarks marks = CompareSettingsWithImage(bag, c.onSubtractingImage ? *subtracting : *plain);
        EXPECT_EQ(marks.present, c.expected.present);
        EXPECT_EQ(marks.differing, c.expected.differing);
    }
}

TEST(SettingsMarksInMammoFrame, KeepOnlyWhatDiffersWithoutZoomAndPan)
{
    struct Case {
        SettingsMarks marks;
        std::uint32_t expected;
    };
    // The result takes the differing bits, removes zoom and pan, and uses what is left for both
    // masks. In the second case the third slot is present but does not differ, so it goes too and
    // the window stays. A differing zoom alone leaves nothing, and ResetAll passes through
    // unchanged.
    for (const Case c : {Case{{kZoom | kPan | kInvert, kZoom | kPan | kInvert}, kInvert},
                         Case{{kZoom | kPan | kWindow | kThird, kWindow}, kWindow}, Case{{kZoom, kZoom}, 0},
                         Case{{MarkBits(SettingsMark::ResetAll), MarkBits(SettingsMark::ResetAll)},
                              MarkBits(SettingsMark::ResetAll)}}) {
        const SettingsMarks result = MarksInMammoFrame(c.marks);
        EXPECT_EQ(result.present, c.expected);
        EXPECT_EQ(result.differing, c.expected);
    }
}

// ------------------------------------------------------------------ the view update

class ImageSegmentUpdateView : public ::testing::Test {
protected:
    ImageSegmentUpdateView()
    {
        series = keeper.SeriesOf(workspacetest::AxialStack("update", 3, 2.0));
        images = workspacetest::ImagesOf(series);
        // The subtraction notice is sent for a selected view, so the fixture's view starts
        // selected; the subtraction test switches this off to see the quiet case.
        view.selected = true;
    }
    // The three images in one stack column, the view in the grid's first cell.
    void ShowStack(const ViewSettings& settings = {})
    {
        segment.Show(series, images, settings);
        segment.SetGrid({1, 1});
        // The scroll position is not touched, so without a call to SetScroll the view's cell holds
        // the first of the three images.
        segment.Place(view, {0, 0});
    }

    // Declared first and therefore destroyed last, after the series and image references that were
    // obtained through it.
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    std::vector<ImagePtr> images;
    UpdatedSegment segment;
    RecordingView view;
};

using Log = std::vector<std::string>;

TEST_F(ImageSegmentUpdateView, AViewOutsideTheMapOrWithoutAnImageSideIsLeftAlone)
{
    ShowStack();
    // Never placed in the grid, so the update has no cell for it and must return before making a
    // single recorded call.
    RecordingView stranger;
    segment.UpdateView(stranger, false);
    EXPECT_TRUE(stranger.log.empty());

    // Does not implement IViewContext. The counter also goes up on an orientation change, so
    // either kind of call would make the final check fail.
    class RedrawCountingView : public workspacetest::PlainView {
    public:
        bool IsEmpty() const override { return true; }
        void Redraw(std::uint32_t) override { ++redraws; }
        void SetOrientation(std::int32_t, bool) override { ++redraws; }
        int redraws = 0;
    } plain;
    // The view claims to be an image view by its kind, so the update cannot rely on the kind and
    // has to cope with the absent IViewContext.
    plain.kind = frames::ToKind(frames::ViewType::Image);
    segment.Place(plain, {0, 0});
    segment.UpdateView(plain, false);
    EXPECT_EQ(plain.redraws, 0);
}

TEST_F(ImageSegmentUpdateView, ANewImageIsShownAnewWithItsSettingsMarksAndRedrawn)
{
    ViewSettings settings;
    settings.SetZoom(3.0);
    settings.SetInverted(false);
    settings.alignment = 33;
    settings.alignmentPresent = true;
    ShowStack(settings);
    // Moves the first cell to the column's second image, so the expected image and position cannot
    // be met by simply taking the first one.
    segment.SetScroll({0, 1});

    segment.UpdateView(view, false);
    // The order matters: the view has its orientation before the image is shown and before zoom
    // and pan are adapted to it. The adapted orientation of 33 checked below confirms this.
    EXPECT_EQ(view.log, (Log{"orientation 33", "show first", "redraw 261", "cine timing"}));
    EXPECT_EQ(view.shown, images[1]);
    EXPECT_EQ(view.shownAt, PackedPosition(0, 1));
    EXPECT_EQ(view.adaptedOrientation, 33);
    // Zoom 3 against the image's 1; an upright view of an upright image.
    EXPECT_EQ(view.present, kZoom | kInvert);
    EXPECT_EQ(view.differing, kZoom);
    EXPECT_TRUE(view.applied.zoomState == ViewSettings::kSet && view.applied.zoom == 3.0);

    // A view whose cine has a frame period shows the image as a continuation...
    view.log.clear();
    // Taking the image away while framePosition is still None sends the next update down the same
    // path again. No orientation entry follows, because the view already stands at 33.
    view.shown.reset();
    view.framePeriod = 40.0;
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show", "redraw 261", "cine timing"}));
    // ...unless the segment takes another series.
    view.log.clear();
    view.shown.reset();
    // The frame period of 40 is still set, so "show first" in the next log shows that a change of
    // series outweighs it.
    segment.SetSeriesChanging(true);
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show first", "redraw 261", "cine timing"}));
}

TEST_F(ImageSegmentUpdateView, ABagWithoutAlignmentCentresAndAMammographyViewMarksOnlyWhatDiffers)
{
    ViewSettings settings;
    settings.SetZoomAndPan(3.0, 1.0, 0.0);
    settings.SetInverted(true);
    // Turning subtraction off earns no mark, but it gives the bag a processing description. The
    // orientation of 2 written into it then reaches AdaptZoomPanToView as 2.0.
    settings.SetSubtraction(false, nullptr, nullptr);
    settings.processing.orientation = 2;
    ShowStack(settings);
    // A bag without alignment asks for 17 here, so a view that already stands there gets no
    // orientation entry. Other tests start at 17 to keep that entry out of their logs.
    view.orientation = 17;
    view.inMammoFrame = true;

    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show first", "redraw 261", "cine timing"}));
    EXPECT_EQ(view.adaptedOrientation, 17);
    // The bag's processing description gives the processing value.
    EXPECT_EQ(view.adaptedProcessing, 2.0);
    // Zoom, pan and inversion are all set in the bag and were taken into the applied view, but in
    // a mammography frame zoom and pan are dropped from the marks, which leaves the inversion.
    EXPECT_EQ(view.present, kInvert);
    EXPECT_EQ(view.differing, kInvert);
}

TEST_F(ImageSegmentUpdateView, TheShownImageIsUpdatedInPlace)
{
    ViewSettings settings;
    settings.SetZoom(3.0);
    ShowStack(settings);
    view.orientation = 17;
    // Two conditions lead to the in-place update: the view already holds the cell's image, and its
    // shown frame position is the cell's position.
    view.shown = images[0];
    view.framePosition = {0, 0};
    view.colorMapsDiffer = true;
    // Starts with stale marks in both masks. The update has to clear what no longer holds and not
    // just add to it, so that only the zoom, 3 against the image's 1, remains.
    view.present = 0xFF;
    view.differing = 0xFF;

    view.providerProcessing = 6.0;
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"refresh", "colour maps", "apply fit", "redraw 261", "cine timing"}));
    EXPECT_EQ(view.present, kZoom);
    EXPECT_EQ(view.differing, kZoom);
    // A bag without a processing description leaves the processing value to the view.
    EXPECT_EQ(view.adaptedProcessing, 6.0);

    // Forced: the display state goes first; the colour maps agree now.
    view.log.clear();
    view.colorMapsDiffer = false;
    segment.UpdateView(view, true);
    EXPECT_EQ(view.log, (Log{"reset display", "refresh", "apply fit", "redraw 261", "cine timing"}));

    // A playing view keeps what cine shows.
    view.log.clear();
    // Even a forced update does nothing here, not even the reset of the display state, because the
    // view is playing and already shows the cell's image at its position.
    view.cinePlaying = true;
    segment.UpdateView(view, true);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(ImageSegmentUpdateView, AnEmptyCellOfAnEmptyViewOnlyReportsIdleUnlessForced)
{
    ShowStack();
    // The column has three images, so position 5 is past its end and the cell is empty. The view
    // shows nothing either, which is why neither log has a "clear" entry.
    segment.SetScroll({0, 5});
    view.orientation = 17;
    view.framePosition = {0, 0};

    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"idle"}));
    view.log.clear();
    segment.UpdateView(view, true);
    EXPECT_EQ(view.log, (Log{"reset display", "idle", "redraw 261", "cine timing"}));
}

TEST_F(ImageSegmentUpdateView, AnEmptySetClearsEachView)
{
    // The series still has its three images; it is the image set of the segment that is empty, and
    // that is enough to have the views cleared.
    segment.Show(series, {});
    segment.SetGrid({1, 2});
    RecordingView second;
    // Gives the second view an image to lose, so the last check shows that clearing really dropped
    // it.
    second.shown = images[0];
    second.orientation = 17;
    view.orientation = 17;
    segment.Place(view, {0, 0});
    segment.Place(second, {0, 1});

    segment.UpdateView(view, false);
    segment.UpdateView(second, false);
    // The view's context decides whether the view is told that nothing at all is left.
    EXPECT_EQ(view.log, (Log{"clear empty"}));
    EXPECT_EQ(second.log, (Log{"clear"}));
    EXPECT_FALSE(second.shown);
}

TEST_F(ImageSegmentUpdateView, ASeriesOfPlaceholdersShowsItsFirstPlaceholder)
{
    const SeriesPtr pending = keeper.NewSeries();
    const auto placeholder = [&pending](const char* uid) {
        return utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, 1, pending, nullptr, nullptr));
    };
    const auto later = placeholder("1.2.826.0.1.3680043.10.543.140.2");
    const auto first = placeholder("1.2.826.0.1.3680043.10.543.140.1");
    // Added in reverse, so a series that simply returned the placeholder added first would fail
    // the check on GetFirstVirtualImage below.
    pending->AddVirtualImage(later);
    pending->AddVirtualImage(first);
    // Placeholders do not count as images: the series reports none although it holds two, and the
    // segment gets an empty image list to match.
    ASSERT_EQ(pending->GetImageCount(), 0);
    ASSERT_EQ(pending->GetFirstVirtualImage(), first);
    segment.Show(pending, {});
    segment.SetGrid({1, 1});
    segment.Place(view, {0, 0});
    view.orientation = 17;

    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"virtual slice", "redraw 261", "cine timing"}));
    EXPECT_EQ(view.virtualSlice.GetKind(), odm::VirtualSlice::Kind::VirtualImage);
    EXPECT_EQ(view.virtualSlice.GetVirtualImage(), first);
    // What the view loads for the placeholder belongs to the series the segment shows.
    EXPECT_EQ(view.sliceOwner, pending);
    // A placeholder comes with no image and no settings bag to compare, so nothing is marked.
    EXPECT_EQ(view.present, 0u);
}

TEST_F(ImageSegmentUpdateView, APlayingViewSteppingThroughTheColumnOnlyMovesOn)
{
    ShowStack();
    view.orientation = 17;
    view.cinePlaying = true;
    // With stepping mode 1 and no cine position set, moving to the third image takes just
    // ShowObject and an idle loader: no settings, redraw or cine timing, so playing is not
    // disturbed.
    view.cineStepping = 1;
    view.shown = images[0];
    segment.SetScroll({0, 2});

    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show object", "idle"}));
    EXPECT_EQ(view.shown, images[2]);
    EXPECT_EQ(view.shownAt, PackedPosition(0, 2));

    // Cine that plays another column: the cell's image is shown anew.
    view.log.clear();
    view.shown = images[0];
    // Cine now stands in column 1 while the view's cell is in column 0, so merely moving on would
    // be wrong. The entry is "show" and not "show first" although no frame period is set, and the
    // cine timing is left out.
    view.cinePosition = {1, 0};
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show", "redraw 261"}));
    EXPECT_EQ(view.shown, images[2]);
    // Past the column's end there is no image, so the other column does not matter.
    view.log.clear();
    view.shown = images[0];
    segment.SetScroll({0, 4});
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show object", "idle"}));
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.shownAt, PackedPosition(0, 4));
    // Puts the cine position and the scroll back, so that the stepping mode is the one thing that
    // differs from the first step of this test.
    view.cinePosition = PackedPosition::None();
    segment.SetScroll({0, 2});

    // Cine through the frames of one object: the image is shown anew, the timing left alone.
    view.log.clear();
    view.shown = images[0];
    view.cineStepping = 0;
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show", "redraw 261"}));
}

TEST_F(ImageSegmentUpdateView, TheSelectedViewAnnouncesAChangeOfItsSubtraction)
{
    // Created before the first update so that it is listening when the notice goes out.
    framestest::NotificationRecorder<NotificationCode::SubtractionChanged> recorder;
    ViewSettings subtracted;
    subtracted.SetSubtraction(true, nullptr, nullptr);
    ShowStack(subtracted);
    view.orientation = 17;
    // The in-place conditions are needed here, because the notice belongs to that path. The view
    // starts with subtraction off and the bag turns it on, which makes the one change to announce.
    view.shown = images[0];
    view.framePosition = {0, 0};

    segment.UpdateView(view, false);
    EXPECT_TRUE(view.subtractionOn);
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0], std::make_pair(UINT_PTR{0}, UINT_PTR{0}));

    // Unchanged: nothing more.
    segment.UpdateView(view, false);
    EXPECT_EQ(recorder.received.size(), 1u);

    // A view that is not its pane's selected view changes quietly.
    view.selected = false;
    // Set back by hand so that applying the same bag is a real change again. The state does turn
    // on, and the count of one shows that the selection alone held the notice back.
    view.subtractionOn = false;
    segment.UpdateView(view, false);
    EXPECT_TRUE(view.subtractionOn);
    EXPECT_EQ(recorder.received.size(), 1u);

    // Shown anew, the view's subtraction is the image's business: no notice either.
    view.selected = true;
    view.subtractionOn = false;
    // Without a frame position the update takes the other path and shows the image anew, although
    // the view still holds the very same image.
    view.framePosition = PackedPosition::None();
    segment.UpdateView(view, false);
    EXPECT_EQ(recorder.received.size(), 1u);
}

// ------------------------------------------------------------------ the linked measurements

using workspacetest::RecordingMeasurements;

class UpdateViewMeasurements : public ImageSegmentUpdateView {
protected:
    // Shares the lifetime of each test; what the measurements are told is read from the static
    // list RecordingMeasurements::told.
    workspacetest::BridgedMeasurements bridged;
};

TEST_F(UpdateViewMeasurements, OnlyAViewShownAnewTellsItsMeasurements)
{
    ShowStack();
    view.orientation = 17;
    // The list holds CBaseView pointers, so the expected entry is the pointer which the bridge
    // gives for this view.
    const CBaseView* self = workspacetest::AsBridgedView(view);

    segment.UpdateView(view, false);
    EXPECT_EQ(RecordingMeasurements::told, (std::vector<const CBaseView*>{self}));

    // In place: the view keeps its image and its measurements.
    view.framePosition = {0, 0};
    segment.UpdateView(view, false);
    EXPECT_EQ(RecordingMeasurements::told.size(), 1u);

    // An emptied view has nothing to measure on.
    view.framePosition = PackedPosition::None();
    // Position 7 is past the end of the column while the view still holds the image from the first
    // update. It therefore logs "clear", unlike an already empty view, and its measurements are
    // not told.
    segment.SetScroll({0, 7});
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log.back(), "clear");
    EXPECT_EQ(RecordingMeasurements::told.size(), 1u);
}

// ------------------------------------------------------------------ over an imported series

// CT5N's five slices carry their window (400/40) in the data set.
using CT5NUpdateView = workspacetest::SegmentImportFixture;

TEST_F(CT5NUpdateView, TheDataSetsOwnWindowIsNoChangeOfTheViews)
{
    const SeriesPtr series = ImportCT5N();
    ASSERT_TRUE(series);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 5u);
    WindowLevelPreset own = images[3]->GetDefaultWindowLevelPreset(false);
    // The preset comes from the data set and so has the image kind, neither the list kind nor a
    // user's kind covered by the table of cases above.
    ASSERT_EQ(own.kind, WindowLevelPreset::kKindImage);

    ViewSettings bag;
    bag.SetWindowLevelPreset(own);
    EXPECT_EQ(CompareSettingsWithImage(bag, *images[3]), (SettingsMarks{kWindow, 0}));
    // Takes the width from 400 to 350 and keeps kind and centre, so the second comparison differs
    // by the width alone.
    own.width -= 50.0;
    bag.SetWindowLevelPreset(own);
    EXPECT_EQ(CompareSettingsWithImage(bag, *images[3]), (SettingsMarks{kWindow, kWindow}));

    // Through the segment: the view at the fourth position shows that slice with the narrower
    // window marked as its own change.
    UpdatedSegment segment;
    RecordingView view;
    view.orientation = 17;
    // All five entries carry the same bag, made from the preset of the slice at index 3. Scrolling
    // to {0, 3} brings up that slice, so the 350 is compared with the 400 it was made from.
    segment.Show(series, images, bag);
    segment.SetGrid({1, 1});
    segment.Place(view, {0, 0});
    segment.SetScroll({0, 3});
    segment.UpdateView(view, false);
    EXPECT_EQ(view.log, (Log{"show first", "redraw 261", "cine timing"}));
    EXPECT_EQ(view.shown, images[3]);
    EXPECT_EQ(view.present, kWindow);
    EXPECT_EQ(view.differing, kWindow);
}

}
