// Attributes taken at import: the series information of pydicom's files and the image table's
// rules on data sets made with the toolkit.
#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/DateTimeRecord.h"
#include "tests/studies/ImportFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using importtest::ImportDataset;
using importtest::LoadFile;

// Runs data sets through ImportDataset and checks what the import makes of their attributes:
// series fields on the provisional series, image fields on the first image, and rescale values on
// the pixel description. The first test reads a real file. The others start from BaseDataset and
// add the few attributes their rule depends on, so a changed result can be traced to those. Some
// blocks alter the same data set after an import and import it again, to show the value with and
// without an attribute.
TEST(ImportAttributes, SeriesInformationOfCtSmall)
{
    // The data set belongs to the file object, so the file stays in a local variable while the
    // data set is in use.
    DcmFileFormat file = LoadFile(importtest::kPydicomFiles + "CT_small.dcm");
    auto imported = ImportDataset(*file.getDataset());
    const auto& series = *imported.provisional;
    EXPECT_EQ(series.GetModality(), "CT");
    EXPECT_EQ(series.GetPatientName(), L"CompressedSamples^CT1");
    EXPECT_EQ(series.GetStudyInstanceUID(), "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322");
    EXPECT_EQ(series.GetSeriesUID(), "1.3.6.1.4.1.5962.1.3.1.1.20040119072730.12322");
    // The series keeps its study date as a record; it is converted to a day first, the form that
    // ParseDA returns.
    EXPECT_EQ(odm::DayFromDateRecord(series.GetStudyDate()), DicomDateTime::ParseDA("20040119"));
    EXPECT_EQ(series.GetSeriesNumber(), 1);
    EXPECT_FALSE(series.GetFrameOfReferenceUID().empty());
    auto& image = *imported.images[0];
    EXPECT_EQ(image.GetSuvConverter().GetRescaleTypeUnit().code, "HU");
    EXPECT_DOUBLE_EQ(imported.pixels.rescaleIntercept, -1024);
    EXPECT_DOUBLE_EQ(image.GetHorizontalSpacing(), 0.661468);
    EXPECT_EQ(image.GetInstanceNumber(), 1);
    EXPECT_EQ(image.GetInstanceKey(), (odm::ImageInstanceKey{"1.3.6.1.4.1.5962.1.1.1.1.1.20040119072730.12322", -1, 1}));
}

// A data set that the cases below change.
DcmDataset BaseDataset()
{
    // Holds identifiers, modality, size and High Bit and nothing else. Spacing, rescale values,
    // dates and bit depths are absent, so the cases also show what the import does without them.
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2");
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.35.21");
    data.putAndInsertString(DCM_StudyInstanceUID, "1.2.826.0.1.3680043.10.543.35.22");
    data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.10.543.35.23");
    data.putAndInsertString(DCM_Modality, "CT");
    data.putAndInsertUint16(DCM_Rows, 576);
    data.putAndInsertUint16(DCM_Columns, 720);
    // High Bit 11 means that bits 0 to 11 are used, so the largest stored value is 2^12 - 1 =
    // 4095, which the first rule below checks.
    data.putAndInsertUint16(DCM_HighBit, 11);
    return data;
}

TEST(ImportAttributes, ImageTableRules)
{
    {
        SCOPED_TRACE("rescale slope 0 is 1; a CT without Rescale Type is HU");
        DcmDataset data = BaseDataset();
        // A slope of 0 would map every stored value to the same result, so 1 is expected in its
        // place. The intercept "x" is not a number and reads as 0.
        data.putAndInsertString(DCM_RescaleSlope, "0");
        data.putAndInsertString(DCM_RescaleIntercept, "x");
        auto imported = ImportDataset(data);
        EXPECT_DOUBLE_EQ(imported.pixels.rescaleSlope, 1);
        EXPECT_DOUBLE_EQ(imported.pixels.rescaleIntercept, 0);
        EXPECT_EQ(imported.images[0]->GetSuvConverter().GetRescaleTypeUnit().code, "HU");
        EXPECT_EQ(imported.images[0]->GetMaxStoredValue(false), 4095);
    }
    {
        SCOPED_TRACE("Exposure in uAs wins over Exposure");
        DcmDataset data = BaseDataset();
        data.putAndInsertString(DCM_Exposure, "5");
        // 2000 uAs is 2 mAs. The plain Exposure of 5 is set as well, so a result of 2 can only
        // come from this attribute.
        data.putAndInsertString(DCM_ExposureInuAs, "2000");
        data.putAndInsertString(DCM_ExposureTime, "7");
        data.putAndInsertString(DCM_EntranceDose, "3");
        data.putAndInsertString(DCM_ImageAndFluoroscopyAreaDoseProduct, "0.25");
        auto imported = ImportDataset(data);
        EXPECT_DOUBLE_EQ(imported.images[0]->GetExposure().value, 2);
        EXPECT_DOUBLE_EQ(imported.images[0]->GetExposureTime().value, 7);
        // Both dose values come out multiplied by 100, the step from dGy to mGy: 3 becomes 300 and
        // 0.25 becomes 25.
        EXPECT_DOUBLE_EQ(imported.images[0]->GetEntranceDose().value, 300);
        EXPECT_DOUBLE_EQ(imported.images[0]->GetAreaDoseProduct().value, 25);
        // The data set has neither attribute, yet the two differ: missing comments are reported as
        // not present, a missing body part as present.
        EXPECT_FALSE(imported.images[0]->GetImageComments().present);
        EXPECT_TRUE(imported.images[0]->GetBodyPartExamined().present);
    }
    {
        SCOPED_TRACE("a video's aspect ratio gives its display shape, negated");
        DcmDataset data = BaseDataset();
        data.putAndInsertString(DCM_PixelAspectRatio, "4\\3");
        auto imported = ImportDataset(data, 4);
        // With 576 rows, 576 * 4 / 3 = 768, and 720 is the number of columns. The values describe
        // a shape and are negative, so code that reads spacing must not take them for millimetres.
        EXPECT_DOUBLE_EQ(imported.images[0]->GetHorizontalSpacing(), -768);
        EXPECT_DOUBLE_EQ(imported.images[0]->GetVerticalSpacing(), -720);
    }
    {
        SCOPED_TRACE("imager spacing over the magnification");
        DcmDataset data = BaseDataset();
        // DICOM gives the spacing between rows first, so 0.2 is vertical and 0.4 horizontal.
        // Divided by the magnification of 2 they become 0.1 and 0.2.
        data.putAndInsertString(DCM_ImagerPixelSpacing, "0.2\\0.4");
        data.putAndInsertString(DCM_EstimatedRadiographicMagnificationFactor, "2");
        auto imported = ImportDataset(data);
        EXPECT_DOUBLE_EQ(imported.images[0]->GetHorizontalSpacing(), 0.2);
        EXPECT_DOUBLE_EQ(imported.images[0]->GetVerticalSpacing(), 0.1);
    }
    {
        SCOPED_TRACE("relationship sign");
        DcmDataset data = BaseDataset();
        auto imported = ImportDataset(data);
        // Without the attribute this data set gives -1, so the explicit 1 set next shows that the
        // attribute is really read.
        EXPECT_EQ(imported.images[0]->GetPixelIntensitySign(), -1);
        data.putAndInsertSint16(DCM_PixelIntensityRelationshipSign, 1);
        imported = ImportDataset(data);
        EXPECT_EQ(imported.images[0]->GetPixelIntensitySign(), 1);
    }
    {
        SCOPED_TRACE("dates fall back to those of the secondary capture");
        DcmDataset data = BaseDataset();
        data.putAndInsertString(DCM_DateOfSecondaryCapture, "20240301");
        data.putAndInsertString(DCM_TimeOfSecondaryCapture, "101500");
        // A year alone is not a complete date. The content date becomes -1 and does not fall back
        // to the secondary capture, while the acquisition date and time, which are missing
        // altogether, do.
        data.putAndInsertString(DCM_ContentDate, "2024");
        auto imported = ImportDataset(data);
        EXPECT_EQ(imported.images[0]->GetAcquisitionDate(), DicomDateTime::ParseDA("20240301"));
        EXPECT_EQ(imported.images[0]->GetAcquisitionTime(), DicomDateTime::ParseTM("101500"));
        EXPECT_EQ(imported.images[0]->GetContentDate(), -1);
    }
    {
        SCOPED_TRACE("laterality: the frame's replaces the image's");
        DcmDataset data = BaseDataset();
        // The two attributes disagree on purpose, so the result L can only come from Image
        // Laterality.
        data.putAndInsertString(DCM_Laterality, "R");
        data.putAndInsertString(DCM_ImageLaterality, "L");
        auto imported = ImportDataset(data);
        EXPECT_EQ(imported.images[0]->GetLaterality(), L"L");
    }
    {
        SCOPED_TRACE("the mammography view: the coded view with its modifiers, else View Position");
        DcmDataset data = BaseDataset();
        data.putAndInsertString(DCM_ViewPosition, "CC");
        auto imported = ImportDataset(data);
        // No view code exists yet, so the kind comes from View Position "CC".
        EXPECT_EQ(imported.images[0]->GetMammographyView().kind, 5);
        DcmItem* view = nullptr;
        // Item 0 is created when the sequence is missing. A failed call would leave the pointer
        // null, so the test stops here instead of writing through it.
        ASSERT_TRUE(data.findOrCreateSequenceItem(DCM_ViewCodeSequence, view, 0).good());
        view->putAndInsertString(DCM_CodingSchemeDesignator, "SRT");
        view->putAndInsertString(DCM_CodeValue, "R-10226");
        DcmItem* modifier = nullptr;
        // The modifier sequence is nested in the view item, not placed beside it in the data set.
        ASSERT_TRUE(view->findOrCreateSequenceItem(DCM_ViewModifierCodeSequence, modifier, 0).good());
        modifier->putAndInsertString(DCM_CodingSchemeDesignator, "SRT");
        modifier->putAndInsertString(DCM_CodeValue, "R-102D1");
        imported = ImportDataset(data);
        // View Position still says "CC", so the change from 5 to 2 shows that the coded view takes
        // precedence.
        EXPECT_EQ(imported.images[0]->GetMammographyView().kind, 2);
        EXPECT_EQ(imported.images[0]->GetMammographyView().modifiers, std::vector<std::int32_t>{10});
    }
}

TEST(ImportAttributes, WindowPresetsAndSourceImages)
{
    DcmDataset data = BaseDataset();
    data.putAndInsertString(DCM_WindowCenter, "40\\400");
    // Two centres and two names but a single width: only the first preset is complete, with centre
    // 40 and width 400. BONE has no width and must not appear as a preset.
    data.putAndInsertString(DCM_WindowWidth, "400");
    data.putAndInsertString(DCM_WindowCenterWidthExplanation, "SOFT\\BONE");
    DcmItem* source = nullptr;
    // Item number -2 tells DCMTK to append a new item, so the second call below adds another
    // source instead of returning the first.
    data.findOrCreateSequenceItem(DCM_SourceImageSequence, source, -2);
    source->putAndInsertString(DCM_ReferencedSOPClassUID, "1.2.840.10008.5.1.4.1.1.1.2.1");
    source->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.3.4");
    source->putAndInsertString(DCM_SpatialLocationsPreserved, "REORIENTED_ONLY");
    data.findOrCreateSequenceItem(DCM_SourceImageSequence, source, -2);
    source->putAndInsertString(DCM_ReferencedSOPClassUID, "1.2.840.10008.5.1.4.1.1.2");
    source->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.3.5");
    auto imported = ImportDataset(data);
    auto& image = *imported.images[0];
    ImageData::WindowLevelPreset preset;
    ASSERT_TRUE(image.FindWindowLevelPresetByName(L"SOFT", preset));
    EXPECT_DOUBLE_EQ(preset.width, 400);
    EXPECT_DOUBLE_EQ(preset.centre, 40);
    EXPECT_FALSE(image.FindWindowLevelPresetByName(L"BONE", preset));
    // The first source is kept, with REORIENTED_ONLY given as 3. The second has another SOP class
    // and no Spatial Locations Preserved, and is left out; the test does not separate which of the
    // two decides.
    EXPECT_EQ(image.GetSourceImages(), (std::vector<odm::SourceImage>{{"1.2.3.4", 3}}));
}

TEST(ImportAttributes, VoiLutItemsArePresetsNamedByTheirExplanationOrIndex)
{
    DcmDataset data = BaseDataset();
    data.putAndInsertUint16(DCM_BitsAllocated, 16);
    data.putAndInsertUint16(DCM_BitsStored, 12);
    for (int index = 0; index < 3; ++index) {
        DcmItem* item = nullptr;
        data.findOrCreateSequenceItem(DCM_VOILUTSequence, item, -2);
        // A LUT descriptor holds the number of entries, the first stored value mapped and the bits
        // per entry: here 4 entries from value 0 with 8 bits, which fits the four table values up
        // to 255.
        const Uint16 descriptor[3] = {4, 0, 8};
        const Uint16 table[4] = {0, 80, 160, 255};
        // The second item has no explanation; the third no descriptor, so no table.
        if (index != 2)
            item->putAndInsertUint16Array(DCM_LUTDescriptor, descriptor, 3);
        item->putAndInsertUint16Array(DCM_LUTData, table, 4);
        if (index == 0)
            item->putAndInsertString(DCM_LUTExplanation, "CURVE");
    }
    auto imported = ImportDataset(data);
    auto& image = *imported.images[0];
    ImageData::WindowLevelPreset preset;
    // The lines below read the preset, so the test stops here if it was not found.
    ASSERT_TRUE(image.FindWindowLevelPresetByName(L"CURVE", preset));
    EXPECT_EQ(preset.shape, ImageData::WindowLevelPreset::kShapeData);
    ASSERT_NE(preset.voiLutData, nullptr);
    // The name is a backslash and the item's position counted from 0, so the second item is \1.
    // The third would be \2, but without a descriptor it gives no preset.
    EXPECT_TRUE(image.FindWindowLevelPresetByName(L"\\1", preset));
    EXPECT_FALSE(image.FindWindowLevelPresetByName(L"\\2", preset));
}

}
