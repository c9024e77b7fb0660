// The whole display chain over real stored images against the toolkit's renderer: a DICOM frame
// source over an object of a temporary local store, a graph built from a view the size of the
// image in fit mode, and the 8-bit output seen through its palette, which must equal dcm2pnm's
// rendering of the same window (and orientation) within one grey level. Four threads fetching
// the output of one graph with every view-driven stage present see the single-thread result.
#include "DcmtkWindowReference.h"
#include "DicomSourceFixture.h"
#include "TestSettingsProvider.h"
#include "TestViewProvider.h"

#include "imagedata/Filter.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/StageId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using ImageData::FrameData;
using ImageData::Graph;
using ImageData::WindowLevelPreset;

std::string TestFile(const char* name) { return std::string(QV_PYDICOM_TEST_FILES) + "/" + name; }

WindowLevelPreset UserWindow(double centre, double width)
{
    WindowLevelPreset preset;
    preset.centre = centre;
    preset.width = width;
    preset.shape = WindowLevelPreset::kShapeLinear;
    preset.kind = WindowLevelPreset::kKindUser;
    return preset;
}

// The output geometry of a graph: the post-zoom window/level stage's (the fusion stage without a
// fused graph shows that frame as it is).
ImageData::FrameGeometry OutputGeometry(Graph& graph)
{
    ImageData::FrameGeometry format;
    format.width = graph.GetOutputWidth();
    format.height = graph.GetOutputHeight();
    format.rowStride = graph.GetOutputRowStride();
    format.bitsAllocated = graph.GetOutputBitsAllocated();
    format.samplesPerPixel = graph.GetOutputSamplesPerPixel();
    return format;
}

// Where two renderings differ by more than one grey level: the first such pixel, for reports.
std::string FirstDifference(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected,
                            int width)
{
    if (actual.size() != expected.size() || width <= 0)
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    std::size_t count = 0;
    std::string first;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (std::abs(int{actual[i]} - int{expected[i]}) > 1) {
            if (count++ == 0)
                first = "pixel (" + std::to_string(i % std::size_t(width)) + ", " +
                        std::to_string(i / std::size_t(width)) + ") expected " + std::to_string(expected[i]) +
                        " actual " + std::to_string(actual[i]);
        }
    return count == 0 ? std::string("none") : first + ", " + std::to_string(count) + " pixels differ";
}

// A temporary store holding one pydicom file, its frame source, and a view of the image's size in
// fit mode, with options that keep the display plain grey (no extended grey, air suppression or
// smart invert: the built-in answers switch all three on).
class GraphEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_FALSE(scratch.Path().empty());
    }

    // The source over `name` copied into the store, and the view sized to it.
    void Load(const char* name)
    {
        path = TestFile(name);
        std::string reason;
        source = qvtest::MakeStoredSource(store, path, &reason);
        ASSERT_TRUE(source) << name << ": " << reason;
        view.source = source;
        view.clientWidth = static_cast<std::int32_t>(source->geometry.width);
        view.clientHeight = static_cast<std::int32_t>(source->geometry.height);
        view.zoom = 0;   // fit mode
    }

    // The graph's output seen through its palette; fails the test when it is not 8-bit grey.
    std::vector<std::uint8_t> Seen(Graph& graph)
    {
        const FrameData frame = graph.GetOutputFrame();
        const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(false);
        EXPECT_TRUE(frame.IsValid());
        EXPECT_NE(info, nullptr);
        if (!frame.IsValid() || info == nullptr)
            return {};
        const ImageData::FrameGeometry format = OutputGeometry(graph);
        EXPECT_EQ(format.bitsAllocated, 8u);
        EXPECT_EQ(format.samplesPerPixel, 1);
        return ImageDataTests::SeenThroughPalette(frame, format, *info);
    }

    std::vector<std::uint8_t> Dcm2pnm(double centre, double width, const std::string& options, int& outWidth)
    {
        int height = 0;
        return ImageDataTests::RenderWithDcm2pnm(path, centre, width, options, scratch, outWidth, height);
    }

    ImageDataTests::ScopedTestSettings settings;
    qvtest::TemporaryStore store;
    ImageDataTests::ScratchFolder scratch;
    std::string path;
    utility::intrusive_ptr<ImageData::DICOM> source;
    ImageDataTests::TestViewProvider view;
};

TEST_F(GraphEndToEnd, WindowsOfStoredCtAndMrImagesEqualTheToolkitsRendering)
{
    const std::vector<ImageDataTests::FileCase> files = ImageDataTests::ReferenceWindows();
    for (const ImageDataTests::FileCase& file : files) {
        SCOPED_TRACE(file.file);
        Load(file.file);
        if (HasFatalFailure())
            return;
        utility::intrusive_ptr<Graph> graph(new Graph(view));
        view.graph = graph.get();
        ASSERT_NE(graph->GetStage(ImageData::kPreZoomWindowLevelStage), nullptr);
        ASSERT_NE(graph->GetStage(ImageData::kZoomPanStage), nullptr);
        ASSERT_NE(graph->GetStage(ImageData::kPostZoomWindowLevelStage), nullptr);
        const auto* pre =
            static_cast<const ImageData::PreZoomWindowLevel*>(graph->GetStage(ImageData::kPreZoomWindowLevelStage));
        for (const ImageDataTests::WindowCase& window : file.windows) {
            const std::string name = std::string(file.file) + " centre " + std::to_string(window.centre) +
                                     " width " + std::to_string(window.width) +
                                     (window.inverted ? " inverted" : "");
            SCOPED_TRACE(name);
            graph->SetWindowLevelPreset(UserWindow(window.centre, window.width), &view);
            graph->SetInverted(window.inverted);
            const std::vector<std::uint8_t> seen = Seen(*graph);
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(graph->GetOutputWidth(), source->geometry.width);
            EXPECT_EQ(graph->GetOutputHeight(), source->geometry.height);
            EXPECT_EQ(pre->MappedLastFrame(), window.mappedBeforeZoom);

            int width = 0;
            const std::vector<std::uint8_t> expected =
                Dcm2pnm(window.centre, window.width, window.inverted ? "+P" : "", width);
            ASSERT_FALSE(expected.empty()) << "dcm2pnm failed";
            EXPECT_LE(ImageDataTests::LargestDifference(seen, expected), 1)
                << FirstDifference(seen, expected, width);
        }
        view.graph = nullptr;
    }
}

TEST_F(GraphEndToEnd, RotationsOfAStoredMrImageEqualTheToolkitsRotations)
{
    // Code 2k turns k quarter turns clockwise; 2k + 1 flips top to bottom first.
    struct RotationCase {
        std::int32_t code;
        const char* options;
    };
    const RotationCase cases[] = {
        {1, "+Lv"}, {2, "+Rr"}, {4, "+Rtd"}, {5, "+Lh"}, {6, "+Rl"},
    };
    const double centre = 600, width = 1600;
    Load("MR_small.dcm");
    ASSERT_FALSE(HasFatalFailure());
    for (const RotationCase& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.code) + " against " + c.options);
        view.rotationOn = true;
        view.processing.SetOrientation(&c.code, false, true);
        utility::intrusive_ptr<Graph> graph(new Graph(view));
        view.graph = graph.get();
        ASSERT_NE(graph->GetStage(ImageData::kRotateStage), nullptr);
        std::int32_t code = -1;
        EXPECT_TRUE(graph->GetOrientation(code));
        EXPECT_EQ(code, c.code);
        graph->SetWindowLevelPreset(UserWindow(centre, width), &view);
        const std::vector<std::uint8_t> seen = Seen(*graph);
        ASSERT_FALSE(seen.empty());

        int outWidth = 0;
        const std::vector<std::uint8_t> expected = Dcm2pnm(centre, width, c.options, outWidth);
        ASSERT_FALSE(expected.empty()) << "dcm2pnm failed";
        EXPECT_EQ(graph->GetOutputWidth(), static_cast<std::uint32_t>(outWidth));
        EXPECT_LE(ImageDataTests::LargestDifference(seen, expected), 1) << FirstDifference(seen, expected, outWidth);
        view.graph = nullptr;
    }
}

// The output frame's pixels, row by row without padding, in the output format `format` (taken
// once, outside the threads).
std::vector<std::uint8_t> OutputPixels(Graph& graph, const ImageData::FrameGeometry& format)
{
    const FrameData frame = graph.GetOutputFrame();
    if (!frame.IsValid())
        return {};
    const std::size_t rowBytes =
        std::size_t{format.width} * format.bitsAllocated / 8 * static_cast<std::size_t>(std::max(format.samplesPerPixel, 1));
    std::vector<std::uint8_t> pixels(rowBytes * format.height);
    for (std::uint32_t y = 0; y < format.height; ++y)
        std::memcpy(pixels.data() + rowBytes * y,
                    static_cast<const std::uint8_t*>(frame.pixels) + std::size_t{format.rowStride} * y, rowBytes);
    return pixels;
}

TEST_F(GraphEndToEnd, AirSuppressionLeavesASignedCtWithoutPaddingPixelsAsItIs)
{
    // CT_small is signed with a padding value of -2000 that none of its pixels holds: hiding the
    // padding must change nothing, with plain or extended grey.
    Load("CT_small.dcm");
    ASSERT_FALSE(HasFatalFailure());
    for (const bool extendedGrey : {false, true}) {
        SCOPED_TRACE(extendedGrey ? "extended grey" : "plain grey");
        settings->extendiGray = extendedGrey;
        std::vector<std::uint8_t> outputs[2];
        for (const bool suppressed : {false, true}) {
            settings->airSuppression = suppressed;
            utility::intrusive_ptr<Graph> graph(new Graph(view));
            view.graph = graph.get();
            graph->SetWindowLevelPreset(UserWindow(40, 400), &view);
            // The output's format is known once a frame has been computed.
            ASSERT_TRUE(graph->GetOutputFrame().IsValid());
            const ImageData::FrameGeometry format = OutputGeometry(*graph);
            outputs[suppressed ? 1 : 0] = OutputPixels(*graph, format);
            view.graph = nullptr;
        }
        ASSERT_FALSE(outputs[0].empty());
        EXPECT_GT(std::count_if(outputs[0].begin(), outputs[0].end(), [](std::uint8_t v) { return v != 0; }), 0);
        EXPECT_EQ(outputs[1], outputs[0]);
    }
}

TEST_F(GraphEndToEnd, FourThreadsFetchingOneGraphSeeTheSingleThreadOutput)
{
    Load("MR_small.dcm");
    ASSERT_FALSE(HasFatalFailure());
    // Every stage a view switches on apart from subtraction, and a view larger than the image so
    // that the zoom/pan stage resamples; a narrow window is mapped before zooming, a wide one
    // after.
    view.clientWidth = 150;
    view.clientHeight = 110;
    view.filterOn = true;
    view.processing.SetFilter(ImageData::Filter::kSharpening, 1);
    view.rotationOn = true;
    const std::int32_t code = 2;
    view.processing.SetOrientation(&code, false, true);
    utility::intrusive_ptr<Graph> graph(new Graph(view));
    view.graph = graph.get();
    for (std::uint32_t id : {ImageData::kFrameSelectorStage, ImageData::kFilterStage, ImageData::kHistogramStage,
                             ImageData::kRotateStage, ImageData::kPreZoomWindowLevelStage, ImageData::kZoomPanStage,
                             ImageData::kPostZoomWindowLevelStage, ImageData::kFusionStage})
        ASSERT_NE(graph->GetStage(id), nullptr) << "stage " << id;

    for (const WindowLevelPreset& window : {UserWindow(600, 100), UserWindow(600, 1600)}) {
        SCOPED_TRACE("width " + std::to_string(window.width));
        graph->SetWindowLevelPreset(window, &view);
        graph->Invalidate(ImageData::kWholeChain, true);
        ASSERT_TRUE(graph->GetOutputFrame().IsValid());
        const ImageData::FrameGeometry format = OutputGeometry(*graph);
        const std::vector<std::uint8_t> single = OutputPixels(*graph, format);
        ASSERT_FALSE(single.empty());

        for (int round = 0; round < 4; ++round) {
            graph->Invalidate(ImageData::kWholeChain, true);
            std::vector<std::vector<std::uint8_t>> results(4);
            std::atomic<int> ready{0};
            std::vector<std::thread> threads;
            for (std::size_t t = 0; t < results.size(); ++t)
                threads.emplace_back([&, t] {
                    ready.fetch_add(1);
                    while (ready.load() < 4) {
                    }
                    results[t] = OutputPixels(*graph, format);
                });
            for (std::thread& thread : threads)
                thread.join();
            for (std::size_t t = 0; t < results.size(); ++t)
                EXPECT_TRUE(results[t] == single) << "round " << round << " thread " << t;
        }
    }
    view.graph = nullptr;
}

}
