// The attributes of what an image view shows, as the interface dialogs read them: those of the
// shown image's series, with the dates in the interface's calendar record.
#include "tests/views/imageview/ImageViewScene.h"
#include "views/services/ViewsRegistration.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <string>

namespace imageviewtest {

using ImageViewAttributes = ImageViewScene;

// The expected values are read straight from the file's dataset, not from the imported objects, so
// a value lost or altered between import and query shows up as a difference.
TEST_F(ImageViewAttributes, AreThoseOfTheShownSeriesAndNoneWithoutImage)
{
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(PydicomFile("CT_small.dcm").c_str()).good());
    OFString patientId;
    OFString studyDate;
    OFString seriesNumber;
    ASSERT_TRUE(file.getDataset()->findAndGetOFString(DCM_PatientID, patientId).good());
    ASSERT_TRUE(file.getDataset()->findAndGetOFString(DCM_StudyDate, studyDate).good());
    ASSERT_TRUE(file.getDataset()->findAndGetOFString(DCM_SeriesNumber, seriesNumber).good());
    // The fixed length is what makes the substr cuts further down valid: year at 0, month at 4,
    // day at 6. A date of 20040119 would give 2004, 1 and 19, since stoi drops the leading zero.
    ASSERT_EQ(studyDate.length(), 8u);

    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    views::ViewWindowQueries queries;
    // Both refusals are checked before ShowObject, while the view exists but holds no image. The
    // second call passes the host's window, which is not an image view.
    EXPECT_FALSE(queries.GetViewContextAttributes(*view)) << "an empty view";
    EXPECT_FALSE(queries.GetViewContextAttributes(host.window)) << "no view";

    view->ShowObject(At(image), 0, true, false);
    const auto attributes = queries.GetViewContextAttributes(*view);
    ASSERT_TRUE(attributes);
    // Widening character by character equals a real conversion only for ASCII, so a test file with
    // another character set in its patient ID would need a proper decoder here.
    EXPECT_EQ(attributes->patientId, std::wstring(patientId.begin(), patientId.end()));
    EXPECT_EQ(attributes->seriesNumber, std::stoi(seriesNumber.c_str()));
    EXPECT_EQ(attributes->studyDate.year, std::stoi(studyDate.substr(0, 4).c_str()));
    EXPECT_EQ(attributes->studyDate.month, std::stoi(studyDate.substr(4, 2).c_str()));
    EXPECT_EQ(attributes->studyDate.day, std::stoi(studyDate.substr(6, 2).c_str()));
}

}
