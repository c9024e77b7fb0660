/*
 * Checks, with GoogleTest, how slice samples are masked by a structure's distance field, how that
 * field is sampled, and how a wrapping source passes calls to the source it owns. The masking
 * tests import a small stack, move a multi-slice source into the masking one and prepare it. They
 * then lay a synthetic sphere on the plane of slice 1 and register it as the structure service.
 * That order matters, since the sphere takes its geometry from a plane of the prepared stack. The
 * sphere counts how often it is asked and can answer that it is still computing, which lets the
 * tests follow waiting, caching and cancelling without a second thread.
 */
#include "mpr/projection/CSourceMIP.h"

#include "core/geometry/Point2.h"
#include "mpr/neighbours/Structures.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/StructureFieldSampling.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudyContainers.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/mpr/projection/ProjectionStackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using projectiontest::SampleValue;

// Supplies only a name. The sphere's service ignores which structure it is asked about, so the
// shape comes from the registered field and not from this object.
class NamedStructure final : public IStructure {
public:
    std::wstring GetName() override { return L"sphere"; }
};

// A sphere of radius 3 voxels around grid point (3, 8, 1) of an 8 x 16 x 3 grid of 1 mm voxels:
// the field is the distance from the centre minus the radius, negative inside. The grid covers
// columns 5 to 12 of the slice it is laid on, every row, and that slice's plane at grid z = 1.
class SphereField final : public mpr::StructureStandIn {
public:
    // Ties grid column i to slice column i + 5. The constructor builds the transform with it and
    // the masking test uses it to get back from a pixel to a grid point, so both follow when it
    // changes.
    static constexpr std::int32_t kFirstColumn = 5;

    explicit SphereField(const ImagePlaneGeometry& slice)
    {
        // Gives the patient position of a pixel's centre. Image coordinates run from 0 to 1 across
        // the slice, hence the half pixel and the division by 16; the sphere therefore fits 16 x
        // 16 slices only.
        const auto at = [&slice](double column, double row) {
            return slice.ImageToPatient(zolib::Point2{(column + 0.5) / 16.0, (row + 0.5) / 16.0});
        };
        const zolib::Point3 origin = at(0, 0);
        // Neighbouring pixel centres are 1 mm apart in these stacks, so across and down already
        // have length 1 and serve as matrix rows without normalizing. With another pixel spacing
        // the dot products below would no longer count voxels.
        const zolib::Point3 across = at(1, 0) - origin;
        const zolib::Point3 down = at(0, 1) - origin;
        const zolib::Point3 normal = zolib::Point3::Cross(across, down).Normalized();
        const zolib::Point3 axes[3] = {across, down, normal};
        const double shifts[3] = {-kFirstColumn, 0.0, 1.0};
        for (int axis = 0; axis < 3; ++axis) {
            field->patientToGrid[axis][0] = axes[axis].x;
            field->patientToGrid[axis][1] = axes[axis].y;
            field->patientToGrid[axis][2] = axes[axis].z;
            // Each row computes dot(axis, point - origin) + shift. For the pixel at column 8, row
            // 8 this gives 8 - 5 = 3, 8 + 0 = 8 and 0 + 1 = 1, which is the centre of the sphere.
            field->patientToGrid[axis][3] = -zolib::Point3::Dot(axes[axis], origin) + shifts[axis];
        }
        field->columns = 8;
        field->rows = 16;
        field->slices = 3;
        field->voxelSize = 1.0;
        // The column index must run fastest, then the row, then the slice: the values are a flat
        // list and sampling relies on this order.
        for (std::int32_t k = 0; k < 3; ++k)
            for (std::int32_t j = 0; j < 16; ++j)
                for (std::int32_t i = 0; i < 8; ++i)
                    field->values.push_back(static_cast<float>(Value(i, j, k)));
    }

    // Works directly in grid indices, which equal millimetres because the voxels are 1 mm. It
    // gives -3 at the centre, 0 at (6, 8, 1) and 1 at (7, 8, 1).
    static double Value(double i, double j, double k)
    {
        return std::sqrt((i - 3) * (i - 3) + (j - 8) * (j - 8) + (k - 1) * (k - 1)) - 3.0;
    }

    CBaseView* GetConstraintPolygonView() override { return nullptr; }
    void DiscardConstraintPolygon() override {}
    // The cancel flag is raised before the answer is chosen, so the caller finds it set as soon as
    // this ask returns. While computing, the answer pointer is left untouched.
    mpr::StructureFieldState GetStructureField(IStructure&, std::shared_ptr<const mpr::StructureField>& answer) override
    {
        ++asked;
        if (cancel && asked == cancelAtAsk)
            cancel->store(true);
        if (computingAnswers > 0) {
            --computingAnswers;
            return mpr::StructureFieldState::Computing;
        }
        answer = field;
        return mpr::StructureFieldState::Ready;
    }

    std::shared_ptr<GridStructureField> field = std::make_shared<GridStructureField>();
    // How many asks are still answered with Computing; each such answer uses one up, and the field
    // is handed out once none are left.
    int computingAnswers = 0;
    int asked = 0;
    // The job is cancelled while this ask is answered.
    std::atomic<bool>* cancel = nullptr;
    // Counted from 1, because the counter is raised before the comparison: 3 means the third ask,
    // and 0 never matches.
    int cancelAtAsk = 0;
};

// A 2 x 2 x 2 grid of 2 mm voxels whose first point lies at patient (10, 0, 0); value(i, j, k) =
// i + 10 j + 100 k, which trilinear sampling reproduces exactly between the points.
TEST(StructureFieldGrid, SamplesTrilinearlyInsideAndOutsideValueBeyond)
{
    GridStructureField field;
    field.columns = field.rows = field.slices = 2;
    field.voxelSize = 2.0;
    // Each row scales by 1 / 2 mm; the -5 moves the first point to the origin, as 10 x 0.5 - 5 =
    // 0.
    const double toGrid[3][4] = {{0.5, 0, 0, -5.0}, {0, 0.5, 0, 0}, {0, 0, 0.5, 0}};
    std::copy(&toGrid[0][0], &toGrid[0][0] + 12, &field.patientToGrid[0][0]);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                field.values.push_back(static_cast<float>(i + 10 * j + 100 * k));
    struct Case {
        zolib::Point3 patient;
        float value;
    };
    // Patient (11.5, 0.5, 0) is grid point (0.75, 0.25, 0), so 0.75 + 2.5 = 3.25; exchanged column
    // and row indices would give 7.75. The last grid point, (12, 2, 2), still counts as inside,
    // while 9.9 and 2.1 map to -0.05 and 1.05, just past either end.
    const Case cases[] = {
        {{10, 0, 0}, 0.0f},
        {{12, 2, 2}, 111.0f},
        {{11, 1, 1}, 55.5f},
        {{11.5, 0.5, 0}, 3.25f},
        {{9.9, 0, 0}, mpr::kOutsideStructureField},
        {{12, 2, 2.1}, mpr::kOutsideStructureField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.patient.x << ", " << c.patient.y << ", " << c.patient.z);
        EXPECT_NEAR(field.Sample(c.patient), c.value, 1e-4);
    }
    EXPECT_EQ(field.GetVoxelSize(), 2.0);
    // Values that do not fill the grid are never read.
    field.values.pop_back();
    // Seven values are left for eight points, so even the middle of the grid yields the outside
    // value.
    EXPECT_EQ(field.Sample({11, 1, 1}), mpr::kOutsideStructureField);
}

class RegionSource : public projectiontest::ProjectionStackFixture {
protected:
    static odm::SeriesSubset WholeSeries(const importtest::SeriesPtr& series)
    {
        return odm::SeriesSubset(utility::intrusive_ptr<odm::SeriesBase_C>(series.get()));
    }
};

TEST_F(RegionSource, KeepsTheSamplesOnTheThresholdsSideAndNeutralElsewhere)
{
    constexpr std::uint16_t kNeutral = 5;
    struct Case {
        std::int32_t bits;
        std::uint8_t sense;
    };
    // Sense 1 keeps samples whose field is at or below the threshold, sense 0 those at or above
    // it. The 8-bit case covers slices that hold one byte per sample.
    const Case cases[] = {{16, 1}, {16, 0}, {8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, sense " << int(c.sense));
        // Slice 1 is the middle image, the second written.
        const auto series = ImportStack({.positions = {0, 1, 2}, .imageBits = {c.bits, c.bits, c.bits}});
        ASSERT_TRUE(series);
        auto inner = std::make_unique<CMultiSliceMIP>(WholeSeries(series));
        // Ownership moves into the masking source on the next line, so this plain pointer is kept
        // to reach the planes of the stack. It stays valid only as long as that source lives.
        CMultiSliceMIP* stack = inner.get();
        CROISliceMIP source(std::move(inner));
        CMIPInfo info;
        info.mode = 0;
        info.smallestStoredValue = kNeutral;
        info.largestStoredValue = 4000;
        info.roiStructure = utility::intrusive_ptr<IStructure>(new NamedStructure);
        info.roiSense = c.sense;
        // The field is zero on the sphere's surface, so this threshold splits the slice exactly
        // there.
        info.roiThreshold = 0.0f;
        ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
        ASSERT_NE(stack->GetPlane(1), nullptr);
        SphereField sphere(*stack->GetPlane(1));
        sphere.computingAnswers = 1; // the geometry is still being computed at first
        // Declared after the sphere it was given, so it is destroyed before the sphere at the end
        // of each pass.
        const auto registered = mpr::OverrideStructureServices(sphere);

        const SourceSlice slice = source.GetSlice(1);
        ASSERT_NE(slice.samples, nullptr);
        ASSERT_EQ(slice.columns, 16);
        ASSERT_EQ(slice.rows, 16);
        // One ask was answered with Computing and the next with the field, so the source asks
        // again by itself within a single GetSlice call.
        EXPECT_EQ(sphere.asked, 2);
        for (std::int32_t r = 0; r < 16; ++r) {
            for (std::int32_t col = 0; col < 16; ++col) {
                // The checkpoint at column 0 lies outside the grid, far from the region: columns
                // 1 to 7 keep its value unsampled, though 5 to 7 lie in the grid. From the
                // checkpoint at column 8, near the sphere, every column is sampled.
                const std::int32_t i = col - SphereField::kFirstColumn;
                const bool outsideValue = col < 8 || i > 7;
                // The outside value is far below the threshold, so pixels beyond the grid behave
                // like points deep inside: pixel (0, 0) is kept with sense 1 and becomes neutral
                // with sense 0.
                const double value = outsideValue ? -90000.0 : SphereField::Value(i, r, 1);
                // Both comparisons include equality, so a pixel exactly on the surface is kept
                // whichever sense is set.
                const bool keep = c.sense != 0 ? value <= 0.0 : value >= 0.0;
                const std::uint16_t written = SampleValue(1, col, r);
                const std::uint16_t expected =
                    keep ? (c.bits == 8 ? static_cast<std::uint8_t>(written) : written) : kNeutral;
                const std::uint16_t actual = c.bits == 8
                                                 ? static_cast<const std::uint8_t*>(slice.samples)[r * 16 + col]
                                                 : static_cast<const std::uint16_t*>(slice.samples)[r * 16 + col];
                ASSERT_EQ(actual, expected) << "pixel " << col << ", " << r << " field " << value;
            }
        }
        // Grid point (6, 8, 1) lies on the sphere: the field equals the threshold there.
        const std::uint16_t onSphere = c.bits == 8 ? static_cast<const std::uint8_t*>(slice.samples)[8 * 16 + 11]
                                                   : static_cast<const std::uint16_t*>(slice.samples)[8 * 16 + 11];
        EXPECT_NE(onSphere, kNeutral);
        // The masked copy is kept until released; asked again it is not computed again.
        EXPECT_EQ(source.GetSlice(1).samples, slice.samples);
        EXPECT_EQ(sphere.asked, 2);
        source.ReleaseSlice(1);
    }
}

TEST_F(RegionSource, FieldStillComputingWhenTheJobIsCancelledLeavesTheSlicesUnavailable)
{
    const auto series = ImportStack({.positions = {0, 1, 2}});
    ASSERT_TRUE(series);
    auto inner = std::make_unique<CMultiSliceMIP>(WholeSeries(series));
    CMultiSliceMIP* stack = inner.get();
    // Declared before the source, which is given its address, so that the flag outlives it.
    std::atomic<bool> cancelled{false};
    CROISliceMIP source(std::move(inner), &cancelled);
    CMIPInfo info;
    info.roiStructure = utility::intrusive_ptr<IStructure>(new NamedStructure);
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    ASSERT_NE(stack->GetPlane(1), nullptr);
    SphereField sphere(*stack->GetPlane(1));
    // Far more Computing answers than the test could use up, so only the cancel ends the wait.
    sphere.computingAnswers = 1 << 30; // the geometry never finishes
    sphere.cancel = &cancelled;
    sphere.cancelAtAsk = 3;
    const auto registered = mpr::OverrideStructureServices(sphere);

    EXPECT_EQ(source.GetSlice(1).samples, nullptr);
    EXPECT_EQ(sphere.asked, 3) << "the wait went on after the cancel";
    // The field is not waited for again: every other slice is unavailable at once, and the slices
    // of the stack itself were all given back.
    EXPECT_EQ(source.GetSlice(0).samples, nullptr);
    EXPECT_EQ(sphere.asked, 3);
    source.ReleaseSlice(1);
    source.ReleaseSlice(0);
}

TEST_F(RegionSource, WithoutAFieldSlicesAreUnavailable)
{
    const auto series = ImportStack({.positions = {0, 1, 2}});
    ASSERT_TRUE(series);
    CROISliceMIP source(std::make_unique<CMultiSliceMIP>(WholeSeries(series)));
    CMIPInfo info;
    info.roiStructure = utility::intrusive_ptr<IStructure>(new NamedStructure);
    // Preparation succeeds without a field; its absence shows only when a slice is fetched.
    ASSERT_TRUE(source.Prepare(info, nullptr, StackMessages::Quiet));
    // The stand-in: no structure has a sampled field until the ROI subsystem answers.
    EXPECT_EQ(source.GetSlice(0).samples, nullptr);
    source.ReleaseSlice(0);
}

TEST_F(RegionSource, MultiFrameObjectIsRefusedBecauseItsFramesHaveNoPlanes)
{
    const auto series = ImportStack({.positions = {0, 1, 2, 3}, .multiFrame = true, .frameSpacing = 1.0});
    ASSERT_TRUE(series);
    const auto images = ImagesOf(series);
    ASSERT_EQ(images.size(), 1u);
    for (const StackMessages messages : {StackMessages::Show, StackMessages::Quiet}) {
        // A new recorder for each pass keeps the box of the first pass out of the count of the
        // second.
        qvtest::MessageBoxRecorder boxes;
        CROISliceMIP source(std::make_unique<CMultiFrameMIP>(images[0]));
        CMIPInfo info;
        info.roiStructure = utility::intrusive_ptr<IStructure>(new NamedStructure);
        EXPECT_FALSE(source.Prepare(info, nullptr, messages));
        EXPECT_EQ(boxes.boxes.size(), messages == StackMessages::Show ? 1u : 0u);
    }
}

TEST_F(RegionSource, WrappersForwardToTheSourceTheyOwn)
{
    // The smallest gap, 1 mm, sets the spacing, so the 4 mm range needs five slices for four
    // images and the one at 3 mm stays empty.
    const auto series = ImportStack({.positions = {0, 1, 2, 4}});
    ASSERT_TRUE(series);
    CSourceSourceMIP source(std::make_unique<CMultiSliceMIP>(WholeSeries(series)));
    CMIPInfo info;
    info.mode = 1;
    info.largestStoredValue = 999;
    std::atomic<std::int32_t> progress{0};
    ASSERT_TRUE(source.Prepare(info, &progress, StackMessages::Quiet));
    EXPECT_EQ(progress.load(), 2);
    EXPECT_EQ(source.GetSliceCount(), 5);
    EXPECT_EQ(source.GetImageCount(), 4);
    EXPECT_EQ(source.GetColumns(), 16);
    EXPECT_EQ(source.GetMaxDimension(), 16);
    EXPECT_FALSE(source.IsTilted());
    EXPECT_EQ(source.GetImages(), source.GetSource().GetImages());
    EXPECT_EQ(&source.GetNormalizedSlices(), &source.GetSource().GetNormalizedSlices());
    const SourceSlice slice = source.GetSlice(0);
    // Equal pointers show that the wrapper lends the inner source's own samples and makes no copy.
    EXPECT_EQ(slice.samples, source.GetSource().GetSlice(0).samples);
    source.ReleaseSlice(0);
    const SourceReservedValue reserved = source.GetFirstReservedValue();
    // The combined value is zero only if each of the three parts is zero.
    EXPECT_EQ(reserved.low | reserved.high | source.GetSecondReservedValue().low, 0u);
}

}
