// A normalized list over two stored objects with different rescale slopes: pydicom's MR_small
// and a copy whose Rescale Slope is 2. Every pixel's real value comes back from the normalized
// frames and the common scale.
#include "objectmodel/NormalizedImageList.h"

#include "imagedata/Normalized.h"
#include "objectmodel/CompareImages.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The real value of every pixel of a file's first frame, read with the toolkit.
std::vector<double> RealValues(const std::string& path)
{
    DcmFileFormat file;
    // A file that fails to load gives an empty vector rather than an error here; the caller's
    // check for 64 x 64 values then stops the test.
    if (file.loadFile(path.c_str()).bad())
        return {};
    DcmDataset& data = *file.getDataset();
    // The toolkit clears the value when the element is absent.
    Float64 slope = 1.0;
    Float64 intercept = 0.0;
    if (data.findAndGetFloat64(DCM_RescaleSlope, slope).bad())
        slope = 1.0;
    if (data.findAndGetFloat64(DCM_RescaleIntercept, intercept).bad())
        intercept = 0.0;
    Uint16 representation = 0;
    data.findAndGetUint16(DCM_PixelRepresentation, representation);
    // The pointer refers to memory held by the data set, so the values must be copied out while
    // `file` is alive.
    const Uint16* pixels = nullptr;
    unsigned long count = 0;
    if (data.findAndGetUint16Array(DCM_PixelData, pixels, &count).bad())
        return {};
    std::vector<double> values;
    for (unsigned long i = 0; i < count; ++i) {
        // The array comes as unsigned 16-bit words whatever the representation. For signed data
        // the word 0xFFFF has to be read as -1; taken as 65535 it would put the expected value far
        // off.
        const double stored = representation != 0 ? double(static_cast<Sint16>(pixels[i])) : double(pixels[i]);
        values.push_back(intercept + slope * stored);
    }
    return values;
}

// Each step of making an image can fail and then gives null, so a test must assert on the result
// before using it.
class NormalizedStoredImages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.IsOpen()); }

    // An image over the stored copy of `path` with its frame source.
    ImagePtr StoredImage(const std::string& path, std::int32_t instance)
    {
        const auto object = m_store.Add(path);
        if (!object)
            return nullptr;
        const auto input = qvtest::DescribeStoredObject(*object);
        if (!input)
            return nullptr;
        auto source = qvtest::CreateSource(*object, *input);
        if (!source)
            return nullptr;
        auto image = qvtest::TestImage::Make(object);
        image->SetInstanceNumber(instance);
        image->SetFrameSource(source);
        return image;
    }

    qvtest::SourceBudgets m_budgets;
    qvtest::TemporaryStore m_store;
};

TEST_F(NormalizedStoredImages, RealValuesComeBackFromTheCommonScale)
{
    const std::string original = objectmodeltest::PydicomFile("MR_small.dcm");
    const std::string copy = m_store.File("mr-slope-2.dcm");
    // This overload throws when the copy fails or the target already exists, so the edit below
    // runs on a complete file.
    std::filesystem::copy_file(original, copy);
    // A new instance UID, so that the store files the copy as an object of its own.
    const std::string command = "dcmodify -nb -gin -i \"(0028,1053)=2\" \"" + copy + "\" > /dev/null 2>&1";
    // The test needs dcmodify on the search path; without it the shell returns a nonzero status
    // and the test ends here. The edit leaves the pixel words as they are, so a stored 100 with
    // intercept 0 stands for 100 in the original and 200 in the copy.
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::vector<std::string> paths{original, copy};
    std::vector<ImagePtr> images;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        images.push_back(StoredImage(paths[i], static_cast<std::int32_t>(i + 1)));
        ASSERT_TRUE(images.back()) << paths[i];
    }
    odm::NormalizedImageList normalized(
        utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C(images, odm::SortMode::kPosition)));
    const odm::NormalizedCommonRange& range = normalized.GetCommonRange();
    // The lower bound comes from the original and the upper one from the copy, so the list has
    // taken both slopes into account.
    EXPECT_DOUBLE_EQ(range.minSlope, 1.0);
    EXPECT_DOUBLE_EQ(range.maxSlope, 2.0);

    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const std::vector<double> expected = RealValues(paths[i]);
        ASSERT_EQ(expected.size(), 64u * 64u);
        const ImageData::Normalized* slice = normalized.FindSlice(images[i]);
        ASSERT_NE(slice, nullptr);
        // Both images have to be normalized, including the one whose own slope already equals an
        // end of the range.
        ASSERT_TRUE(slice->IsNormalizing());
        ASSERT_EQ(slice->geometry.bitsAllocated, 16u);
        const ImageData::FrameData frame = normalized.GetFrame(images[i].get(), 0);
        ASSERT_TRUE(frame.IsValid());
        const double scale = normalized.GetSlope(images[i].get());
        const double offset = normalized.GetIntercept(images[i].get());
        const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels);
        int wrong = 0;
        for (std::uint32_t y = 0; y < 64; ++y) {
            for (std::uint32_t x = 0; x < 64; ++x) {
                std::uint16_t value = 0;
                // Rows are found through the stride, which may be larger than the 128 bytes of 64
                // values. Pixel (3, 2) lies at 2 * rowStride + 6. Copying two bytes avoids any
                // demand on the alignment of the frame memory.
                std::memcpy(&value, bytes + y * slice->geometry.rowStride + x * 2, 2);
                const double real = offset + scale * value;
                // Normalized values are whole numbers, so a real value may come back slightly off
                // and a difference up to 1.0 is accepted. The counter rises for each pixel beyond
                // that, but just the first five are reported, which keeps a complete failure from
                // printing 4096 messages.
                if (std::fabs(real - expected[y * 64 + x]) > 1.0 && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << real << " for " << expected[y * 64 + x];
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}
