#include "mpr/projection/CSourceMIP.h"

#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionStackTest.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/ProjectionTest.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "studies/ApplicationFrames.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/mpr/projection/ProjectionStackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using projectiontest::ImageFacing;
using projectiontest::SampleValue;
using projectiontest::StackSpec;

// The stack runs along the stored planes' normal, whose constant term falls as z rises for these
// axial slices: slice 0 is the image at the largest z, the top row of a projection the head end.
class ProjectionSources : public projectiontest::ProjectionStackFixture {
protected:
    static odm::SeriesSubset WholeSeries(const importtest::SeriesPtr& series)
    {
        return odm::SeriesSubset(utility::intrusive_ptr<odm::SeriesBase_C>(series.get()));
    }

    // Checks that the slice lends image `image`'s samples, shifted by the given offsets.
    static void ExpectSliceOfImage(const SourceSlice& slice, std::int32_t image, std::int32_t columns,
                                   std::int32_t rows)
    {
        ASSERT_NE(slice.samples, nullptr);
        ASSERT_EQ(slice.columns, columns);
        ASSERT_EQ(slice.rows, rows);
        const auto* samples = static_cast<const std::uint16_t*>(slice.samples);
        for (std::int32_t r = 0; r < rows; ++r)
            for (std::int32_t c = 0; c < columns; ++c)
                ASSERT_EQ(samples[r * columns + c], SampleValue(image, c, r)) << c << ", " << r;
    }
};

TEST_F(ProjectionSources, GapsBeyondTheToleranceKeepTheSmallestSpacingAndLeaveEmptySlices)
{
    const auto series = ImportStack({.positions = {0, 2, 4, 6, 10}});
    ASSERT_TRUE(series);
    CMultiSliceMIP source(WholeSeries(series));
    CMIPInfo info;
    std::atomic<std::int32_t> progress{0};
    ASSERT_TRUE(source.Prepare(info, &progress, StackMessages::Quiet));
    EXPECT_DOUBLE_EQ(info.sliceSpacing, 2.0);
    EXPECT_EQ(info.sliceCount, 6);
    EXPECT_EQ(source.GetSliceCount(), 6);
    EXPECT_EQ(source.GetImageCount(), 5);
    EXPECT_EQ(*source.GetSliceIndexTable(), (std::vector<std::int32_t>{0, -1, 1, 2, 3, 4}));
    // The stack check and the preparation each count once.
    EXPECT_EQ(progress.load(), 2);
    EXPECT_EQ(info.sourceImageKeys.size(), 5u);
    EXPECT_EQ(info.bytesPerSample, 2);
    EXPECT_EQ(info.sourceColumns, 16);
    EXPECT_DOUBLE_EQ(info.outputPixelSize, 1.0);
    // The diagonal of 16 x 16 mm: 22.6 pixels rounded.
    EXPECT_EQ(info.outputWidth, 23);
    EXPECT_DOUBLE_EQ(info.rescaleIntercept, -1024.0);
    ASSERT_NE(info.huMark, nullptr);
    EXPECT_STREQ(info.huMark, "HU");

    EXPECT_EQ(source.GetSlice(1).samples, nullptr) << "the slice at 8 mm has no image";
    EXPECT_EQ(source.GetSliceImage(1), nullptr);
    EXPECT_EQ(source.GetPlane(1), nullptr);
    // Slice 0 holds the image at 10 mm (the fifth written), slice 5 the one at 0 mm.
    ExpectSliceOfImage(source.GetSlice(0), 4, 16, 16);
    ExpectSliceOfImage(source.GetSlice(5), 0, 16, 16);
    source.ReleaseSlice(5);
    source.ReleaseSlice(0);
    ExpectSliceOfImage(source.GetSlice(0), 4, 16, 16);
    source.ReleaseSlice(0);
}

TEST_F(ProjectionSources, SpacingsOfTheStackCheck)
{
    struct Case {
        std::vector<double> positions;
        double spacing;
        std::int32_t slices;
        std::size_t kept; // distinct positions
    };
    const Case cases[] = {
        // Gaps 2.001, 1.998, 2.001 differ by less than 6 / 400 mm: their extremes' mean.
        {{0, 2.001, 3.999, 6}, 1.9995, 4, 4},
        {{0, 1.25, 2.5, 3.75}, 1.25, 4, 4},
        {{0, 2, 4, 6, 10}, 2.0, 6, 5},
        // Four images, one a duplicate: gaps 2.006 and 1.994 differ by 0.012 mm, beyond 4 / 400 mm
        // though within 4 / 300 mm (three positions), so the smallest gap is the spacing.
        {{0, 0, 2.006, 4}, 1.994, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positions.size());
        const auto series = ImportStack({.positions = c.positions});
        ASSERT_TRUE(series);
        CMultiSliceMIP source(WholeSeries(series));
        double spacing = 0.0;
        double first = 1.0;
        double last = 0.0;
        std::map<double, utility::intrusive_ptr<odm::Image>> positions;
        ASSERT_TRUE(source.BuildStack(&positions, &spacing, &first, &last, nullptr, StackMessages::Quiet));
        EXPECT_NEAR(spacing, c.spacing, 1e-9);
        EXPECT_EQ(positions.size(), c.kept);
        EXPECT_NEAR(std::fabs(last - first), c.positions.back() - c.positions.front(), 1e-6);
        CMIPInfo info;
        ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
        EXPECT_EQ(info.sliceCount, c.slices);
    }
}

TEST_F(ProjectionSources, SecondImageAtOnePositionIsDropped)
{
    const auto series = ImportStack({.positions = {0, 0, 2, 4}});
    ASSERT_TRUE(series);
    const auto images = ImagesOf(series);
    ASSERT_EQ(images.size(), 4u);
    CMultiSliceMIP source(WholeSeries(series));
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    EXPECT_EQ(info.sliceCount, 3);
    ASSERT_EQ(source.GetImageCount(), 3);
    // At 0 mm (the last slice) the image that came first in the series' list stays.
    const utility::intrusive_ptr<odm::Image> kept = source.GetSliceImage(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.get(), images[0].get()) << "the later image at 0 mm replaced the first";
    ExpectSliceOfImage(source.GetSlice(2), 0, 16, 16);
    source.ReleaseSlice(2);
}

TEST_F(ProjectionSources, RefusedStacksTellTheUserOnceUnlessQuiet)
{
    struct Case {
        const char* what;
        StackSpec spec;
        bool message;
    };
    const Case cases[] = {
        {"one image", {.positions = {0}}, false},
        {"two images at one position", {.positions = {3, 3}}, false},
        {"colour image", {.positions = {0, 1, 2}, .imageSamples = {0, 3, 0}}, true},
        {"different sizes", {.positions = {0, 1, 2}, .imageColumns = {0, 0, 20}}, true},
        {"different sample widths", {.positions = {0, 1, 2}, .imageBits = {16, 8, 16}}, true},
        {"an image at another angle",
         {.positions = {0, 1, 2},
          .imageOrientations = {ImageFacing::AsTheStack, ImageFacing::ColumnsRising, ImageFacing::AsTheStack}},
         true},
        {"an image without a position", {.positions = {0, 1, 2}, .imageWithoutPosition = {false, true, false}}, true},
        {"pixels 2e-4 mm wider", {.positions = {0, 1, 2}, .imagePixelSpacings = {0, 1.0002, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto series = ImportStack(c.spec);
        ASSERT_TRUE(series);
        for (const StackMessages messages : {StackMessages::Show, StackMessages::Quiet}) {
            qvtest::MessageBoxRecorder boxes;
            CMultiSliceMIP source(WholeSeries(series));
            CMIPInfo info;
            EXPECT_FALSE(source.Prepare(info, nullptr, messages));
            const bool shown = c.message && messages == StackMessages::Show;
            ASSERT_EQ(boxes.boxes.size(), shown ? 1u : 0u);
            if (shown) {
                EXPECT_EQ(boxes.boxes[0].text, LoadStringText(IDS_MIP_IMPROPERSLICES));
                EXPECT_NE(boxes.boxes[0].style & MB_ICONERROR, 0u);
            }
        }
    }
}

// The import refuses 32-bit pixel data, so no filed stack reaches the sources with it; the check
// every preparation ends with is asked directly.
class SampleWidthCheck : public CSourceMIP {
public:
    using CSourceMIP::HasProjectableSamples;
};

TEST(ProjectionSampleWidths, OnlyOneAndTwoByteSamplesAreProjected)
{
    for (const std::int32_t bytes : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(bytes);
        CMIPInfo info;
        info.bytesPerSample = bytes;
        const bool projectable = bytes == 1 || bytes == 2;
        qvtest::MessageBoxRecorder boxes;
        EXPECT_EQ(SampleWidthCheck::HasProjectableSamples(info, StackMessages::Quiet), projectable);
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(SampleWidthCheck::HasProjectableSamples(info, StackMessages::Show), projectable);
        EXPECT_EQ(boxes.boxes.size(), projectable ? 0u : 1u);
    }
}

TEST_F(ProjectionSources, UprightStackIsNotTiltedAndGetsTheGeometryOfItsPlanes)
{
    const auto series = ImportStack({.positions = {0, 1, 2, 3}});
    ASSERT_TRUE(series);
    CMultiSliceMIP source(WholeSeries(series));
    EXPECT_FALSE(source.IsTilted());
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    ASSERT_TRUE(info.geometryValid);
    const ImagePlaneGeometry* first = source.GetPlane(0);
    const ImagePlaneGeometry* last = source.GetPlane(3);
    ASSERT_TRUE(first && last);
    const auto at = [first](double x, double y) { return first->ImageToPatient(zolib::Point2{x, y}); };
    // The axis runs along the slice normal from the first slice's centre to the last one's.
    const zolib::Point3 normal = (last->ImageToPatient({0.5, 0.5}) - at(0.5, 0.5)).Normalized();
    EXPECT_NEAR(zolib::Point3::Dot(info.rotationAxis, normal), 1.0, 1e-9);
    EXPECT_NEAR(zolib::Point3::Dot(info.sourceRowDirection, (at(1, 0) - at(0, 0)).Normalized()), 1.0, 1e-9);
    // The centre lies half a slice (of 4 over 3 mm) beyond the first slice's centre.
    const zolib::Point3 centre = at(0.5, 0.5) + normal * (3.0 / 8.0);
    EXPECT_NEAR((info.rotationCentre - centre).Length(), 0.0, 1e-9);
    // The start point is the centre of frame 0's first pixel: of 23 pixels of 1 mm, 11 pixels
    // left of the centre along the row, on the first slice (row 0 is projected from slice 0).
    const zolib::Point3 start = at(0.5, 0.5) - (at(1, 0) - at(0, 0)).Normalized() * 11.0;
    EXPECT_NEAR((info.startPoint - start).Length(), 0.0, 1e-9);
}

TEST_F(ProjectionSources, TiltedStackShiftsEachSliceIntoALargerFrame)
{
    // Eight slices 1 mm apart whose positions drift 0.5 mm along y per slice: 3.5 mm in all.
    const auto series = ImportStack({.positions = {0, 1, 2, 3, 4, 5, 6, 7}, .sidewaysDrift = 0.5});
    ASSERT_TRUE(series);
    auto inner = std::make_unique<CMultiSliceMIP>(WholeSeries(series));
    ASSERT_TRUE(inner->IsTilted());
    CTiltedSliceMIP source(std::move(inner));
    EXPECT_TRUE(source.IsTilted());
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    // 3.5 mm of drift in 1 mm pixels rounds to 4 more rows; the columns stay.
    EXPECT_EQ(source.GetColumns(), 16);
    EXPECT_EQ(source.GetRows(), 20);
    EXPECT_EQ(source.GetMaxDimension(), 20);
    EXPECT_EQ(info.sourceColumns, 16);
    EXPECT_EQ(info.sourceRows, 20);
    // sqrt(16^2 + 20^2) = 25.6, truncated.
    EXPECT_EQ(info.outputWidth, 25);
    // Image k (as written) drifted k x 0.5 mm: k x 0.5 + 0.5 truncated rows down.
    const std::int32_t expectedRows[] = {0, 1, 1, 2, 2, 3, 3, 4};
    ASSERT_EQ(source.GetImageOffsets().size(), 8u);
    for (std::int32_t slice = 0; slice < 8; ++slice) {
        SCOPED_TRACE(slice);
        const std::int32_t written = 7 - slice;
        const SourceSlice shifted = source.GetSlice(slice);
        ExpectSliceOfImage(shifted, written, 16, 16);
        EXPECT_EQ(shifted.columnOffset, 0);
        EXPECT_EQ(shifted.rowOffset, expectedRows[written]);
        source.ReleaseSlice(slice);
    }
    EXPECT_TRUE(info.geometryValid);

    const auto upright = ImportStack({.positions = {0, 1, 2}});
    ASSERT_TRUE(upright);
    CMultiSliceMIP plain(WholeSeries(upright));
    EXPECT_FALSE(plain.IsTilted());
}

TEST_F(ProjectionSources, StackDriftingAlongBothAxesIsProjectedAroundTheCentreOfAllItsSlices)
{
    // Four 16 x 16 slices of 1 mm pixels at z = 0 to 3; image k's first pixel centre lies at
    // (k, 0.4 k, k). Slice 0 is image 3.
    const auto series = ImportStack({.positions = {0, 1, 2, 3}, .sidewaysDrift = 0.4, .driftAlongX = 1.0});
    ASSERT_TRUE(series);
    auto inner = std::make_unique<CMultiSliceMIP>(WholeSeries(series));
    ASSERT_TRUE(inner->IsTilted());
    CTiltedSliceMIP source(std::move(inner));
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    // Columns grow by the 3 mm drift along x, rows by 1.2 mm rounded to 1.
    EXPECT_EQ(source.GetColumns(), 19);
    EXPECT_EQ(source.GetRows(), 17);
    // sqrt(19^2 + 17^2) = 25.5, truncated.
    EXPECT_EQ(info.outputWidth, 25);
    // Image k: (k, 0.4 k) rounded.
    const std::pair<std::int32_t, std::int32_t> offsets[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    ASSERT_EQ(source.GetImageOffsets().size(), 4u);
    for (std::int32_t slice = 0; slice < 4; ++slice) {
        SCOPED_TRACE(slice);
        const SourceSlice shifted = source.GetSlice(slice);
        ASSERT_NE(shifted.samples, nullptr);
        EXPECT_EQ(std::make_pair(shifted.columnOffset, shifted.rowOffset), offsets[3 - slice]);
        source.ReleaseSlice(slice);
    }
    ASSERT_TRUE(info.geometryValid);
    // The model's patient points turn the files' x and y around: image 3's first pixel centre.
    const ImagePlaneGeometry* first = source.GetPlane(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR((first->ImageToPatient(zolib::Point2{0.5 / 16, 0.5 / 16}) - zolib::Point3{-3.0, -1.2, 3.0}).Length(),
                0.0, 1e-6);
    // In the files' terms the slices' pixels together cover x from -0.5 to 18.5 and y from -0.5
    // to 16.7: the centre (9, 8.1) at the first slice, z = 3. The axis runs down z to the last
    // slice; the centre lies half a slice (a quarter of the 3 mm) beyond the first one.
    EXPECT_NEAR(zolib::Point3::Dot(info.rotationAxis, zolib::Point3{0.0, 0.0, -1.0}), 1.0, 1e-9);
    EXPECT_NEAR((info.rotationCentre - zolib::Point3{-9.0, -8.1, 2.625}).Length(), 0.0, 1e-6);
    // The start point, the centre of the first of 25 pixels: 12 mm before the centre along the
    // rows, on the first slice.
    EXPECT_NEAR((info.startPoint - zolib::Point3{3.0, -8.1, 3.0}).Length(), 0.0, 1e-6);
}

TEST_F(ProjectionSources, MultiFrameObjectLendsItsFramesAsSlices)
{
    constexpr int kFrames = 20;
    std::vector<double> positions;
    positions.reserve(kFrames);
    for (int k = 0; k < kFrames; ++k)
        positions.push_back(1.25 * k);
    const auto series = ImportStack({.positions = positions, .multiFrame = true, .frameSpacing = 1.25});
    ASSERT_TRUE(series);
    const auto images = ImagesOf(series);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]->IsMultiFrameObject());
    CMultiFrameMIP source(images[0]);
    CMIPInfo info;
    std::atomic<std::int32_t> progress{0};
    ASSERT_TRUE(source.Prepare(info, &progress, StackMessages::Quiet));
    EXPECT_EQ(progress.load(), 1);
    EXPECT_EQ(info.sliceCount, 20);
    EXPECT_EQ(source.GetSliceCount(), 20);
    EXPECT_EQ(source.GetImageCount(), 1);
    EXPECT_DOUBLE_EQ(info.sliceSpacing, 1.25);
    ASSERT_EQ(info.sourceImageKeys.size(), 1u);
    EXPECT_EQ(info.sourceImageKeys.begin()->frame, -1);
    EXPECT_FALSE(info.geometryValid);
    for (const std::int32_t frame : {0, 7, 19}) {
        SCOPED_TRACE(frame);
        ExpectSliceOfImage(source.GetSlice(frame), frame, 16, 16);
        source.ReleaseSlice(frame);
    }
    EXPECT_EQ(source.GetSlice(20).samples, nullptr);

    // Frames that record no spacing prepare with spacing 0, which the job refuses.
    const auto flat = ImportStack({.positions = {0, 0, 0}, .multiFrame = true});
    ASSERT_TRUE(flat);
    CMultiFrameMIP degenerate(ImagesOf(flat).at(0));
    CMIPInfo flatInfo;
    ASSERT_TRUE(degenerate.Prepare(flatInfo, nullptr, StackMessages::Quiet));
    EXPECT_EQ(flatInfo.sliceSpacing, 0.0);
}

// Installs the stack check as the series model's projection test again when the test ends, however
// it ends, so that no test's own registration (and what it captured) outlives it.
class ProjectionTestRegistration {
public:
    ProjectionTestRegistration() = default;
    ProjectionTestRegistration(const ProjectionTestRegistration&) = delete;
    ProjectionTestRegistration& operator=(const ProjectionTestRegistration&) = delete;
    ~ProjectionTestRegistration() { RegisterProjectionStackTest(); }
};

TEST_F(ProjectionSources, ImageFacingTheOtherWaySortsAtItsPosition)
{
    // The image at 2 mm is stored with its normal reversed; its plane's constant term has the
    // other sign, yet it lies between the images at 1 and 3 mm.
    const auto series = ImportStack({.positions = {0, 1, 2, 3},
                                     .imageOrientations = {ImageFacing::AsTheStack, ImageFacing::AsTheStack,
                                                           ImageFacing::ColumnsUp, ImageFacing::AsTheStack}});
    ASSERT_TRUE(series);
    const auto images = ImagesOf(series);
    ASSERT_EQ(images.size(), 4u);
    CMultiSliceMIP source(WholeSeries(series));
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    EXPECT_EQ(info.sliceCount, 4);
    EXPECT_DOUBLE_EQ(info.sliceSpacing, 1.0);
    for (std::int32_t slice = 0; slice < 4; ++slice) {
        SCOPED_TRACE(slice);
        EXPECT_EQ(source.GetSliceImage(slice).get(), images[static_cast<std::size_t>(3 - slice)].get());
    }
}

// A multi-slice source whose preparation succeeds over whatever images it is given, so that the
// tilt wrapper meets images its own checks would not let through.
class GivenImages final : public CMultiSliceMIP {
public:
    GivenImages(odm::SeriesSubset subset, std::vector<utility::intrusive_ptr<odm::Image>> images)
        : CMultiSliceMIP(std::move(subset)), m_given(std::move(images))
    {
    }
    bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>*, StackMessages) override
    {
        info.sourceColumns = 16;
        info.sourceRows = 16;
        info.columnSpacing = 1.0;
        info.rowSpacing = 1.0;
        info.bytesPerSample = 2;
        return true;
    }
    const std::vector<utility::intrusive_ptr<odm::Image>>* GetImages() override { return &m_given; }

private:
    std::vector<utility::intrusive_ptr<odm::Image>> m_given;
};

TEST_F(ProjectionSources, TiltedStackWithAnImageWithoutPlaceIsRefused)
{
    const auto placed = ImportStack({.positions = {0, 1}});
    const auto unplaced = ImportStack({.positions = {2}, .imageWithoutPosition = {true}});
    ASSERT_TRUE(placed && unplaced);
    std::vector<utility::intrusive_ptr<odm::Image>> images = ImagesOf(placed);
    images.push_back(ImagesOf(unplaced).at(0));
    ASSERT_EQ(images.back()->GetPlaneGeometry(), nullptr);
    for (const StackMessages messages : {StackMessages::Show, StackMessages::Quiet}) {
        qvtest::MessageBoxRecorder boxes;
        CTiltedSliceMIP source(std::make_unique<GivenImages>(WholeSeries(placed), images));
        CMIPInfo info;
        EXPECT_FALSE(source.Prepare(info, nullptr, messages));
        ASSERT_EQ(boxes.boxes.size(), messages == StackMessages::Show ? 1u : 0u);
        if (messages == StackMessages::Show) {
            EXPECT_EQ(boxes.boxes[0].text, LoadStringText(IDS_MIP_IMPROPERSLICES));
        }
    }
}

TEST_F(ProjectionSources, RegisteredProjectionTestIsTheQuietStackCheck)
{
    RegisterProjectionStackTest();
    const auto valid = ImportStack({.positions = {0, 1, 2}});
    const auto single = ImportStack({.positions = {0}});
    const auto mixed = ImportStack({.positions = {0, 1, 2}, .imageColumns = {0, 0, 20}});
    ASSERT_TRUE(valid && single && mixed);
    qvtest::MessageBoxRecorder boxes;
    EXPECT_TRUE(valid->IsProjectable({}));
    EXPECT_FALSE(single->IsProjectable({}));
    EXPECT_FALSE(mixed->IsProjectable({}));
    EXPECT_TRUE(boxes.boxes.empty());

    // Asked again without a change, the series answers from its cache.
    int checks = 0;
    const ProjectionTestRegistration restoreAfterwards;
    odm::RegisterProjectionSourceTest(
        [&checks](const utility::intrusive_ptr<odm::SeriesBase_C>& series, const std::vector<std::int32_t>& key) {
            ++checks;
            return IsProjectionStack(odm::SeriesSubset(series, key));
        });
    const auto fresh = ImportStack({.positions = {0, 1, 2}});
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->IsProjectable({}));
    EXPECT_TRUE(fresh->IsProjectable({}));
    EXPECT_EQ(checks, 1);
    // A change of the series asks again, once.
    fresh->RemoveAllImages();
    EXPECT_FALSE(fresh->IsProjectable({}));
    EXPECT_FALSE(fresh->IsProjectable({}));
    EXPECT_EQ(checks, 2);
}

// A main frame whose thread is a thread of its own for each piece of work; it records where the
// work ran and how many boxes were shown there.
class FrameOnItsOwnThread final : public IMainFrame {
public:
    explicit FrameOnItsOwnThread(const qvtest::MessageBoxRecorder& boxes) : m_boxes(boxes) {}

    void RunInFrameThread(const std::function<void()>& work) override
    {
        ++calls;
        std::thread frame([this, &work] {
            frameThread = std::this_thread::get_id();
            const std::size_t before = m_boxes.boxes.size();
            work();
            boxesOnFrameThread += m_boxes.boxes.size() - before;
        });
        frame.join();
    }
    HWND GetSafeHwnd() override { return nullptr; }
    void RememberOpenSeries() override {}
    void RememberOpenSeriesInBackground() override {}
    void SetBackgroundLoading(bool) override {}
    void PrepareToCloseStudy(const std::string&) override {}
    CQueueManager& GetQueueManager() override { std::abort(); }

    int calls = 0;
    std::size_t boxesOnFrameThread = 0;
    std::thread::id frameThread;

private:
    const qvtest::MessageBoxRecorder& m_boxes;
};

class FramesWithMainFrame final : public ApplicationFrames {
public:
    explicit FramesWithMainFrame(IMainFrame& frame) : m_frame(frame) {}
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return &m_frame; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}

private:
    IMainFrame& m_frame;
};

TEST_F(ProjectionSources, RefusalFromTheJobsThreadShowsOneBoxOnTheFramesThread)
{
    const auto series = ImportStack({.positions = {0, 1, 2}, .imageColumns = {0, 0, 20}});
    ASSERT_TRUE(series);
    qvtest::MessageBoxRecorder boxes;
    FrameOnItsOwnThread frame(boxes);
    ApplicationFrames::Register(std::make_shared<FramesWithMainFrame>(frame));
    struct Unregister {
        ~Unregister() { ApplicationFrames::Register(nullptr); }
    } unregister;
    std::thread::id jobThread;
    bool prepared = true;
    std::thread job([&] {
        jobThread = std::this_thread::get_id();
        CMultiSliceMIP source(WholeSeries(series));
        CMIPInfo info;
        prepared = source.Prepare(info, nullptr, StackMessages::Show);
    });
    job.join();
    EXPECT_FALSE(prepared);
    EXPECT_EQ(frame.calls, 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(frame.boxesOnFrameThread, 1u);
    EXPECT_NE(frame.frameThread, jobThread);
    EXPECT_EQ(boxes.boxes[0].text, LoadStringText(IDS_MIP_IMPROPERSLICES));
}
}

namespace {

TEST_F(ProjectionSources, FramesOfAnEnhancedCtAreTheSlicesOfAStack)
{
    const auto series = ImportEnhancedCt(20);
    ASSERT_TRUE(series);
    const auto images = ImagesOf(series);
    ASSERT_EQ(images.size(), 20u);
    ASSERT_FALSE(images[0]->IsMultiFrameObject()) << "each frame is an image of its own";
    CMultiSliceMIP source(WholeSeries(series));
    EXPECT_FALSE(source.IsTilted());
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    EXPECT_EQ(info.sliceCount, 20);
    EXPECT_NEAR(info.sliceSpacing, 1.25, 1e-6);
    EXPECT_NEAR(info.columnSpacing, mprtest::kCtPixelSpacing, 1e-9);
    // Every frame of the one object is a key of its own.
    ASSERT_EQ(info.sourceImageKeys.size(), 20u);
    std::set<std::int32_t> frames;
    for (const odm::SourceReference& key : info.sourceImageKeys) {
        EXPECT_EQ(key.sopClassUid, UID_EnhancedCTImageStorage);
        frames.insert(key.frame);
    }
    EXPECT_EQ(frames.size(), 20u);
    EXPECT_TRUE(info.geometryValid);
    // The stack runs from the largest z down: slice s shows frame 19 - s.
    for (const std::int32_t slice : {0, 9, 19}) {
        SCOPED_TRACE(slice);
        const SourceSlice lent = source.GetSlice(slice);
        ASSERT_NE(lent.samples, nullptr);
        const auto* samples = static_cast<const std::uint16_t*>(lent.samples);
        for (const auto& [column, row] : {std::pair{0, 0}, std::pair{5, 77}, std::pair{127, 127}, std::pair{64, 3}})
            EXPECT_EQ(samples[row * 128 + column], EnhancedSample(19 - slice, column, row)) << column << ", " << row;
        source.ReleaseSlice(slice);
    }
}

// Tasks fetch and release different slices of one source at once; the slice caches are guarded
// by the source's spin lock (the address sanitizer build watches for races on the maps).
TEST_F(ProjectionSources, SlicesAreFetchedFromSeveralThreadsAtOnce)
{
    const auto series = ImportStack({.positions = {0, 1, 2, 3, 4, 5, 6, 7}, .sidewaysDrift = 0.5});
    ASSERT_TRUE(series);
    auto inner = std::make_unique<CMultiSliceMIP>(WholeSeries(series));
    ASSERT_TRUE(inner->IsTilted());
    CTiltedSliceMIP source(std::move(inner));
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    std::atomic<int> mismatches{0};
    constexpr int kTasks = 4;
    std::latch start(kTasks);
    std::vector<std::thread> tasks;
    tasks.reserve(kTasks);
    for (int t = 0; t < kTasks; ++t) {
        tasks.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 20; ++round) {
                for (std::int32_t slice = t; slice < 8; slice += kTasks) {
                    const SourceSlice lent = source.GetSlice(slice);
                    const auto* samples = static_cast<const std::uint16_t*>(lent.samples);
                    if (!samples || samples[17] != SampleValue(7 - slice, 1, 1))
                        ++mismatches;
                    source.ReleaseSlice(slice);
                }
            }
        });
    }
    for (std::thread& task : tasks)
        task.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST_F(ProjectionSources, CtVolumeFormsOneEvenStack)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    CMultiSliceMIP source(WholeSeries(series));
    CMIPInfo info;
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    EXPECT_EQ(info.sliceCount, mprtest::kCtSlices);
    EXPECT_NEAR(info.sliceSpacing, mprtest::kCtSliceGap, 1e-6);
    EXPECT_EQ(source.GetMaxDimension(), mprtest::kCtSize);
    // sqrt(2) x 128 pixels of 0.661468 mm: 181.02.
    EXPECT_EQ(info.outputWidth, 181);
    EXPECT_DOUBLE_EQ(info.rescaleSlope, mprtest::kCtSlope);
    // CT_small stores signed samples; the slices lend them shifted by 32768 into unsigned ones, and
    // the intercept that goes with those takes the shift.
    EXPECT_DOUBLE_EQ(info.rescaleIntercept, mprtest::kCtIntercept - 32768.0);
    EXPECT_TRUE(info.geometryValid);
    EXPECT_EQ(std::count(source.GetSliceIndexTable()->begin(), source.GetSliceIndexTable()->end(), -1), 0);
    // Slice s holds the volume's slice 63 - s: its lent samples through the slope and intercept
    // are the real values DCMTK reads.
    for (const std::int32_t slice : {0, 40}) {
        SCOPED_TRACE(slice);
        mprtest::ReferenceSlice reference;
        ASSERT_TRUE(mprtest::ReadReferenceSlice(ctPaths.at(static_cast<std::size_t>(63 - slice)), reference));
        const SourceSlice lent = source.GetSlice(slice);
        ASSERT_NE(lent.samples, nullptr);
        const auto* samples = static_cast<const std::uint16_t*>(lent.samples);
        for (const auto& [column, row] : {std::pair{0, 0}, std::pair{70, 21}, std::pair{127, 100}})
            EXPECT_DOUBLE_EQ(samples[row * 128 + column] * info.rescaleSlope + info.rescaleIntercept,
                             reference.At(column, row));
        source.ReleaseSlice(slice);
    }
}

}
