// The display state of an image view: the frame it shows, the window/level of a rectangle over
// CT_small's stored values at several zooms, the value ranges with subtraction, the window shape
// and the flag the shown image passes on.
#include "tests/views/displaystate/DisplayStateScene.h"

#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "settings/ModalitySettings.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using displaystatetest::DisplayStateScene;
using framestest::PhantomSpec;
using imageviewtest::ImagePtr;
using Vector = ImageData::DataProperties::Vector;

// Exercises an image view that the scene's SetUp has created, without the panes' factory: a test
// shows a phantom or CT_small, changes one piece of display state and reads it back through the
// view or its graph. Expected pixel values come from a second reading of the file by DCMTK, so
// they do not depend on the import being tested. The fixtures share the view, the pane and the
// counter of cursor-state refreshes. The graph is asked for its output after a zoom change and
// before its coordinate mapping is used.
class ImageViewFrameIndex : public DisplayStateScene {};
// The rectangle tests show CT_small first and then detach the segment with ApplyWindowInTheView,
// except the one that puts a segment of its own into the pane. What OnWindowLevelRectangle sets
// can then be read straight from the view.
class ImageViewRectangleWindow : public DisplayStateScene {
protected:
    // Without a segment the view is its own scope and applies the window itself.
    void ApplyWindowInTheView() { pane->SetSegment(nullptr); }
};
class ImageViewValueRanges : public DisplayStateScene {};

// The stored value of the frame the graph computes now, at its first pixel before window/level.
int ShownStoredValue(CImageView& view)
{
    ImageData::Graph* graph = view.GetViewGraph();
    // The output frame is requested before the frame ahead of window/level is read, so that the
    // value belongs to the index set last. The answer -1 lies outside unsigned 16 bits and cannot
    // be mistaken for a stored value.
    if (graph == nullptr || !graph->GetOutputFrame().IsValid())
        return -1;
    const ImageData::FrameData frame = graph->GetPreWindowLevelFrame();
    // The cast holds for the 16-bit phantoms of these tests; a source with 8-bit samples would
    // need another read.
    return frame.IsValid() ? *static_cast<const std::uint16_t*>(frame.pixels) : -1;
}

TEST_F(ImageViewFrameIndex, OnlyANewFrameBelowTheCountIsShownButTheCursorStateAlwaysFollows)
{
    const ImagePtr image = ImportPhantom("four.dcm", PhantomSpec{});
    ASSERT_TRUE(image);
    // Starting at frame 1 rather than 0 lets the cases tell an ignored index from one that is
    // reset to the first frame.
    view->ShowObject(At(image), 1, false, false);
    // The default phantom has four frames, and the first pixel of frame n holds 100 * n; the cases
    // below depend on both.
    ASSERT_EQ(view->GetFrameCount(), 4u);
    ASSERT_EQ(view->GetFrameIndex(false), 1u);
    struct Case {
        std::int32_t index;
        unsigned shown;
    };
    // The same frame, the count itself, beyond it and below 0 leave frame 1; 3 and 0 are shown.
    const Case cases[] = {{1, 1}, {4, 1}, {99, 1}, {-1, 1}, {3, 3}, {0, 0}, {0, 0}};
    // The cases run on one view, so each starts from what the one before left. After the four
    // ignored indices, 3 moves on from frame 1, the first 0 moves back, and the last 0 repeats the
    // frame already shown.
    for (const Case& c : cases) {
        SCOPED_TRACE("SetFrameIndex(" + std::to_string(c.index) + ")");
        // The counter is read anew for each case because an ignored index refreshes the cursor
        // state too: every call adds exactly one.
        const int before = cursorStateUpdates;
        view->SetFrameIndex(c.index, true, false);
        EXPECT_EQ(view->GetFrameIndex(false), c.shown);
        // This checks the pixels as well as the index: index 3 has to give 300, so a graph left on
        // the former frame would be noticed.
        EXPECT_EQ(ShownStoredValue(*view), int(100 * c.shown));
        EXPECT_EQ(cursorStateUpdates, before + 1);
    }
}

TEST_F(ImageViewFrameIndex, ShowingBeyondTheFramesShowsTheLastAndRefreshesTheCursorStateOnce)
{
    const ImagePtr image = ImportPhantom("four.dcm", PhantomSpec{});
    ASSERT_TRUE(image);
    const int before = cursorStateUpdates;
    // Here an index past the end is clamped, 7 becoming 3 of four frames, whereas SetFrameIndex
    // ignores such an index. The counter is read beforehand because the one refresh happens inside
    // this call.
    view->ShowObject(At(image), 7, false, false);
    EXPECT_EQ(cursorStateUpdates, before + 1);
    EXPECT_EQ(view->GetFrameIndex(false), 3u);
    EXPECT_EQ(ShownStoredValue(*view), 300);
}

// The view pixel at the centre of an image pixel, through the view's own mapping.
POINT ViewPointOf(ImageData::Graph& graph, int column, int row, int columns, int rows)
{
    // The half moves the point from the pixel's edge to its centre, which keeps it clear of
    // rounding at the border. Column 64 of 128 gives 64.5 / 128, or view position 258 when the
    // image is 512 wide and starts at 0.
    const Vector at = graph.NormalizedToView(Vector{(column + 0.5) / columns, (row + 0.5) / rows}, false, false);
    // An image larger than the view starts at negative view positions. Floor takes -0.5 to -1,
    // where a plain cast would give 0 and name the neighbouring pixel.
    return POINT{static_cast<LONG>(std::floor(at.x)), static_cast<LONG>(std::floor(at.y))};
}

// The width of the image in view pixels.
double ShownWidth(ImageData::Graph& graph)
{
    // Taking the difference of two mapped points cancels the image's offset in the view, so the
    // width is right for a centred or panned image too.
    return graph.NormalizedToView(Vector{1, 0}, false, false).x - graph.NormalizedToView(Vector{0, 0}, false, false).x;
}

TEST_F(ImageViewRectangleWindow, APixelGivesWidthTwoAndItsStoredValueAtEveryZoom)
{
    // When the file cannot be read the result keeps 0 columns, so the check on 128 also guards the
    // indexing further down.
    const displaystatetest::StoredPixels stored = displaystatetest::ReadCtSmall();
    ASSERT_EQ(stored.columns, 128);
    ASSERT_TRUE(ShowCtSmall());
    ApplyWindowInTheView();
    struct Case {
        double zoom;
        int column, row;
        // A rectangle of one view pixel, or of none at the point (finer than one image pixel).
        bool onePixel;
    };
    // Zoom 1 fits the 128 columns into the 512 of the view: four view pixels per image pixel, and
    // at 0.0625 four image pixels per view pixel.
    const Case cases[] = {{4.0, 64, 64, true},     {4.0, 20, 100, true},  {1.0, 64, 64, true},
                          {1.0, 127, 127, true},   {0.25, 64, 64, false}, {0.25, 0, 0, false},
                          {0.0625, 64, 64, false}, {0.0625, 0, 0, false}, {0.0625, 127, 3, false},
                          {0.0625, 3, 127, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " at (" + std::to_string(c.column) + ", " +
                     std::to_string(c.row) + ")");
        view->SetZoom(c.zoom);
        ImageData::Graph* graph = view->GetViewGraph();
        ASSERT_NE(graph, nullptr);
        // The output is computed after the zoom change and before the mapping is used, so that the
        // positions below belong to the new zoom.
        graph->GetOutputFrame();
        // The expected widths run from 2048 view pixels at zoom 4 down to 32 at zoom 0.0625.
        EXPECT_NEAR(ShownWidth(*graph), 512 * c.zoom, 1.0);
        POINT point = ViewPointOf(*graph, c.column, c.row, stored.columns, stored.rows);
        // The last pixel's centre may round to the view pixel just past the image.
        const Vector end = graph->NormalizedToView(Vector{1, 1}, false, false);
        // At zoom 0.0625 the centre of column 127 lies 31.875 view pixels from the image's left
        // edge, so 31 is the last position still on the image.
        point.x = std::min<LONG>(point.x, LONG(std::floor(end.x)) - 1);
        point.y = std::min<LONG>(point.y, LONG(std::floor(end.y)) - 1);
        // The right and bottom edges are exclusive: adding 1 covers a single view pixel, and
        // adding 0 leaves a rectangle without extent.
        const RECT rect{point.x, point.y, point.x + (c.onePixel ? 1 : 0), point.y + (c.onePixel ? 1 : 0)};
        // Zoomed out a view pixel's corner lies on a pixel of its block, not always on the one
        // asked for: the pixel under the corner is the one the rectangle of no extent takes.
        const Vector corner = graph->ViewToNormalized(Vector{double(point.x), double(point.y)}, false, false);
        // At zoom 0.0625 a view pixel covers four columns. The centre of column 3 is 0.875 view
        // pixels from the image's edge, so it falls into view pixel 0, whose corner lies on column
        // 0; that column is the one expected. The clamp keeps the index within the 128 stored
        // columns.
        const int column = c.onePixel ? c.column : std::clamp(int(std::floor(corner.x * stored.columns)), 0, 127);
        const int row = c.onePixel ? c.row : std::clamp(int(std::floor(corner.y * stored.rows)), 0, 127);
        // Down to zoom 0.25 an image pixel has at least one view pixel, so the corner may miss the
        // requested pixel by one at most. Further out the distance can be larger, 3 to 0 for
        // instance, and is not checked.
        if (c.zoom >= 0.25) {
            EXPECT_LE(std::abs(column - c.column), 1);
            EXPECT_LE(std::abs(row - c.row), 1);
        }
        view->OnWindowLevelRectangle(rect);
        const ImageData::WindowLevelPreset& window = view->GetCurrentWindowLevel();
        // The window is in display units, so the stored value goes through the rescale first: with
        // slope 1 and intercept -1024 a stored 1000 becomes -24.
        const double value = stored.slope * stored.At(column, row) + stored.intercept;
        // The width is two stored steps, not 0, although a single pixel has equal extremes.
        EXPECT_DOUBLE_EQ(window.width, 2 * stored.slope);
        EXPECT_DOUBLE_EQ(window.centre, value);
        EXPECT_DOUBLE_EQ(view->GetWindowCenter(), value);
        // The window must also be recorded as the user's own: of the user kind, without a preset
        // name and marked in the view.
        EXPECT_EQ(window.kind, ImageData::WindowLevelPreset::kKindUser);
        EXPECT_TRUE(window.name.empty());
        EXPECT_TRUE(view->IsWindowLevelMarked());
    }
}

TEST_F(ImageViewRectangleWindow, ZoomedOutTheWholeViewGivesTheStoredRangeOfTheImage)
{
    const displaystatetest::StoredPixels stored = displaystatetest::ReadCtSmall();
    ASSERT_FALSE(stored.values.empty());
    ASSERT_TRUE(ShowCtSmall());
    ApplyWindowInTheView();
    const auto [low, high] = std::minmax_element(stored.values.begin(), stored.values.end());
    // The same window is expected at each zoom, although at 0.0625 the image has just 32 x 32 view
    // pixels. The extremes therefore have to come from the stored pixels and not from the reduced
    // picture.
    for (const double zoom : {0.0625, 0.25, 1.0}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        view->SetZoom(zoom);
        // The rectangle reaches past the 512 x 512 view on each side, so it has to be cut to the
        // image before it is scanned.
        view->OnWindowLevelRectangle(RECT{-50, -50, 600, 600});
        const ImageData::WindowLevelPreset& window = view->GetCurrentWindowLevel();
        EXPECT_DOUBLE_EQ(window.width, stored.slope * (*high - *low));
        // The middle is an integer division made before the rescale: stored extremes of 100 and
        // 201 give 150, not 150.5. Computing it in floating point would differ whenever the sum is
        // odd.
        EXPECT_DOUBLE_EQ(window.centre, stored.slope * ((*high + *low) / 2) + stored.intercept);
    }
}

TEST_F(ImageViewRectangleWindow, ResettingReturnsToTheImagesOwnWindow)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_TRUE(image);
    ApplyWindowInTheView();
    // The preset is copied before the rectangle is applied, so it still holds the image's own
    // values at the end.
    const ImageData::WindowLevelPreset own = image->GetDefaultWindowLevelPreset(false);
    view->OnWindowLevelRectangle(RECT{200, 200, 300, 300});
    // Without this check a rectangle that happened to give the image's own window would let the
    // reset pass without doing anything.
    ASSERT_FALSE(view->GetWindowWidth() == own.width && view->GetWindowCenter() == own.centre);
    view->ResetWindowLevel();
    EXPECT_DOUBLE_EQ(view->GetWindowWidth(), own.width);
    EXPECT_DOUBLE_EQ(view->GetWindowCenter(), own.centre);
}

// A segment that keeps view settings for every image it is asked about.
class KeepingSegment final : public CSegment_Image {
public:
    // Answering true tells the caller that settings exist, so the reset uses them instead of the
    // image's default preset.
    bool GetImageViewSettings(const ImagePtr&, ImageData::ViewSettings& settings) const override
    {
        settings = kept;
        return true;
    }
    ImageData::ViewSettings kept;
};

TEST_F(ImageViewRectangleWindow, ResettingTakesTheWindowTheSegmentKeepsForTheImage)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_TRUE(image);
    // The kept preset starts as a copy of the image's own, so that the fields not named below hold
    // real values. 35 and 90 are the numbers the reset has to bring back.
    ImageData::WindowLevelPreset keptWindow = image->GetDefaultWindowLevelPreset(false);
    keptWindow.centre = 35;
    keptWindow.width = 90;
    keptWindow.kind = ImageData::WindowLevelPreset::kKindUser;
    KeepingSegment keeping;
    keeping.kept.SetWindowLevelPreset(keptWindow);
    pane->SetSegment(&keeping);
    view->OnWindowLevelRectangle(RECT{200, 200, 300, 300});
    // The rectangle must first have moved the window away from the kept one, otherwise the reset
    // would prove nothing.
    ASSERT_FALSE(view->GetWindowCenter() == 35 && view->GetWindowWidth() == 90);
    view->ResetWindowLevel();
    EXPECT_DOUBLE_EQ(view->GetWindowCenter(), 35);
    EXPECT_DOUBLE_EQ(view->GetWindowWidth(), 90);
    // The pane was given the address of a local object, so the scene's segment goes back in before
    // that object is destroyed at the end of the test.
    pane->SetSegment(&segment);
}

TEST_F(ImageViewRectangleWindow, ARectangleOutsideTheImageChangesNothing)
{
    ASSERT_TRUE(ShowCtSmall());
    ApplyWindowInTheView();
    view->SetZoom(1.0);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    graph->GetOutputFrame();
    const Vector origin = graph->NormalizedToView(Vector{0, 0}, false, false);
    const Vector end = graph->NormalizedToView(Vector{1, 1}, false, false);
    // Left and top round down and right and bottom round up, so these edges enclose every view
    // pixel the image touches. The rectangles below then lie outside even when an edge falls
    // within a pixel.
    const auto left = LONG(std::floor(origin.x));
    const auto top = LONG(std::floor(origin.y));
    const auto right = LONG(std::ceil(end.x));
    const auto bottom = LONG(std::ceil(end.y));
    // The whole preset is copied, so the comparison covers its kind and name as well as centre and
    // width. The rectangles run one after another against this one copy.
    const ImageData::WindowLevelPreset before = view->GetCurrentWindowLevel();
    ASSERT_FALSE(view->IsWindowLevelMarked());
    // With the image filling the 512 x 512 view, the first rectangle is {-40, 0, -5, 512}. There
    // is one on each side and one very far away.
    const RECT outside[] = {{left - 40, top, left - 5, bottom},
                            {right + 1, top, right + 40, bottom},
                            {left, top - 40, right, top - 5},
                            {left, bottom + 1, right, bottom + 40},
                            {-100000, -100000, -90000, -90000}};
    for (const RECT& rect : outside) {
        SCOPED_TRACE(std::to_string(rect.left) + ", " + std::to_string(rect.top));
        view->OnWindowLevelRectangle(rect);
        EXPECT_EQ(view->GetCurrentWindowLevel(), before);
        EXPECT_FALSE(view->IsWindowLevelMarked());
    }
}

TEST_F(ImageViewValueRanges, WithSubtractionTheScannedRangeStartsAtZeroAndSpansTheStoredRange)
{
    const displaystatetest::StoredPixels stored = displaystatetest::ReadCtSmall();
    ASSERT_FALSE(stored.values.empty());
    const ImagePtr image = ShowCtSmall();
    ASSERT_TRUE(image);
    ImageData::DICOM* source = image->GetDataSource();
    ASSERT_NE(source, nullptr);
    // Both values are taken while no subtraction flag is set, and serve as the reference for the
    // shifted range below.
    const double minimum = view->GetScannedMinValue();
    const double maximum = view->GetScannedMaxValue();
    EXPECT_EQ(minimum, source->GetStoredMinimum());
    EXPECT_EQ(maximum, source->GetStoredMaximum());
    // Through the display conversion the extremes are those of DCMTK's values.
    const auto [low, high] = std::minmax_element(stored.values.begin(), stored.values.end());
    // DCMTK's values are compared after the conversion to display units, so the check does not
    // need the source to number its stored values as the file does.
    EXPECT_DOUBLE_EQ(view->ToDisplayCentre(minimum), stored.slope * *low + stored.intercept);
    EXPECT_DOUBLE_EQ(view->ToDisplayCentre(maximum), stored.slope * *high + stored.intercept);
    // Either bit alone and both together must shift the range: a stored range of 100 to 900 is
    // then reported as 0 to 800.
    for (const std::uint32_t bits : {0x1u, 0x2u, 0x3u}) {
        SCOPED_TRACE(bits);
        View().SetSubtractionFlags(bits);
        EXPECT_EQ(view->GetScannedMinValue(), 0);
        EXPECT_EQ(view->GetScannedMaxValue(), maximum - minimum);
    }
    // Clearing the flags must bring the first minimum back, which shows that the shift is worked
    // out on reading and not kept.
    View().SetSubtractionFlags(0);
    EXPECT_EQ(view->GetScannedMinValue(), minimum);
}

// A view that showed CT_small and was cleared answers again as one that never showed an image:
// pixel values 0 to 0xFFFF, no scanned range, no plane, no slab, no source kind.
TEST_F(ImageViewValueRanges, ClearingTheImageBringsTheRangesBackToThoseOfNoImage)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_TRUE(image);
    ASSERT_FALSE(view->IsEmpty());
    // The scanned maximum must not be 0 while the image is shown, or the 0 expected after clearing
    // would say nothing.
    ASSERT_NE(view->GetScannedMaxValue(), 0);
    ASSERT_TRUE(view->HasOneOrThreeSamples());

    view->ClearView(false);
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_EQ(view->GetMinPixelValue(), 0);
    EXPECT_EQ(view->GetMaxPixelValue(), 0xFFFF);
    EXPECT_EQ(view->GetScannedMinValue(), 0);
    EXPECT_EQ(view->GetScannedMaxValue(), 0);
    EXPECT_EQ(view->GetSuvConverter(), nullptr);
    EXPECT_FALSE(view->HasPlaneGeometry());
    EXPECT_FALSE(view->IsSlabAvailable());
    EXPECT_FALSE(view->HasOneOrThreeSamples());
    EXPECT_FALSE(view->HasGreyOrEightBitColour());
}

TEST_F(ImageViewValueRanges, GreyAndEightBitColourSourcesPassBothSampleTests)
{
    struct Case {
        const char* file;
        bool anySamples;
        bool eightBitSamples;
    };
    // pydicom's files: one 16-bit sample, three 8-bit samples. (The frame source holds 16-bit
    // colour files at 8 bits a sample, so no imported file answers the two apart.)
    const Case cases[] = {
        {"CT_small.dcm", true, true},
        {"SC_rgb_rle.dcm", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ImagePtr image = ImportFile(c.file);
        ASSERT_TRUE(image);
        view->ShowObject(At(image), 0, false, false);
        // Both files go through one view, so this makes sure the answers below belong to the file
        // of this case and not to the one before.
        ASSERT_EQ(view->GetCurrentImage(), image);
        EXPECT_EQ(view->HasOneOrThreeSamples(), c.anySamples);
        EXPECT_EQ(view->HasGreyOrEightBitColour(), c.eightBitSamples);
    }
}

TEST_F(ImageViewValueRanges, AShapeOf101OrMoreBecomesTheModalityDefault)
{
    ASSERT_TRUE(ShowCtSmall());
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    const int modalityDefault = Settings::GetModalityDefaultShapeVal("CT");
    // If the modality default were 100, the cases could not tell a shape replaced by the default
    // from one clamped to 100.
    ASSERT_NE(modalityDefault, 100);
    struct Case {
        std::int32_t shape;
        int answer;
    };
    // The limit applies to the magnitude, and the sign is not carried over: 101 and -101 give the
    // same default, while -100 stays -100.
    const Case cases[] = {
        {0, 0}, {100, 100}, {-100, -100}, {101, modalityDefault}, {-101, modalityDefault}, {5000, modalityDefault}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // The preset is changed as a copy and takes effect when it is handed back to the graph;
        // the answer is then read through the view.
        ImageData::WindowLevelPreset preset = graph->GetWindowLevelPreset(-1);
        preset.shapeValue = c.shape;
        graph->SetWindowLevelPreset(preset, view.get());
        EXPECT_EQ(view->GetWindowShape(), c.answer);
    }
}

TEST_F(ImageViewValueRanges, TheImageProviderFlagIsTheImagesInversion)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_TRUE(image);
    EXPECT_FALSE(view->IsEmpty());
    image->SetInverted(false);
    EXPECT_EQ(view->GetImageProviderFlag(), 0);
    image->SetInverted(true);
    EXPECT_EQ(view->GetImageProviderFlag(), 1);
    // The addresses are compared: the view hands out the image's own converter, not a copy of it.
    EXPECT_EQ(view->GetSuvConverter(), &image->GetSuvConverter());
    EXPECT_TRUE(view->HasPlaneGeometry());
    image->SetPixelIntensitySign(1);
    // The sign is asked for after each change, so the view has to follow the image rather than
    // keep the value from when it was shown.
    EXPECT_EQ(view->GetWindowLevelSign(), 1);
    image->SetPixelIntensitySign(-1);
    EXPECT_EQ(view->GetWindowLevelSign(), -1);
}

}

namespace {

using ImageViewLoadFinished = DisplayStateScene;

TEST_F(ImageViewLoadFinished, AFailureDropsTheGraphAndTheLoadBuildsItAgain)
{
    ASSERT_TRUE(ShowCtSmall());
    ASSERT_NE(view->GetViewGraph(), nullptr);
    // ShowCtSmall builds a graph by asking for one, which does not count as a finished load.
    EXPECT_FALSE(view->HasFinishedLoading());
    // State 2 reports a failure and state 1 a finished load. The failure comes first, so that the
    // graph found after state 1 must be a new one.
    view->OnLoadFinished(2);
    EXPECT_EQ(view->GetViewGraph(), nullptr);
    EXPECT_FALSE(view->HasFinishedLoading());
    view->OnLoadFinished(1);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(view->HasFinishedLoading());
    // The new graph computes the shown image.
    EXPECT_TRUE(graph->GetOutputFrame().IsValid());
    // Neither state of the loader's other answers changes the graph.
    for (const int state : {0, 3}) {
        view->OnLoadFinished(state);
        // The pointer is compared, so a graph dropped and built again would fail here even if it
        // showed the same image.
        EXPECT_EQ(view->GetViewGraph(), graph);
    }
}

TEST_F(ImageViewLoadFinished, ALoadedImageGetsItsPresentationStateAndJoinsTheCadReportsOfItsStudy)
{
    // What the view asks of the presentation states and the reports, in order, per image.
    struct RecordingLinks final : viewstest::ViewNeighbours {
        // The links write into the test's own vector by reference, so the calls can be inspected
        // while the links are still installed.
        explicit RecordingLinks(std::vector<std::pair<std::string, const odm::Image*>>& calls) : calls(calls) {}
        void ApplyPresentationState(odm::Series&, odm::Image& image) override { calls.emplace_back("state", &image); }
        void AttachImageToMammoCADReports(odm::Series&, odm::Image& image) override
        {
            calls.emplace_back("reports", &image);
        }
        std::vector<std::pair<std::string, const odm::Image*>>& calls;
    };
    ASSERT_TRUE(ShowCtSmall());
    std::vector<std::pair<std::string, const odm::Image*>> calls;
    RecordingLinks links(calls);
    // The declaration order matters: the scope ends before the links it refers to, and the links
    // before the vector they write to.
    const viewstest::ViewNeighboursScope neighbours(links);
    // The recorded images are compared by address, so the calls must be made for the shown image
    // itself.
    const odm::Image* shown = view->GetCurrentImage().get();
    view->OnLoadFinished(2);
    EXPECT_TRUE(calls.empty()) << "a failed load joins nothing";
    view->OnLoadFinished(1);
    // The comparison of the vectors also fixes the order, the presentation state before the
    // reports, and that each is asked for once.
    const std::vector<std::pair<std::string, const odm::Image*>> expected{{"state", shown}, {"reports", shown}};
    EXPECT_EQ(calls, expected);
}
}

namespace {

// A segment whose slab thicknesses the test sets.
class SlabSegment final : public CSegment_Image {
public:
    double GetMinSlabThickness() const override { return minimum; }
    double GetMaxSlabThickness() const override { return maximum; }
    double minimum = -1;
    double maximum = -1;
};

using ImageViewSlabControls = DisplayStateScene;

TEST_F(ImageViewSlabControls, OfferedForAVolumeWhoseThicknessesDiffer)
{
    SlabSegment slab;
    // No image is shown in this test; the answers follow from the two thicknesses the segment
    // reports.
    pane->SetSegment(&slab);
    const double nan = std::nan("");
    struct Case {
        double minimum, maximum;
        bool available;
    };
    // The answers fit a minimum of at least 0 that differs from the maximum. So 3 and 1 are
    // accepted although they are reversed, 1 and NaN pass because NaN equals nothing, and a NaN
    // minimum fails because NaN is not at least 0.
    const Case cases[] = {{-1, -1, false}, {-1, 5, false}, {0, 5, true},   {2.5, 2.5, false},
                          {3, 1, true},    {1, nan, true}, {nan, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " .. " + std::to_string(c.maximum));
        slab.minimum = c.minimum;
        slab.maximum = c.maximum;
        EXPECT_EQ(view->IsSlabAvailable(), c.available);
    }
    // This takes the local segment out of the pane before it is destroyed, and covers the case of
    // a pane without a segment.
    pane->SetSegment(nullptr);
    EXPECT_FALSE(view->IsSlabAvailable());
}

}
