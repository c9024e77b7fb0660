// What a real image view tells of the stored values it shows: their range and their modality
// values through the view's rescale, and whether a linked image shows values of its own
// subtraction.
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Image.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/ISegmentImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace viewstoredvalues {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

class ViewStoredValues : public bridgetest::BridgeScene {
protected:
    CImageView* Show(const ImagePtr& image)
    {
        CMultipleViewPane* pane = MakePane();
        if (pane == nullptr)
            return nullptr;
        CImageView* view = ImageViewOfCell(*pane, 0);
        auto* side = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        if (view == nullptr || side == nullptr)
            return nullptr;
        if (image)
            side->ShowObject(image, PackedPosition{0, 0}, 0);
        return view;
    }
};

TEST_F(ViewStoredValues, TheShownImagesStoredRangeInModalityValues)
{
    CImageView* empty = Show(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetMinStoredValue(), 0);
    EXPECT_EQ(empty->GetMaxStoredValue(), 0);

    // CT_small: Rescale Intercept -1024, slope 1; its signed samples are kept shifted by 32768,
    // so stored 33792 is the file's 1024.
    const ImagePtr image = ImportFile("CT_small.dcm");
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    // The file names no smallest or largest sample: the stored range is its 16 bits' whole range.
    EXPECT_EQ(view->GetMinStoredValue(), 0);
    EXPECT_EQ(view->GetMaxStoredValue(), 65535);
    EXPECT_DOUBLE_EQ(view->ToModalityValue(33792), 0);
    EXPECT_DOUBLE_EQ(view->ToModalityValue(32768), -1024);
    EXPECT_DOUBLE_EQ(empty->ToModalityValue(1024), 1024);
}

TEST_F(ViewStoredValues, ALinkedImageGivesItsOwnRangeAndRescale)
{
    // A copy of CT_small with Rescale Intercept 1000 and slope 3 stands in the shown one's place:
    // its values are its own.
    const ImagePtr image = ImportFile("CT_small.dcm");
    DcmFileFormat file;
    const std::string source = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
    ASSERT_TRUE(file.loadFile(source.c_str()).good());
    ASSERT_TRUE(file.loadAllDataIntoMemory().good());
    DcmDataset& data = *file.getDataset();
    char uid[100];
    data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
    data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
    data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
    data.putAndInsertString(DCM_RescaleIntercept, "1000");
    data.putAndInsertString(DCM_RescaleSlope, "3");
    const std::string path = raw.File("linked.dcm");
    ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
    const ImagePtr linked = ImportPath(path);
    ASSERT_TRUE(linked);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    image->LinkReplacement(linked);
    ASSERT_EQ(image->GetLinkedImage(), linked);
    EXPECT_EQ(view->GetMinStoredValue(), 0);
    EXPECT_EQ(view->GetMaxStoredValue(), 65535);
    // Stored 32768 is the linked file's 0.
    EXPECT_DOUBLE_EQ(view->ToModalityValue(32768), 1000);
    EXPECT_DOUBLE_EQ(view->ToModalityValue(32770), 1006);
}

TEST_F(ViewStoredValues, DerivedLinkedDataNeedsALinkedImageThatSubtracts)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    const ImagePtr linked = ImportFile("MR_small.dcm");
    ASSERT_TRUE(linked);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasDerivedLinkedData()) << "no linked image";
    image->LinkReplacement(linked);
    EXPECT_FALSE(view->HasDerivedLinkedData()) << "a linked image that shows its stored values";
    ImageData::ImageProcessingType subtracting;
    subtracting.UseImageMasks();
    linked->SetStoredProcessingType(subtracting);
    ASSERT_TRUE(linked->IsSubtractionActive());
    EXPECT_TRUE(view->HasDerivedLinkedData());
}

}
