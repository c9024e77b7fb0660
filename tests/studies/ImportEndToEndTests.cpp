// The attribute readers through the whole import: objects filed into a temporary store and
// loaded with LoadStudyObjects, their images read back from the open study.
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

using importtest::ImagePtr;

// Fixture that takes a file through the store and the loader. Save writes a made data set to disk,
// Load files it and returns its images, and the destructor deletes what Save wrote. CT_small goes
// to Load directly, so it never enters m_files.
class ImportEndToEnd : public importtest::ImportFixture {
protected:
    // Returns an empty list when the file could not be stored, so callers assert the size before
    // indexing. The UIDs come from the stored object, which lets the caller pass no more than a
    // path.
    std::vector<ImagePtr> Load(const std::string& path)
    {
        const auto object = Store(path);
        if (!object)
            return {};
        const std::string studyUid = object->GetStudyInstanceUID();
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, {object->GetSOPInstanceUID()}, nullptr);
        return ImagesOf(studyUid);
    }

    // Saves the data set to a file of its own, removed with the fixture.
    std::string Save(DcmFileFormat& file, const char* name)
    {
        // The process id keeps test programs running at the same time apart. Within one process
        // the name must differ, as a second Save with the same name would overwrite the first
        // file.
        const auto path = std::filesystem::temp_directory_path() /
                          (std::string("import-e2e-") + std::to_string(::getpid()) + "-" + name + ".dcm");
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. The path
        // is recorded even when saving fails; removing a file that does not exist is no error.
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        m_files.push_back(path);
        return path.string();
    }

    ~ImportEndToEnd() override
    {
        for (const auto& path : m_files)
            std::filesystem::remove(path);
    }

private:
    std::vector<std::filesystem::path> m_files;
};

void ExpectPoint(const zolib::Point3& actual, const zolib::Point3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.z, expected.z, 1e-6);
}

TEST_F(ImportEndToEnd, CtSmallKeepsItsPlaneInTheProgramsCoordinatesAfterFinishingTheImport)
{
    const auto images = Load(studytest::kPydicom + "CT_small.dcm");
    ASSERT_EQ(images.size(), 1u);
    const auto& image = *images[0];
    ASSERT_TRUE(image.GetImagePosition().present);
    // The program's x and y run opposite to the patient axes of DICOM, and z is unchanged. That is
    // why the row and column directions of this axial slice are expected as -x and -y.
    ExpectPoint(image.GetImagePosition().value, {158.135803, 179.035797, -75.699997});
    const ImagePlaneGeometry* plane = image.GetPlaneGeometry();
    ASSERT_NE(plane, nullptr);
    ExpectPoint(plane->GetRowDirection(), {-1, 0, 0});
    ExpectPoint(plane->GetColumnDirection(), {0, -1, 0});
    // ImageToPatient takes fractions of the image's width and height. Half a pixel in from the
    // corner is the centre of the first pixel, the point that ImagePositionPatient describes, so
    // the result must equal the position above.
    ExpectPoint(plane->ImageToPatient({0.5 / image.GetColumns(), 0.5 / image.GetRows()}),
                {158.135803, 179.035797, -75.699997});
    EXPECT_EQ(image.GetOrientationLabel(), L"P   L/P");
}

TEST_F(ImportEndToEnd, AnEnhancedCtOfFiveFramesGivesFiveImagesWithTheirOwnPlanes)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2.1");
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.35.41");
    data.putAndInsertString(DCM_StudyInstanceUID, "1.2.826.0.1.3680043.10.543.35.42");
    data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.10.543.35.43");
    data.putAndInsertString(DCM_Modality, "CT");
    data.putAndInsertString(DCM_PatientID, "E2E");
    data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL");
    data.putAndInsertString(DCM_NumberOfFrames, "5");
    data.putAndInsertUint16(DCM_Rows, 4);
    data.putAndInsertUint16(DCM_Columns, 4);
    data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    data.putAndInsertUint16(DCM_BitsAllocated, 16);
    data.putAndInsertUint16(DCM_BitsStored, 16);
    data.putAndInsertUint16(DCM_HighBit, 15);
    data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    // Five frames of 4 x 4 pixels make 80 values; the frame at index 2 starts at value 32.
    std::vector<Uint16> pixels(5 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<Uint16>(i);
    data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    DcmItem* dimension = nullptr;
    // One dimension is declared, which is why one index value per image is expected further down.
    data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 0);
    dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_InStackPositionNumber);
    dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
    // Spacing and orientation are written once in the shared groups, while the position stands in
    // the per-frame groups. An image gets a plane only if the import joins both.
    DcmItem* shared = nullptr;
    data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
    DcmItem* item = nullptr;
    shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, item, 0);
    item->putAndInsertString(DCM_PixelSpacing, "0.5\\0.5");
    shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, 0);
    item->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
    for (int k = 0; k < 5; ++k) {
        DcmItem* frame = nullptr;
        // Item number -2 appends a new item. With 0 the loop would keep writing into the first
        // frame's item.
        data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2);
        frame->findOrCreateSequenceItem(DCM_FrameContentSequence, item, 0);
        item->putAndInsertUint32(DCM_DimensionIndexValues, static_cast<Uint32>(k + 1));
        frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, 0);
        item->putAndInsertString(DCM_ImagePositionPatient, ("10\\-20\\" + std::to_string(2.5 * k)).c_str());
    }
    const auto images = Load(Save(file, "enhanced-ct"));
    ASSERT_EQ(images.size(), 5u);
    std::vector<double> heights;
    for (const auto& image : images) {
        ASSERT_TRUE(image->GetImagePosition().present);
        EXPECT_NEAR(image->GetImagePosition().value.x, -10, 1e-9);
        EXPECT_NEAR(image->GetImagePosition().value.y, 20, 1e-9);
        heights.push_back(image->GetImagePosition().value.z);
        const auto values = image->GetDimensionIndexValues();
        ASSERT_EQ(values.size(), 1u);
        // Ties the height to the frame's own index without relying on the order of the images:
        // index value 3 must come with z = 2.5 * 2 = 5.
        EXPECT_NEAR(image->GetImagePosition().value.z, 2.5 * (values[0] - 1), 1e-9);
        ASSERT_NE(image->GetPlaneGeometry(), nullptr);
    }
    std::sort(heights.begin(), heights.end());
    // Sorting makes the check independent of load order, and a frame read twice would show as a
    // repeated height. Exact comparison works because multiples of 2.5 have exact binary forms.
    EXPECT_EQ(heights, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
}

}
