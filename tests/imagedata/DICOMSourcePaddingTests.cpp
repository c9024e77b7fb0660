// The pixel padding a DICOM source reports is in the form of the samples it gives: a signed
// padding value is moved into unsigned form like the samples, so that the window/level stages'
// air suppression finds the padded pixels and only those.
#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace {

const std::string kCtSmall = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";

// CT_small (signed 16-bit samples) with the padding value replaced, or removed for none, and
// its samples declared as `bitsStored` bits (high bit one below), signed or not.
utility::intrusive_ptr<ImageData::DICOM> CtSmallWithPadding(qvtest::TemporaryStore& store,
                                                            std::optional<std::int16_t> padding, int copy,
                                                            int bitsStored = 16, bool isSigned = true)
{
    DcmFileFormat file;
    if (file.loadFile(kCtSmall.c_str()).bad())
        return nullptr;
    DcmDataset& data = *file.getDataset();
    // DcmDataset::remove hands the element over to the caller, so it is deleted here, and deleting
    // null does nothing if the tag is absent. Removing first makes the none case hold no padding
    // whatever CT_small contains.
    delete data.remove(DCM_PixelPaddingValue);
    if (padding) {
        // Pixel Padding Value takes the representation of the samples, signed or unsigned, so the
        // insert call has to follow isSigned.
        if (isSigned)
            data.putAndInsertSint16(DCM_PixelPaddingValue, *padding);
        else
            data.putAndInsertUint16(DCM_PixelPaddingValue, static_cast<Uint16>(*padding));
    }
    // These three change the description alone. The pixel bytes stay those of CT_small, so a
    // 12-bit variant is good for checking the reported padding but not for comparing samples.
    data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bitsStored));
    data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bitsStored - 1));
    data.putAndInsertUint16(DCM_PixelRepresentation, isSigned ? 1 : 0);
    std::string reason;
    // The copy number goes into both the instance UID and the file name, so calls that share a
    // store need different numbers.
    auto source = qvtest::SaveAsStoredSource(store, file, "1.2.826.0.1.3680043.8.498.9." + std::to_string(copy),
                                             "padded-" + std::to_string(copy) + ".dcm", &reason);
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded here,
    // and callers must still check for null before going on.
    EXPECT_TRUE(source) << reason;
    return source;
}

}

TEST(DicomSourcePadding, ASignedPaddingIsMovedIntoTheSamplesUnsignedForm)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        const char* name;
        std::optional<std::int16_t> padding;
        int bitsStored;
        bool isSigned;
        // The expected geometry.paddingValue, with -1 when the data set has no padding.
        std::int32_t reported;
    };
    // Signed values move up by half the stored range, 2^(bitsStored - 1): -2000 becomes 30768 for
    // 16 bits and -1000 becomes 1048 for 12. The moved values here are never negative, so they
    // cannot be confused with the -1 for none. The case of padding 0 shows that a zero in the data
    // set counts as a padding value.
    const Case cases[] = {
        {"negative padding", std::int16_t{-2000}, 16, true, -2000 + 32768},
        {"padding 0", std::int16_t{0}, 16, true, 32768},
        {"positive padding", std::int16_t{100}, 16, true, 100 + 32768},
        {"no padding", std::nullopt, 16, true, -1},
        {"negative padding of 12 stored bits", std::int16_t{-1000}, 12, true, -1000 + 2048},
        {"unsigned padding stays", std::int16_t{100}, 16, false, 100},
        {"unsigned padding of 12 stored bits stays", std::int16_t{100}, 12, false, 100},
    };
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = CtSmallWithPadding(store, c.padding, ++copy, c.bitsStored, c.isSigned);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->geometry.paddingValue, c.reported);
    }
}

TEST(DicomSourcePadding, AirSuppressionLeavesTheImageOfASignedCtVisible)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const auto source = CtSmallWithPadding(store, std::int16_t{-2000}, 1);
    ASSERT_TRUE(source);

    ImageData::DataProperties record;
    record.geometry.width = source->geometry.width;
    record.geometry.height = source->geometry.height;
    record.EnableStage(ImageData::kStagePreZoomWindowLevel);
    record.EnableStage(ImageData::kStagePostZoomWindowLevel);
    // The source reports the padding -2000 as 30768. Were it passed on as -2000, it would not be
    // in the form of the samples the stages compare it with.
    record.airSuppression = true;
    ImageData::WindowLevelPreset window;
    // Centre 40 and width 400 span modality values from about -160 to 240, so soft tissue spreads
    // over the grey scale.
    window.centre = 40;
    window.width = 400;
    window.shape = ImageData::WindowLevelPreset::kShapeLinear;
    window.kind = ImageData::WindowLevelPreset::kKindUser;
    record.SetWindowLevelPreset(window, ImageData::MarkDirty::Yes);
    const utility::intrusive_ptr<ImageData::Graph> graph(new ImageData::Graph(record, source));
    const ImageData::FrameData frame = graph->GetOutputFrame();
    ASSERT_TRUE(frame.IsValid());
    // The loop below reads the pixels as single bytes, which holds only for 8-bit output.
    ASSERT_EQ(graph->GetOutputBitsAllocated(), 8u);
    std::set<std::uint8_t> levels;
    for (std::uint32_t y = 0; y < graph->GetOutputHeight(); ++y) {
        // Rows are found by the stride, which may be larger than the width. Only the width's bytes
        // enter the set, so bytes at a row's end cannot add a level.
        const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::size_t(y) * graph->GetOutputRowStride();
        levels.insert(row, row + graph->GetOutputWidth());
    }
    // CT_small holds no padded pixel: the 400-wide window shows many grey levels, not black.
    EXPECT_GT(levels.size(), 50u);
}
