// The five slices of pydicom's CT5N (16 x 16, 2.5 mm apart, listed from high to low position)
// imported through the study model into a temporary store: the point search over them, and
// consecutive slabs of 7.5 mm whose combined frames are checked pixel by pixel against the
// maximum and the mean of the stored values DCMTK reads.
#include "imagedata/FrameData.h"
#include "imagedata/Source.h"
#include "objectmodel/ImageList_C.h"
#include "settings/CachedGetters.h"
#include "tests/workspace/SegmentImportFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::int32_t> StoredValues(const std::string& path)
{
    DcmFileFormat file;
    EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
    const Uint16* values = nullptr;
    unsigned long count = 0;
    EXPECT_TRUE(file.getDataset()->findAndGetUint16Array(DCM_PixelData, values, &count).good());
    std::vector<std::int32_t> result;
    // Pixel representation 1: the words are two's-complement values.
    for (unsigned long i = 0; i < count; ++i)
        result.push_back(static_cast<Sint16>(values[i]));
    return result;
}

class CT5NSegment : public workspacetest::SegmentImportFixture {};

TEST_F(CT5NSegment, SlabCellsCombineTheStoredValuesOfTheirSlices)
{
    const workspacetest::SeriesPtr series = ImportCT5N();
    ASSERT_TRUE(series);
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 5u);
    ASSERT_GT(images.front()->GetImagePosition().value.z, images.back()->GetImagePosition().value.z);

    std::vector<std::vector<std::int32_t>> stored;
    for (const std::string& name : workspacetest::kCT5NFiles)
        stored.push_back(StoredValues(workspacetest::kCT5NFolder + name));

    // The pipeline keeps signed samples shifted into the unsigned range: learn the shift from one
    // slice's own frame and check that it is one constant.
    std::int32_t shift = 0;
    {
        const auto own = images[0]->GetFrameSource();
        ASSERT_TRUE(own);
        const ImageData::FrameData frame = own->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        const auto* samples = static_cast<const std::uint8_t*>(frame.pixels);
        for (std::uint32_t y = 0; y < 16; ++y)
            for (std::uint32_t x = 0; x < 16; ++x) {
                const auto value = reinterpret_cast<const std::uint16_t*>(samples + y * own->geometry.rowStride)[x];
                const std::int32_t difference = value - stored[0][y * 16 + x];
                if (x == 0 && y == 0)
                    shift = difference;
                ASSERT_EQ(difference, shift);
            }
    }

    Settings::SetSlabsSlabOnEachSlice(false);
    struct Case {
        std::int32_t mode;
        const char* name;
    };
    for (const Case c : {Case{1, "maximum"}, Case{3, "average"}}) {
        SCOPED_TRACE(c.name);
        workspacetest::TestSegment segment;
        segment.Show(std::make_unique<CImageSet>(images), series);
        segment.SetMode(SegmentDisplayMode::All);
        segment.SetSlabState(c.mode, 7.5);
        // Reversed build: the slabs start at the highest slice, z = 8.7625, and run down 7.5 mm:
        // the first holds the slices at 8.76, 6.26 and 3.76, the second (from 1.26, exactly
        // 7.5 mm below) those at 1.26 and -1.24.
        EXPECT_EQ(segment.RebuildPositionTable(3, false), PackedPosition(0, 1));
        ASSERT_EQ(segment.GetTableRows(), 2);
        const std::vector<std::vector<std::size_t>> members = {{0, 1, 2}, {3, 4}};
        // The cell shows the member nearest the slab's centre (the earlier one on a tie).
        // Slices 6.26 and 3.76 lie at the same distance from the first slab's centre.
        EXPECT_TRUE(segment.GetImageIndexAt({0, 0}) == 1 || segment.GetImageIndexAt({0, 0}) == 2);
        EXPECT_EQ(segment.GetImageIndexAt({0, 1}), 4);
        for (std::int32_t row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            PositionCell cell = segment.GetPositionTable().At(0, row);
            const auto source = segment.GetCellSource(cell);
            ASSERT_TRUE(source);
            const ImageData::FrameData frame = source->GetFrame(0);
            ASSERT_TRUE(frame.IsValid());
            ASSERT_EQ(frame.bitsPerPixel, 16);
            const auto& shape = source->geometry;
            ASSERT_EQ(shape.width, 16u);
            ASSERT_EQ(shape.height, 16u);
            for (std::uint32_t y = 0; y < 16; ++y) {
                const auto* samples = reinterpret_cast<const std::uint16_t*>(
                    static_cast<const std::uint8_t*>(frame.pixels) + std::size_t(y) * shape.rowStride);
                for (std::uint32_t x = 0; x < 16; ++x) {
                    const std::size_t pixel = y * 16 + x;
                    std::int32_t maximum = INT32_MIN;
                    double sum = 0.0;
                    for (const std::size_t member : members[static_cast<std::size_t>(row)]) {
                        maximum = std::max(maximum, stored[member][pixel]);
                        sum += stored[member][pixel];
                    }
                    const double mean = sum / static_cast<double>(members[static_cast<std::size_t>(row)].size());
                    // The combination rounds half up.
                    const auto expected = c.mode == 1 ? maximum : static_cast<std::int32_t>(std::floor(mean + 0.5));
                    ASSERT_EQ(samples[x], expected + shift) << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(CT5NSegment, ThePointSearchFindsTheNearestSliceWithinItsLimit)
{
    const workspacetest::SeriesPtr series = ImportCT5N();
    ASSERT_TRUE(series);
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.RebuildPositionTable(-1, false);
    struct Case {
        const char* name;
        double z;
        PackedPosition expected;
    };
    // Slices in set order at z = 8.7625, 6.2625, 3.7625, 1.2625, -1.2375.
    const Case cases[] = {
        {"1 mm above slice 3", 4.7625, {0, 2}},
        {"6 mm below the last slice", -7.2375, PackedPosition::None()},
        {"half way between slices 2 and 3 keeps the earlier", 5.0125, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global_C::PointSelection selection;
        selection.series = utility::intrusive_ptr<odm::Series>(series.get());
        selection.flags = Global_C::PointSelection::kPoint3Valid;
        selection.point3 = {10.0, -20.0, c.z};
        EXPECT_EQ(segment.FindPosition(selection), c.expected);
    }

    // With consecutive slabs of 7.5 mm the point 1 mm above slice 3 lies in the first slab.
    Settings::SetSlabsSlabOnEachSlice(false);
    segment.SetSlabState(1, 7.5);
    segment.RebuildPositionTable(-1, false);
    Global_C::PointSelection selection;
    selection.series = utility::intrusive_ptr<odm::Series>(series.get());
    selection.flags = Global_C::PointSelection::kPoint3Valid;
    selection.point3 = {10.0, -20.0, 4.7625};
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition(0, 0));
}

}
