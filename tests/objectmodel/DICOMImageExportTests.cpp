// Export and tag values of images over objects of a temporary local store.
#include "objectmodel/CDcmTagEx.h"
#include "objectmodel/Image.h"

#include "localstudies/DicomObject.h"
#include "tests/CommandOutput.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/TestFiles.h"
#include "tests/objectmodel/TestImage.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the file in one pass through stream iterators. A file that cannot be opened gives an empty
// vector, not a failure, so the caller asserts beforehand that the export succeeded.
std::vector<char> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs dcmdump through the shell, so the path must not contain a single quote. -Un keeps UIDs as
// numbers instead of names, which the searches for bracketed UIDs need, and 2>&1 brings the tool's
// diagnostics into the returned text.
std::string DumpOf(const std::filesystem::path& path)
{
    return qvtest::CommandOutput("dcmdump -Un '" + path.string() + "' 2>&1");
}

class StoredImageExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.IsOpen()); }

    qvtest::TemporaryStore m_store;
};

TEST_F(StoredImageExport, StoredObjectsComeBackAsTheyWereFiled)
{
    const std::string original = objectmodeltest::PydicomFile("CT_small.dcm");
    for (const bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "encrypted" : "plain");
        const auto object = m_store.Add(original, encrypt);
        ASSERT_NE(object, nullptr);
        const auto image = qvtest::TestImage::Make(object);
        const std::filesystem::path path = m_store.File(encrypt ? "encrypted-out.dcm" : "plain-out.dcm");
        ASSERT_TRUE(image->SaveObjectToFile(path));
        // Comparing whole files, not datasets, also catches a rewritten meta header, a changed
        // transfer syntax or different padding.
        EXPECT_EQ(FileBytes(path), FileBytes(original));
    }
}

TEST_F(StoredImageExport, OwnMipCaptureFiledImplicitIsWrittenExplicitAsSecondaryCapture)
{
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(objectmodeltest::PydicomFile("CT_small.dcm").c_str()).good());
    ASSERT_TRUE(file.getDataset()->putAndInsertString(DCM_SOPClassUID, "1.3.6.1.4.1.32473.1.14").good());
    const std::string filed = m_store.File("mip-implicit.dcm");
    ASSERT_TRUE(file.saveFile(filed.c_str(), EXS_LittleEndianImplicit).good());
    const auto object = m_store.Add(filed);
    ASSERT_NE(object, nullptr);
    const auto image = qvtest::TestImage::Make(object);
    // Guards the premise: if the image did not report this class, the secondary capture class
    // found below would prove nothing about the export.
    ASSERT_EQ(image->GetSopClassUid(), "1.3.6.1.4.1.32473.1.14");

    const std::filesystem::path path = m_store.File("mip-out.dcm");
    ASSERT_TRUE(image->SaveObjectToFile(path));
    const std::string dump = DumpOf(path);
    SCOPED_TRACE(dump);
    // The class must change in both places: (0002,0002) in the meta header and (0008,0016) in the
    // dataset. 1.2.840.10008.1.2.1 is Explicit VR Little Endian, though the object was filed as
    // implicit.
    for (const char* line : {"(0002,0002) UI [1.2.840.10008.5.1.4.1.1.7]", "(0002,0010) UI [1.2.840.10008.1.2.1]",
                             "(0002,0012) UI [1.3.6.1.4.1.32473.0.1.1.6.6]", "(0002,0013) SH [ZODTK166]",
                             "(0008,0016) UI [1.2.840.10008.5.1.4.1.1.7]"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    // DCMTK tools start error lines with E: and warning lines with W:, so a file that dcmdump
    // reads with complaints fails here.
    EXPECT_EQ(dump.find("E: "), std::string::npos);
    EXPECT_EQ(dump.find("W: "), std::string::npos);
    DcmFileFormat written;
    ASSERT_TRUE(written.loadFile(path.c_str()).good());
    EXPECT_EQ(written.getDataset()->getOriginalXfer(), EXS_LittleEndianExplicit);
}

TEST_F(StoredImageExport, PrivateValuesOfAStoredObject)
{
    // CT_small carries the vendor block "GEMS_PARM_01" in group 0x0043, its window value
    // (offset 0x10) stored as US 400.
    const auto object = m_store.Add(objectmodeltest::PydicomFile("CT_small.dcm"));
    ASSERT_NE(object, nullptr);
    const auto image = qvtest::TestImage::Make(object);
    // 0x10 is the offset within the block that the creator reserves: a creator at (0043,0010)
    // would put the value at (0043,1010).
    DcmElement* window = image->GetTagValue(odm::CDcmTagEx(0x0043, 0x10, "GEMS_PARM_01", EVR_US), nullptr);
    ASSERT_NE(window, nullptr);
    Uint16 value = 0;
    EXPECT_TRUE(window->getUint16(value).good());
    EXPECT_EQ(value, 400);
    // Same element, other VR: the lookup must give null instead of an element of a type the caller
    // did not ask for.
    EXPECT_EQ(image->GetTagValue(odm::CDcmTagEx(0x0043, 0x10, "GEMS_PARM_01", EVR_SH), nullptr), nullptr);
    OFString modality;
    DcmElement* element = image->GetTagValue(odm::CDcmTagEx(0x0008, 0x0060), nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->getOFString(modality, 0).good());
    EXPECT_EQ(modality, "CT");
}

}
