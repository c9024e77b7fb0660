// Whether an image's pixels are grey values or colour samples as stored, on real files read from a
// temporary local store: pydicom's grey, RGB and YBR files, a PALETTE COLOR image written with the
// DCMTK API at test time (whose source delivers colour, but whose stored samples are indices),
// and sources of two and four samples.
#include "objectmodel/Image.h"

#include "imagedata/DICOM.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/PaletteColourFile.h"
#include "tests/objectmodel/ImageAttributesTestImages.h"
#include "tests/objectmodel/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DICOMImageGreyOrRgbPixels, GreyAndThreeSampleColourAnswerTrueAPaletteImageFalse)
{
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string palette = store.File("palette.dcm");
    ASSERT_TRUE(qvtest::WritePaletteColourFile(palette));
    struct Case {
        const char* what;
        std::string path;
        bool greyOrRgb;
    };
    const Case cases[] = {
        {"CT_small, MONOCHROME2", objectmodeltest::PydicomFile("CT_small.dcm"), true},
        {"SC_rgb_small_odd, RGB", objectmodeltest::PydicomFile("SC_rgb_small_odd.dcm"), true},
        {"SC_ybr_full_422_uncompressed, YBR_FULL_422", objectmodeltest::PydicomFile("SC_ybr_full_422_uncompressed.dcm"),
         true},
        {"PALETTE COLOR, one index per pixel", palette, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        const auto source = qvtest::MakeStoredSource(store, c.path, &reason);
        ASSERT_TRUE(source) << reason;
        const auto image = imageattributestest::MakeImage();
        image->SetFrameSource(source);
        EXPECT_EQ(image->HasGreyOrRgbPixels(), c.greyOrRgb);
    }
}

TEST(DICOMImageGreyOrRgbPixels, OtherSampleCountsAndNoPixelDataAnswerFalse)
{
    EXPECT_FALSE(imageattributestest::MakeImage()->HasGreyOrRgbPixels()) << "without a frame source";
    for (const int samples : {2, 4}) {
        SCOPED_TRACE(samples);
        const auto image = imageattributestest::MakeImage();
        const auto source =
            imageattributestest::MakeSource({.bitsAllocated = 8, .bitsStored = 8, .samplesPerPixel = samples});
        ASSERT_TRUE(source);
        image->SetFrameSource(source);
        EXPECT_FALSE(image->HasGreyOrRgbPixels());
    }
}

}
