// The value range of an image list over a real CT image, with DCMTK reading the expected
// extremes from the file.
#include "objectmodel/ImageList_C.h"

#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dicomvaluerange {

struct RealExtremes {
    double minimum = 0.0;
    double maximum = 0.0;
};

// intercept + slope x the smallest and largest stored sample, as DCMTK reads the file.
RealExtremes ReadExtremes(const std::string& path)
{
    DcmFileFormat file;
    EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
    DcmDataset& dataset = *file.getDataset();
    Float64 slope = 1.0;
    Float64 intercept = 0.0;
    EXPECT_TRUE(dataset.findAndGetFloat64(DCM_RescaleSlope, slope).good());
    EXPECT_TRUE(dataset.findAndGetFloat64(DCM_RescaleIntercept, intercept).good());
    Uint16 representation = 0;
    EXPECT_TRUE(dataset.findAndGetUint16(DCM_PixelRepresentation, representation).good());
    const Uint16* words = nullptr;
    unsigned long count = 0;
    EXPECT_TRUE(dataset.findAndGetUint16Array(DCM_PixelData, words, &count).good());
    double low = 0.0;
    double high = 0.0;
    for (unsigned long i = 0; i < count; ++i) {
        const double value = representation == 1 ? static_cast<double>(static_cast<Sint16>(words[i])) : words[i];
        low = i == 0 ? value : std::min(low, value);
        high = i == 0 ? value : std::max(high, value);
    }
    return {intercept + slope * low, intercept + slope * high};
}

TEST(DICOMImageListValueRange, AListOfOneImageGivesTheImagesOwnRange)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string path = objectmodeltest::PydicomFile("CT_small.dcm");
    std::string reason;
    const auto source = qvtest::MakeStoredSource(store, path, &reason);
    ASSERT_TRUE(source) << reason;
    auto image = listtest::MakeImage();
    image->SetFrameSource(source);

    const RealExtremes expected = ReadExtremes(path);
    // The file's rescale is -1024 + 1 x stored: the expected range is not the stored one.
    ASSERT_LT(expected.minimum, 0.0);
    const utility::intrusive_ptr<odm::ImageList_C> list(
        new odm::ImageList_C(odm::ImageList_C::ImageVector{nullptr, image, nullptr}));
    EXPECT_DOUBLE_EQ(list->GetMaximumValue(), expected.maximum);
    EXPECT_DOUBLE_EQ(list->GetMinimumValue(), expected.minimum);

    // Beside an image without pixel data the fixed range wins.
    const utility::intrusive_ptr<odm::ImageList_C> mixed(
        new odm::ImageList_C(odm::ImageList_C::ImageVector{image, listtest::MakeImage()}));
    EXPECT_DOUBLE_EQ(mixed->GetMaximumValue(), 65536.0);
    EXPECT_DOUBLE_EQ(mixed->GetMinimumValue(), -65536.0);
}

}
