// The stored sample form a DICOM frame source keeps of pydicom's files, as their data sets give
// it: what a value-of-interest table of the image is built with, without reading the data set
// again; and the stored sample count of grey, colour and palette images (a PALETTE COLOR file
// written with the DCMTK API at test time), which the delivered form of a palette image hides.
#include "imagedata/DICOM.h"

#include "DicomSourceFixture.h"
#include "PaletteColourFile.h"
#include "PixelDataFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace datasetsampleformtest {
namespace {

TEST(DicomDatasetSampleForm, TheSourceKeepsTheBitsAndThePixelRepresentationOfTheDataSet)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        std::string file;
        std::int32_t bitsAllocated;
        std::int32_t bitsStored;
        std::int32_t highBit;
        std::int32_t pixelRepresentation;
    };
    const Case cases[] = {
        {"CT_small.dcm", 16, 16, 15, 1},
        {"JPEG-lossy.dcm", 16, 12, 11, 0},
        {"693_J2KI.dcm", 16, 14, 13, 1},
        {"SC_rgb_dcmtk_+eb+cr.dcm", 8, 8, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string reason;
        const auto source = qvtest::MakeStoredSource(store, qvtest::PydicomFile(c.file), &reason);
        ASSERT_TRUE(source) << reason;
        EXPECT_EQ(source->GetDatasetBitsAllocated(), c.bitsAllocated);
        EXPECT_EQ(source->GetDatasetBitsStored(), c.bitsStored);
        EXPECT_EQ(source->GetDatasetHighBit(), c.highBit);
        EXPECT_EQ(source->GetDatasetPixelRepresentation(), c.pixelRepresentation);
        source->DropRawFrames(-1);
    }
}

TEST(DicomDatasetSampleForm, ThePaletteImageKeepsItsOneStoredSampleBehindItsColourOutput)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string palette = store.File("palette.dcm");
    ASSERT_TRUE(qvtest::WritePaletteColourFile(palette));
    struct Case {
        const char* what;
        std::string path;
        std::int32_t storedSamples;
        std::int32_t deliveredSamples;
        bool paletteImage;
    };
    const Case cases[] = {
        {"CT_small, MONOCHROME2", qvtest::PydicomFile("CT_small.dcm"), 1, 1, false},
        {"SC_rgb_small_odd, RGB", qvtest::PydicomFile("SC_rgb_small_odd.dcm"), 3, 3, false},
        {"PALETTE COLOR", palette, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        const auto source = qvtest::MakeStoredSource(store, c.path, &reason);
        ASSERT_TRUE(source) << reason;
        EXPECT_EQ(source->GetDatasetSamplesPerPixel(), c.storedSamples);
        EXPECT_EQ(source->geometry.samplesPerPixel, c.deliveredSamples);
        EXPECT_EQ(source->IsPaletteImage(), c.paletteImage);
    }
}
}
}
