/*
 * Checks that ProgramIdentity puts its implementation class UID and version name into a file's
 * meta header and into association parameters. The file is judged from outside, by running dcmdump
 * on it, and the parameters directly in memory. The pair is state shared by the whole process, so
 * the test that changes it sets the default again at its end.
 */
#include "dicom/ProgramIdentity.h"

#include "tests/CommandOutput.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// -Un prints UIDs as numbers instead of names, which the search for the bracketed UID relies on.
// Errors are sent into the same text, so a failed run of the tool shows up in the test's message.
std::string DumpOf(const std::filesystem::path& path)
{
    return qvtest::CommandOutput("dcmdump -Un '" + path.string() + "' 2>&1");
}

TEST(ProgramIdentity, AFileWrittenThroughTheHelperCarriesTheProgramsIdentity)
{
    // The process id keeps test runs at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-identity-" + std::to_string(::getpid()) + ".dcm");
    DcmFileFormat file;
    DcmDataset* dataset = file.getDataset();
    ASSERT_TRUE(dataset->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage).good());
    ASSERT_TRUE(dataset->putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.5").good());
    ASSERT_TRUE(dataset->putAndInsertString(DCM_PatientName, "Identity^Test").good());
    // This creates the header with DCMTK's own identity, so WriteTo must come after it, and the
    // save below must leave the header alone or the toolkit's values would return.
    ASSERT_TRUE(file.validateMetaInfo(EXS_LittleEndianExplicit, EWM_createNewMeta).good());
    ASSERT_TRUE(zodcm::ProgramIdentity::WriteTo(*file.getMetaInfo()));
    ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit, EET_ExplicitLength, EGL_recalcGL, EPD_noChange,
                              0, 0, EWM_dontUpdateMeta)
                    .good());
    const std::string dump = DumpOf(path);
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_NE(dump.find("(0002,0012) UI [1.3.6.1.4.1.32473.0.1.1.6.6]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("(0002,0013) SH [ZODTK166]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("(0010,0010) PN [Identity^Test]"), std::string::npos) << "the header's length is right";
}

TEST(ProgramIdentity, AssociationParametersTakeThePairInPlaceOfTheToolkits)
{
    T_ASC_Parameters* parameters = nullptr;
    ASSERT_TRUE(ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU).good());
    zodcm::ProgramIdentity::WriteTo(*parameters);
    EXPECT_STREQ(parameters->ourImplementationClassUID, "1.3.6.1.4.1.32473.0.1.1.6.6");
    EXPECT_STREQ(parameters->ourImplementationVersionName, "ZODTK166");
    // A pair longer than the fields is cut, never written past them.
    zodcm::ProgramIdentity::Set(std::string(100, '1'), std::string(40, 'V'));
    zodcm::ProgramIdentity::WriteTo(*parameters);
    EXPECT_EQ(std::string(parameters->ourImplementationClassUID), std::string(sizeof(DIC_UI) - 1, '1'));
    EXPECT_EQ(std::string(parameters->ourImplementationVersionName), std::string(sizeof(DIC_SH) - 1, 'V'));
    zodcm::ProgramIdentity::SetDefault();
    ASC_destroyAssociationParameters(&parameters);
}

}
