/*
 * Saves images to disk through SaveObjectToFile and checks what arrives there. The fixture loads
 * one CT file into memory, and each test puts a SOP class on that dataset, wraps it in a stored
 * object and builds an image over it. The class decides the path: the program's own capture class
 * is rewritten as Secondary Capture with a new meta header, while a CT object is written byte for
 * byte. The fixture's dataset then serves as the reference for pixels and instance UID. Two
 * further tests cover failure on the reading and on the writing side.
 */
#include "objectmodel/Image.h"

#include "tests/objectmodel/SuvTagsStoredObject.h"
#include "tests/objectmodel/TestFiles.h"
#include "tests/objectmodel/TestImage.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "tests/CommandOutput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using objectmodeltest::SuvTagsStoredObject;

constexpr const char* kOwnMipClass = "1.3.6.1.4.1.32473.1.14";

// The stream buffer iterators take the raw bytes without skipping whitespace; a file that cannot
// be opened gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// pydicom's CT_small, as the store would hold it, under the SOP class the test names.
class ImageExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run in parallel out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("suvtags-export-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(source.loadFile(objectmodeltest::PydicomFile("CT_small.dcm").c_str()).good());
        // DCMTK may leave large values in the file until they are asked for; reading them now
        // makes the dataset independent of it.
        ASSERT_TRUE(source.loadAllDataIntoMemory().good());
    }
    void TearDown() override
    {
        // The error_code overload reports failure through its argument, so cleaning up cannot
        // throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Changes the SOP class in the fixture's own dataset before the object is built from it, so
    // source and object agree afterwards. The checks are EXPECT because ASSERT needs a function
    // returning void.
    utility::intrusive_ptr<SuvTagsStoredObject> Store(const char* sopClass)
    {
        EXPECT_TRUE(source.getDataset()->putAndInsertString(DCM_SOPClassUID, sopClass).good());
        utility::intrusive_ptr<SuvTagsStoredObject> object(new SuvTagsStoredObject(*source.getDataset()));
        EXPECT_TRUE(object->IsReady());
        return object;
    }

    std::filesystem::path folder;
    DcmFileFormat source;
};

TEST_F(ImageExport, OwnMipCaptureBecomesSecondaryCaptureWithTheProgramsMetaHeader)
{
    const auto object = Store(kOwnMipClass);
    const auto image = qvtest::TestImage::Make(object);
    ASSERT_EQ(image->GetSopClassUid(), kOwnMipClass);
    const std::filesystem::path path = folder / "mip.dcm";
    ASSERT_TRUE(image->SaveObjectToFile(path));
    EXPECT_EQ(object->recordedUses.load(), 1);

    // -Un prints UIDs as numbers instead of names, which the expected lines rely on, and 2>&1
    // brings the tool's messages into the searched text.
    const std::string dump = qvtest::CommandOutput("dcmdump -Un '" + path.string() + "' 2>&1");
    SCOPED_TRACE(dump);
    const char* expected[] = {
        "(0002,0002) UI [1.2.840.10008.5.1.4.1.1.7]",   // Secondary Capture Image Storage
        "(0002,0010) UI [1.2.840.10008.1.2.1]",         // Explicit VR Little Endian
        "(0002,0012) UI [1.3.6.1.4.1.32473.0.1.1.6.6]", // the program's implementation
        "(0002,0013) SH [ZODTK166]",
        "(0008,0016) UI [1.2.840.10008.5.1.4.1.1.7]",
    };
    for (const char* line : expected)
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    // DCMTK's log prefixes for errors and warnings: the dump has to be free of both.
    EXPECT_EQ(dump.find("E: "), std::string::npos);
    EXPECT_EQ(dump.find("W: "), std::string::npos);

    // Everything else of the object comes through: same instance, same pixels.
    DcmFileFormat written;
    ASSERT_TRUE(written.loadFile(path.c_str()).good());
    EXPECT_EQ(written.getDataset()->getOriginalXfer(), EXS_LittleEndianExplicit);
    OFString instance;
    OFString original;
    ASSERT_TRUE(written.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, instance).good());
    ASSERT_TRUE(source.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, original).good());
    EXPECT_EQ(instance, original);
    // Both pointers refer to memory owned by their datasets. The counts must match before the
    // comparison, which reads count values from each.
    const Uint16* pixels = nullptr;
    const Uint16* originalPixels = nullptr;
    unsigned long count = 0;
    unsigned long originalCount = 0;
    ASSERT_TRUE(written.getDataset()->findAndGetUint16Array(DCM_PixelData, pixels, &count).good());
    ASSERT_TRUE(source.getDataset()->findAndGetUint16Array(DCM_PixelData, originalPixels, &originalCount).good());
    ASSERT_EQ(count, originalCount);
    EXPECT_TRUE(std::equal(pixels, pixels + count, originalPixels));

    // The stored object itself is untouched.
    DcmFileFormat stored;
    // Reading the object again after the export shows that the class was replaced in a copy only.
    ASSERT_TRUE(object->ReadFileFormat(stored));
    OFString storedClass;
    ASSERT_TRUE(stored.getDataset()->findAndGetOFString(DCM_SOPClassUID, storedClass).good());
    EXPECT_EQ(storedClass, kOwnMipClass);
}

TEST_F(ImageExport, OtherObjectsAreWrittenAsStored)
{
    const auto object = Store(UID_CTImageStorage);
    const auto image = qvtest::TestImage::Make(object);
    const std::filesystem::path path = folder / "ct.dcm";
    ASSERT_TRUE(image->SaveObjectToFile(path));
    EXPECT_EQ(object->recordedUses.load(), 1);
    // Comparing whole files also rules out a re-encoding that would keep the same attributes.
    EXPECT_EQ(FileBytes(path), object->Bytes());
}

TEST_F(ImageExport, AnUnreadableCaptureIsReportedAndNothingWritten)
{
    const auto object = Store(kOwnMipClass);
    object->readable = false;
    const auto image = qvtest::TestImage::Make(object);
    const std::filesystem::path path = folder / "unreadable.dcm";
    EXPECT_FALSE(image->SaveObjectToFile(path));
    // A failed read may not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ImageExport, AnUnwritablePathIsReported)
{
    const auto object = Store(kOwnMipClass);
    const auto image = qvtest::TestImage::Make(object);
    // The parent folder does not exist, and the save has to return false rather than create it.
    EXPECT_FALSE(image->SaveObjectToFile(folder / "missing-folder" / "mip.dcm"));
}

}
