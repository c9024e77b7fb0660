// A study listed with one instance several times, as when a folder or the store holds more than
// one file of that instance: the store keeps the record of the file filed last, and the import,
// which runs objects on more than one thread, opens the study with one object for the instance.
#include "dicom/STUDY.h"
#include "tests/studies/ImportTestSupport.h"

#include <string>
#include <vector>

namespace {

class DuplicateInstanceImport : public importtest::ImportFixture {};

TEST_F(DuplicateInstanceImport, AnInstanceListedMoreThanOnceOpensItsStudyWithOneObjectForIt)
{
    // The transfer-syntax copies of one sample share its SOP Instance UID.
    const std::vector<std::string> copies = {
        "MR_small.dcm",        "MR_small_implicit.dcm", "MR_small_bigendian.dcm",        "MR_small_expb.dcm",
        "MR_small_padded.dcm", "MR_small_RLE.dcm",      "MR_small_jpeg_ls_lossless.dcm", "MR_small_jp2klossless.dcm"};
    // The file filed last is in JPEG 2000 lossless, which no other copy is.
    const std::string lastSyntax = "1.2.840.10008.1.2.4.90";
    std::string studyUid;
    std::string sopUid;
    for (const std::string& name : copies) {
        const auto object = Store(studytest::kPydicom + name);
        ASSERT_TRUE(object) << name;
        studyUid = object->GetStudyInstanceUID();
        sopUid = object->GetSOPInstanceUID();
    }
    ASSERT_FALSE(sopUid.empty());

    CDICOMServices services(nullptr, nullptr);
    EXPECT_TRUE(services.LoadStudyObjects(studyUid, std::vector<std::string>(copies.size(), sopUid), nullptr));

    const importtest::StudyPtr study = OpenStudies().FindStudy(studyUid);
    ASSERT_TRUE(study);
    const auto objects = study->GetObjectList();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front()->GetSOPInstanceUID(), sopUid);
    EXPECT_EQ(objects.front()->GetTransferSyntaxUID(), lastSyntax) << "the file filed last";
    EXPECT_EQ(ImagesOf(studyUid).size(), 1u);
    STUDY stored;
    EXPECT_TRUE(study->GetStoredStudy(stored));
    EXPECT_EQ(stored.studyInstanceUID, studyUid);
    study->FinishLoading(nullptr);
    EXPECT_TRUE(study->IsLoadedFromStore());
}

}
