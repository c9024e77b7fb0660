// The modality values a DICOM source gives for its samples: a rescale slope of 0 in the data set
// means no slope, so such an image reads exactly as the same image with slope 1, signed samples
// included (their offset into unsigned form is taken out again).
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string kRescaleBaseFile = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
// Used for both rows and columns, which gives 16,384 samples.
constexpr Uint16 kRescalePhantomSide = 128;

// Signed samples of `bitsStored` bits, spread over their whole range: pixel i holds the value
// (i * 37) modulo 2^bitsStored, taken as signed.
std::vector<std::int16_t> RescalePhantomValues(int bitsStored)
{
    // 4096 for 12 bits and 65536 for 16. The latter needs more than 16 bits, hence the 32-bit
    // type.
    const std::int32_t range = std::int32_t{1} << bitsStored;
    std::vector<std::int16_t> values(std::size_t{kRescalePhantomSide} * kRescalePhantomSide);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With 12 bits, pixel 55 gives 2035 and stays positive, while pixel 56 gives 2072, which
        // is at least 2048 and becomes -2024. As 37 is odd, the steps pass through all 4096 values
        // of 12 bits before repeating, so both ends of that range occur.
        const auto value = static_cast<std::int32_t>((i * 37) % static_cast<std::size_t>(range));
        values[i] = static_cast<std::int16_t>(value >= range / 2 ? value - range : value);
    }
    return values;
}

// CT_small (a signed CT of 128 x 128) carrying the phantom's samples and the given rescale.
utility::intrusive_ptr<ImageData::DICOM> SignedRescalePhantom(qvtest::TemporaryStore& store, int bitsStored,
                                                              const char* slope, const char* intercept, int copy)
{
    DcmFileFormat file;
    if (file.loadFile(kRescaleBaseFile.c_str()).bad())
        return nullptr;
    DcmDataset& data = *file.getDataset();
    // These three attributes describe the pixels of CT_small, not the phantom's. They go so that
    // the source's lowest and highest values can be compared with the phantom's own.
    delete data.remove(DCM_PixelPaddingValue);
    delete data.remove(DCM_SmallestImagePixelValue);
    delete data.remove(DCM_LargestImagePixelValue);
    data.putAndInsertUint16(DCM_Rows, kRescalePhantomSide);
    data.putAndInsertUint16(DCM_Columns, kRescalePhantomSide);
    data.putAndInsertUint16(DCM_BitsAllocated, 16);
    data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bitsStored));
    data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bitsStored - 1));
    data.putAndInsertUint16(DCM_PixelRepresentation, 1);
    // Both are passed as text because the attributes are decimal strings, so a slope of "0"
    // reaches the data set as written.
    data.putAndInsertString(DCM_RescaleSlope, slope);
    data.putAndInsertString(DCM_RescaleIntercept, intercept);
    std::vector<std::int16_t> values = RescalePhantomValues(bitsStored);
    std::vector<Uint16> words(values.size());
    // The cast keeps the two's complement bits: -2024 becomes 63512. With 12 stored bits the four
    // bits above them therefore repeat the sign and are not zero.
    std::transform(values.begin(), values.end(), words.begin(), [](std::int16_t v) { return static_cast<Uint16>(v); });
    // The count is in 16-bit words, not bytes.
    data.putAndInsertUint16Array(DCM_PixelData, words.data(), static_cast<unsigned long>(words.size()));
    std::string reason;
    auto source = qvtest::SaveAsStoredSource(store, file, "1.2.826.0.1.3680043.8.498.11." + std::to_string(copy),
                                             "rescaled-" + std::to_string(copy) + ".dcm", &reason);
    EXPECT_TRUE(source) << reason;
    return source;
}

}

TEST(DicomSourceRescale, ASlopeOfZeroReadsAsSlopeOneForSignedSamples)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        const char* name;
        int bitsStored;
        const char* slope;
        const char* intercept;
        // The same number as the intercept text, for the arithmetic below. The two must be changed
        // together.
        double interceptValue;
    };
    // Slopes 1 and 0 are paired under otherwise equal settings, so a failure of the 0 case alone
    // points at the handling of the slope. The last case adds an intercept that must survive the
    // replaced slope.
    const Case cases[] = {
        {"16 bits, slope 1", 16, "1", "-1024", -1024.0},
        {"16 bits, slope 0", 16, "0", "-1024", -1024.0},
        {"12 bits, slope 1", 12, "1", "0", 0.0},
        {"12 bits, slope 0", 12, "0", "0", 0.0},
        {"12 bits, slope 0, intercept 100", 12, "0", "100", 100.0},
    };
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = SignedRescalePhantom(store, c.bitsStored, c.slope, c.intercept, ++copy);
        ASSERT_TRUE(source);
        // The source must report the replaced slope, not the 0 of the data set, since the sum
        // below multiplies by it.
        EXPECT_EQ(source->GetRescaleSlope(), 1.0);
        const ImageData::FrameData frame = source->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        ASSERT_EQ(frame.bitsPerPixel, 16);
        const auto* samples = static_cast<const std::uint16_t*>(frame.pixels);
        const std::vector<std::int16_t> values = RescalePhantomValues(c.bitsStored);
        // At least this many bytes, as a frame may be larger than its samples. The check guards
        // the reads in the loop.
        ASSERT_GE(frame.byteSize, values.size() * sizeof(std::uint16_t));
        int wrong = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The samples are in unsigned form, so the source's intercept has to include the move
            // back. With 12 bits and intercept 0, a stored -2024 lent as 24 needs an intercept of
            // -2048 to read as -2024 again.
            const double modality = source->GetRescaleIntercept() + source->GetRescaleSlope() * samples[i];
            const double expected = c.interceptValue + values[i];
            // Exact comparison is fine, as these are whole numbers that a double holds exactly.
            // The count rises for each mismatch, but only the first three are printed, so a broken
            // source does not flood the log.
            if (modality != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << i << ": " << modality << " instead of " << expected;
        }
        EXPECT_EQ(wrong, 0);
        // The extremes must be modality values too. The 12-bit phantom runs from -2048 to 2047, so
        // with intercept 100 the source has to report -1948 and 2147.
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        EXPECT_EQ(source->GetMinimumValue(), c.interceptValue + *lowest);
        EXPECT_EQ(source->GetMaximumValue(), c.interceptValue + *highest);
    }
}
