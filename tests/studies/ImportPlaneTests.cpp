// Image planes at import: the position and directions of pydicom's CT_small in the program's
// patient coordinates, the frames of an enhanced CT made with the toolkit, the label rules and
// the split decision.
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/CDICOMServices.h"
#include "tests/studies/ImportFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using importtest::ImportDataset;
using importtest::LoadFile;

// Compares each axis on its own with an absolute tolerance, so one call can report up to three
// failures and the test still goes on. The failures are reported at these lines and not at the
// caller, which is why the loops below set a SCOPED_TRACE.
void ExpectPoint(const zolib::Point3& actual, const zolib::Point3& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ImportPlane, CtSmallIsInTheProgramsPatientCoordinates)
{
    DcmFileFormat file = LoadFile(importtest::kPydicomFiles + "CT_small.dcm");
    auto imported = ImportDataset(*file.getDataset());
    // An ASSERT and not an EXPECT, because the next line indexes the vector and dereferences its
    // element.
    ASSERT_EQ(imported.images.size(), 1u);
    const auto& image = *imported.images[0];
    // The file holds -158.135803\-179.035797\-75.699997.
    ASSERT_TRUE(image.GetImagePosition().present);
    // DICOM counts x towards the patient's left and y towards the back; the program counts both
    // the other way and keeps z. So x and y change sign, -158.135803 to 158.135803, while z stays
    // -75.699997.
    ExpectPoint(image.GetImagePosition().value, {158.135803, 179.035797, -75.699997}, 1e-6);
    const ImagePlaneGeometry* plane = image.GetPlaneGeometry();
    ASSERT_NE(plane, nullptr);
    // The same sign change applies to directions: a DICOM row of (1, 0, 0) becomes (-1, 0, 0) and
    // a column of (0, 1, 0) becomes (0, -1, 0). ImageToPatient takes fractions of the image's
    // width and height, so the centre of pixel i lies at (i + 0.5) / size, not at i / size.
    ExpectPoint(plane->GetRowDirection(), {-1, 0, 0}, 1e-9);
    ExpectPoint(plane->GetColumnDirection(), {0, -1, 0}, 1e-9);
    // The centre of the first pixel.
    ExpectPoint(plane->ImageToPatient({0.5 / image.GetColumns(), 0.5 / image.GetRows()}),
                {158.135803, 179.035797, -75.699997}, 1e-6);
    // The label's letters come from the DICOM values and name the same directions.
    EXPECT_EQ(image.GetOrientationLabel(), L"P   L/P");
    EXPECT_EQ(image.GetOrientationLabelKind(), 1);
    // These codes name the anatomical directions in which the row and the column run, so they
    // agree with the "L/P" of the label and are untouched by the sign change of the coordinates.
    EXPECT_EQ(image.GetPatientOrientation().rowCode, PatientOrientation::kLeft);
    EXPECT_EQ(image.GetPatientOrientation().columnCode, PatientOrientation::kPosterior);
    // Finishing the import builds the same plane again from the corners.
    ImagePlaneGeometry before = *plane;
    // `before` is a copy, so the old plane can still be compared after this call; the checks below
    // fetch the pointer again instead of relying on `plane`.
    ASSERT_TRUE(imported.images[0]->ComputePlaneGeometry());
    ExpectPoint(imported.images[0]->GetPlaneGeometry()->ImageToPatient({0.5, 0.5}), before.ImageToPatient({0.5, 0.5}),
                1e-9);
    ExpectPoint(imported.images[0]->GetPlaneGeometry()->GetRowDirection(), {-1, 0, 0}, 1e-9);
}

// An enhanced CT of `frames` frames, each with its own Plane Position item; the stack's own
// index is the first dimension.
DcmFileFormat MakeEnhancedCt(int frames)
{
    // The dataset is built in memory and gets no pixel data, so tests that use it check attributes
    // only.
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2.1");
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.35.1");
    data.putAndInsertString(DCM_StudyInstanceUID, "1.2.826.0.1.3680043.10.543.35.2");
    data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.10.543.35.3");
    data.putAndInsertString(DCM_Modality, "CT");
    data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL");
    data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
    data.putAndInsertUint16(DCM_Rows, 4);
    data.putAndInsertUint16(DCM_Columns, 4);
    data.putAndInsertUint16(DCM_BitsAllocated, 16);
    data.putAndInsertUint16(DCM_BitsStored, 12);
    data.putAndInsertUint16(DCM_HighBit, 11);
    // Item number -2 appends a new item on each pass, so Stack ID becomes dimension 0 and the
    // position in the stack dimension 1. The index values written per frame below must keep this
    // order.
    for (const DcmTagKey& pointer : {DCM_StackID, DCM_InStackPositionNumber}) {
        DcmItem* dimension = nullptr;
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, -2);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, pointer);
        // The pointed attribute sits inside a functional group, so this second tag names the
        // sequence that holds it, here the Frame Content item filled for each frame.
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
    }
    DcmItem* shared = nullptr;
    // Item number 0 creates the first item if there is none. What is put under it holds for all
    // frames: spacing, thickness, orientation and tube voltage are written once and expected on
    // each image.
    data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
    DcmItem* measures = nullptr;
    shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, measures, 0);
    measures->putAndInsertString(DCM_PixelSpacing, "0.5\\0.5");
    measures->putAndInsertString(DCM_SliceThickness, "2.5");
    DcmItem* orientation = nullptr;
    shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, orientation, 0);
    orientation->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
    DcmItem* exposure = nullptr;
    shared->findOrCreateSequenceItem(DcmTagKey(0x0018, 0x9325), exposure, 0);
    exposure->putAndInsertString(DCM_KVP, "120");
    for (int k = 0; k < frames; ++k) {
        DcmItem* frame = nullptr;
        // Appending keeps item k in step with frame k, which is how per-frame groups are matched
        // to frames.
        data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2);
        DcmItem* content = nullptr;
        frame->findOrCreateSequenceItem(DCM_FrameContentSequence, content, 0);
        // Dimension indices count from 1 while k counts from 0: frame k = 2 gets {1, 3}, first
        // stack and third position.
        const Uint32 indices[2] = {1, static_cast<Uint32>(k + 1)};
        content->putAndInsertUint32Array(DCM_DimensionIndexValues, indices, 2);
        content->putAndInsertString(DCM_StackID, "1");
        content->putAndInsertUint32(DCM_InStackPositionNumber, static_cast<Uint32>(k + 1));
        DcmItem* position = nullptr;
        frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, position, 0);
        // Only z changes from frame to frame: k = 3 gives 10\-20\7.500000, which the import should
        // turn into (-10, 20, 7.5).
        position->putAndInsertString(DCM_ImagePositionPatient,
                                     ("10\\-20\\" + std::to_string(2.5 * k)).c_str());
    }
    return file;
}

TEST(ImportPlane, EnhancedCtFramesGetTheirOwnPlanesAndDimensionValues)
{
    DcmFileFormat file = MakeEnhancedCt(5);
    auto imported = ImportDataset(*file.getDataset());
    ASSERT_TRUE(imported.split.split);
    // Stack ID was put in first, hence dimension 0. Frame k = 2, written as {1, 3}, is therefore
    // expected back as {3, 1} in the loop below.
    EXPECT_EQ(imported.split.stackDimension, 0);
    ASSERT_EQ(imported.images.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto& image = *imported.images[static_cast<std::size_t>(k)];
        ASSERT_TRUE(image.GetImagePosition().present);
        ExpectPoint(image.GetImagePosition().value, {-10, 20, 2.5 * k}, 1e-9);
        ASSERT_NE(image.GetPlaneGeometry(), nullptr);
        // With 4 columns and 4 rows the centre of the first pixel is at 0.5 / 4 = 0.125, and it
        // has to coincide with the image position.
        ExpectPoint(image.GetPlaneGeometry()->ImageToPatient({0.125, 0.125}), {-10, 20, 2.5 * k}, 1e-9);
        // The stack's index moves to the end.
        EXPECT_EQ(image.GetDimensionIndexValues(), (std::vector<std::int32_t>{k + 1, 1}));
        EXPECT_EQ(image.GetInStackPositionNumber(), k + 1);
        EXPECT_EQ(image.GetStackId(), L"1");
        // Frame numbers in both keys count from 0, unlike the position in the stack above, which
        // counts from 1.
        EXPECT_EQ(image.GetInstanceKey().frame, k);
        EXPECT_EQ(image.GetSopInstanceKey().frame, k);
        EXPECT_DOUBLE_EQ(image.GetHorizontalSpacing(), 0.5);
        EXPECT_DOUBLE_EQ(image.GetSliceThickness(), 2.5);
        // Frames read per frame take the CT X-Ray Details macro.
        ASSERT_TRUE(image.GetKvp().present);
        EXPECT_DOUBLE_EQ(image.GetKvp().value, 120);
        // The dataset holds no rescale type, so the unit expected here has to come from the import
        // itself.
        EXPECT_EQ(imported.images[static_cast<std::size_t>(k)]->GetSuvConverter().GetRescaleTypeUnit().code, "HU");
    }
}

TEST(ImportPlane, AStackIndexBeyondTheValuesKeepsTheirOrder)
{
    // Starts with two dimension items, Stack ID and position in the stack; the steps below append
    // two more and then swap the pointers of the first and the last.
    DcmFileFormat file = MakeEnhancedCt(2);
    DcmItem* extra = nullptr;
    // Four dimensions announced, the stack the fourth, but only two values per frame.
    for (int i = 0; i < 2; ++i) {
        file.getDataset()->findOrCreateSequenceItem(DCM_DimensionIndexSequence, extra, -2);
        extra->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_TemporalPositionIndex);
        extra->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
    }
    DcmItem* first = nullptr;
    file.getDataset()->findAndGetSequenceItem(DCM_DimensionIndexSequence, first, 0);
    // Replaces the Stack ID pointer in item 0. Without this the stack would still be found as
    // dimension 0 and its index would be in range.
    first->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_TemporalPositionIndex);
    DcmItem* last = nullptr;
    file.getDataset()->findAndGetSequenceItem(DCM_DimensionIndexSequence, last, 3);
    last->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_StackID);
    auto imported = ImportDataset(*file.getDataset());
    EXPECT_EQ(imported.split.stackDimension, 3);
    ASSERT_EQ(imported.images.size(), 2u);
    // The second frame holds {1, 2}. Dimension 3 has no entry among two values, so nothing can be
    // moved; with the stack at dimension 0 the same frame would give {2, 1}.
    EXPECT_EQ(imported.images[1]->GetDimensionIndexValues(), (std::vector<std::int32_t>{1, 2}));
}

TEST(ImportPlane, LabelsAndScalarLocations)
{
    // A key may hold several entries joined by '|', each starting with a letter that tells its
    // kind. The cases pin down which entry wins and that letters are accepted in lower case too.
    // `position` counts only when `positioned` is true.
    struct Case {
        const char* name;
        std::string orientationKey;
        std::string positionKey;
        std::wstring label;
        bool positioned;
        zolib::Point3 position;
    };
    // In the oblique case the row is (0.8, 0.6, 0): x outweighs y, so its letter is L; the column
    // (0, 0, -1) points to the feet, so F. Positions given as three numbers change sign in x and
    // y, 1\2\3 to (-1, -2, 3), whereas a single location such as S30 keeps its sign and fills one
    // axis.
    const Case cases[] = {
        // A and F hold neither L nor R: the location is the x coordinate, as read.
        {"letters and slice location", "OA\\F", "S30", L"P Y A/F", true, {30, 0, 0}},
        {"letters L and H: location along y", "Ol\\h", "L12", L"P Y L/H", true, {0, 12, 0}},
        {"S overrides L", "OA\\F", "L5|S30", L"P Y A/F", true, {30, 0, 0}},
        {"a location without letters is no position", "", "S30", L"", false, {}},
        {"an oblique plane", "P0.8\\0.6\\0\\0\\0\\-1", "P1\\2\\3", L"N   L/F", true, {-1, -2, 3}},
        {"P replaces I", "I0\\1\\0\\0\\0\\1|P1\\0\\0\\0\\1\\0", "I9\\9\\9|P1\\2\\3", L"P   L/P", true, {-1, -2, 3}},
        {"equal letters give no label", "P1\\0\\0\\1\\0\\0", "", L"", false, {}},
        {"unknown letters give no label", "OX\\F", "", L"", false, {}},
    };
    DcmFileFormat file = LoadFile(importtest::kPydicomFiles + "CT_small.dcm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case imports the file again, so that no case sees what an earlier one set on the
        // image.
        auto imported = ImportDataset(*file.getDataset());
        auto& image = *imported.images[0];
        // The import has already filled in the file's own position and label. Both are cleared
        // first, or the cases that expect none would find those of the file.
        image.SetImagePosition(std::nullopt);
        image.SetOrientationLabel(L"", 0);
        CDICOMServices::ParseImagePlane(image, c.orientationKey, c.positionKey);
        EXPECT_EQ(image.GetOrientationLabel(), c.label);
        EXPECT_EQ(image.GetImagePosition().present, c.positioned);
        if (c.positioned)
            ExpectPoint(image.GetImagePosition().value, c.position, 1e-9);
    }
}

// Builds three 2 x 2 frames that share one detector item, which gives the orientation and the
// position of the first frame only. Without the pointer, neither the pointer nor the vector it
// names is written.
DcmFileFormat MakeNm(const char* imageType, bool withPointer)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.20");
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.35.11");
    data.putAndInsertString(DCM_StudyInstanceUID, "1.2.826.0.1.3680043.10.543.35.12");
    data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.10.543.35.13");
    data.putAndInsertString(DCM_Modality, "NM");
    data.putAndInsertString(DCM_ImageType, imageType);
    data.putAndInsertString(DCM_NumberOfFrames, "3");
    data.putAndInsertUint16(DCM_Rows, 2);
    data.putAndInsertUint16(DCM_Columns, 2);
    data.putAndInsertString(DCM_PixelSpacing, "4\\4");
    data.putAndInsertString(DCM_SpacingBetweenSlices, "5");
    DcmItem* detector = nullptr;
    data.findOrCreateSequenceItem(DcmTagKey(0x0054, 0x0022), detector, 0);
    detector->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
    detector->putAndInsertString(DCM_ImagePositionPatient, "1\\2\\3");
    if (withPointer) {
        // The pointer names the attribute that tells the frames apart. That attribute is a vector
        // with one value per frame, so its length of 3 must match the number of frames set above.
        data.putAndInsertTagKey(DCM_FrameIncrementPointer, DcmTagKey(0x0054, 0x0020));
        const Uint16 detectors[3] = {1, 2, 1};
        data.putAndInsertUint16Array(DcmTagKey(0x0054, 0x0020), detectors, 3);
    }
    return file;
}

TEST(ImportFrames, NmDynamicWithoutFrameIncrementPointerIsSplitWithoutVectorValues)
{
    DcmFileFormat file = MakeNm("ORIGINAL\\PRIMARY\\DYNAMIC", false);
    auto imported = ImportDataset(*file.getDataset());
    EXPECT_TRUE(imported.split.split);
    EXPECT_TRUE(imported.split.nm);
    EXPECT_TRUE(imported.split.nmVectors.empty());
    ASSERT_EQ(imported.images.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const auto& image = *imported.images[static_cast<std::size_t>(k)];
        // Instance numbers count from 1, but with no vector to read the dimension value falls back
        // to the frame index, which counts from 0.
        EXPECT_EQ(image.GetInstanceNumber(), k + 1);
        EXPECT_EQ(image.GetDimensionIndexValues(), (std::vector<std::int32_t>{k}));
        // Frames of a detector lie a slice spacing apart along the normal (DICOM +z).
        ASSERT_TRUE(image.GetImagePosition().present);
        // The row (1, 0, 0) and the column (0, 1, 0) give the normal (0, 0, 1), so z runs 3, 8, 13
        // in steps of the slice spacing, while 1 and 2 change sign as elsewhere.
        ExpectPoint(image.GetImagePosition().value, {-1, -2, 3 + 5.0 * k}, 1e-9);
        EXPECT_TRUE(image.IsPositionFromDetector());
    }
}

TEST(ImportFrames, NmTomoTakesItsVectorsAsDimensionValues)
{
    DcmFileFormat file = MakeNm("ORIGINAL\\PRIMARY\\TOMO", true);
    auto imported = ImportDataset(*file.getDataset());
    ASSERT_EQ(imported.split.nmVectors.size(), 1u);
    ASSERT_EQ(imported.images.size(), 3u);
    // The vector is {1, 2, 1}, so the second frame takes 2; the frame index used in the test above
    // would give 1.
    EXPECT_EQ(imported.images[1]->GetDimensionIndexValues(), (std::vector<std::int32_t>{2}));
}

TEST(ImportFrames, SplitDecision)
{
    // `groups` says whether the functional group sequences are put in. The pairs of cases differ
    // in one input each: the encoding stops an enhanced CT from being split, and the groups decide
    // for the SC volume but not for XA.
    struct Case {
        const char* name;
        const char* sopClass;
        const char* imageType;
        bool groups;
        std::int32_t encodingKind;
        bool split;
    };
    const Case cases[] = {
        {"enhanced CT", "1.2.840.10008.5.1.4.1.1.2.1", "ORIGINAL\\PRIMARY\\AXIAL", false, 0, true},
        {"enhanced CT as MPEG-2", "1.2.840.10008.5.1.4.1.1.2.1", "ORIGINAL\\PRIMARY\\AXIAL", false, 4, false},
        {"NM static", "1.2.840.10008.5.1.4.1.1.20", "ORIGINAL\\PRIMARY\\STATIC", false, 0, false},
        {"NM recon gated tomo", "1.2.840.10008.5.1.4.1.1.20", "ORIGINAL\\PRIMARY\\RECON GATED TOMO", false, 0, true},
        {"SC volume with groups", "1.2.840.10008.5.1.4.1.1.7.2", "DERIVED\\SECONDARY\\VOLUME", true, 0, true},
        {"SC volume without groups", "1.2.840.10008.5.1.4.1.1.7.2", "DERIVED\\SECONDARY\\VOLUME", false, 0, false},
        {"XA", "1.2.840.10008.5.1.4.1.1.12.1", "ORIGINAL\\PRIMARY\\SINGLE PLANE", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dataset for each case keeps the groups of one case out of the next.
        DcmDataset data;
        data.putAndInsertString(DCM_SOPClassUID, c.sopClass);
        data.putAndInsertString(DCM_ImageType, c.imageType);
        data.putAndInsertString(DCM_NumberOfFrames, "4");
        if (c.groups) {
            DcmItem* item = nullptr;
            // Empty items are enough here: the SC volume is expected to split although its groups
            // hold nothing.
            data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, item, 0);
            data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, item, 0);
        }
        ImportObjectValues values;
        // `values` only points to the dataset, which must therefore outlive the call. The class
        // and the number of frames are filled in by hand, since no import runs here to read them.
        values.data = &data;
        values.sopClassUid = c.sopClass;
        values.numberOfFrames = 4;
        values.encodingKind = c.encodingKind;
        EXPECT_EQ(ImportReaders::DecideFrameSplit(values).split, c.split);
    }
}

TEST(ImportFrames, LocalizerBiplaneAndOwnScreenCaptures)
{
    DcmFileFormat file = LoadFile(importtest::kPydicomFiles + "CT_small.dcm");
    DcmDataset& data = *file.getDataset();
    data.putAndInsertString(DCM_SeriesDescription, "LOCALIZER_scout");
    auto imported = ImportDataset(data);
    EXPECT_TRUE(imported.images[0]->IsLocalizer());

    // The same dataset is used again, so the description has to be replaced; otherwise it would
    // still mark the image as a localizer and the check below would fail.
    data.putAndInsertString(DCM_SeriesDescription, "Abdomen");
    data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\BIPLANE B");
    DcmItem* item = nullptr;
    data.findOrCreateSequenceItem(DCM_ReferencedImageSequence, item, -2);
    item->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.3.first");
    // Again -2, to append a second item; 0 would return the first one and overwrite its UID. Only
    // this second item gets a purpose code, and its UID is the one expected as the biplane
    // reference, so being first in the sequence is not enough.
    data.findOrCreateSequenceItem(DCM_ReferencedImageSequence, item, -2);
    item->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.3.partner");
    DcmItem* purpose = nullptr;
    item->findOrCreateSequenceItem(DCM_PurposeOfReferenceCodeSequence, purpose, 0);
    purpose->putAndInsertString(DCM_CodingSchemeDesignator, "DCM");
    purpose->putAndInsertString(DCM_CodeValue, "121314");
    imported = ImportDataset(data);
    EXPECT_FALSE(imported.images[0]->IsLocalizer());
    // The trailing B of the image type gives plane 2.
    EXPECT_EQ(imported.images[0]->GetBiplanePlane(), 2);
    EXPECT_EQ(imported.images[0]->GetBiplaneReference(), "1.2.3.partner");

    ImportObjectValues values;
    DcmDataset capture;
    capture.putAndInsertString(DCM_SecondaryCaptureDeviceManufacturer, "MORVASK Imaging");
    values.data = &capture;
    values.sopClassUid = "1.2.840.10008.5.1.4.1.1.7";
    EXPECT_TRUE(ImportReaders::IsOwnScreenCapture(values));
    // Only the class changes between the two calls and the manufacturer stays, so the manufacturer
    // alone does not make an object an own screen capture.
    values.sopClassUid = "1.2.840.10008.5.1.4.1.1.7.4";
    EXPECT_FALSE(ImportReaders::IsOwnScreenCapture(values));
}

}
