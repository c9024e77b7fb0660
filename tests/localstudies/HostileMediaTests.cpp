// Media and files made to harm: a DICOMDIR whose record the toolkit throws on, read as media,
// imported as an object and listed among a store's media.
#include "dcmtk/config/osconfig.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudyQuery.h"
#include "localstudies/DicomdirMedia.h"
#include "localstudies/Study.h"

#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcddirif.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using LocalStudies::DicomdirMedia;
using LocalStudies::DicomObject;
using LocalStudies::Studies;
using utility::intrusive_ptr;
namespace fs = std::filesystem;

// A medium as a disc-writing program makes it: two pydicom objects below "IMAGES" and the
// DICOMDIR of the general-purpose profile, with explicit lengths.
void MakeMedia(const fs::path& folder)
{
    fs::create_directories(folder / "IMAGES");
    fs::copy_file(storetest::kSamples / "CT_small.dcm", folder / "IMAGES" / "CT1");
    fs::copy_file(storetest::kSamples / "MR_small.dcm", folder / "IMAGES" / "MR1");
    DicomDirInterface dicomdir;
    ASSERT_TRUE(dicomdir.createNewDicomDir(DicomDirInterface::AP_GeneralPurpose, (folder / "DICOMDIR").c_str()).good());
    for (const char* file : {"IMAGES/CT1", "IMAGES/MR1"})
        ASSERT_TRUE(dicomdir.addDicomFile(file, folder.c_str()).good()) << file;
    ASSERT_TRUE(dicomdir.writeDicomDir(EET_ExplicitLength).good());
}

// The first record's type given an odd length that reaches into the elements after it: the
// toolkit's tidying of that value, made while the record is parsed, throws.
std::string WithThrowingRecordType(std::string bytes)
{
    static const char kType[] = {0x04, 0x00, 0x30, 0x14, 'C', 'S'};
    const std::size_t at = bytes.find(std::string(kType, sizeof kType));
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        bytes[at + 6] = char(0xFF);
        bytes[at + 7] = 0;
    }
    return bytes;
}

class HostileMedia : public storetest::StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_media = m_folder / "media";
        MakeMedia(m_media);
        m_hostile = m_folder / "hostile";
        MakeMedia(m_hostile);
        storetest::WriteBytes(m_hostile / "DICOMDIR", WithThrowingRecordType(storetest::ReadBytes(m_hostile / "DICOMDIR")));
    }

    fs::path m_media;
    fs::path m_hostile;
};

TEST_F(HostileMedia, AThrowingRecordMakesTheMediaInvalid)
{
    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_media), DicomdirMedia::Status::Read) << media.GetError();
    EXPECT_EQ(media.Studies().size(), 2u);
    EXPECT_EQ(media.Read(m_hostile), DicomdirMedia::Status::Invalid);
    EXPECT_NE(media.GetError().find("toolkit failed"), std::string::npos) << media.GetError();
    EXPECT_TRUE(media.Studies().empty());
}

TEST_F(HostileMedia, TheSameFileImportedIsRefusedAndTheImportGoesOn)
{
    intrusive_ptr<DicomObject> hostile(new DicomObject(m_store));
    ASSERT_TRUE(hostile->CreateFromFile(m_hostile / "DICOMDIR", false));
    EXPECT_FALSE(m_store->AddObject(hostile, 1, 0));
    EXPECT_TRUE(AddSample(storetest::kSamples / "CT_small.dcm", false));
    std::vector<STUDY> found;
    ASSERT_TRUE(m_store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(HostileMedia, AmongAStoresMediaItFailsTheOpeningWithItsReason)
{
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_folder / "store.log", eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    m_store->Close();
    m_options->dicomDirPaths = {m_root.wstring(), m_media.wstring(), m_hostile.wstring()};
    auto store = intrusive_ptr<Studies>(new Studies(m_options, &log));
    int status = 0;
    EXPECT_FALSE(store->Open(&status));
    EXPECT_EQ(status, Studies::kStatusDicomDirInvalid);
    log.Close();
    const std::string logged = storetest::ReadBytes(m_folder / "store.log");
    EXPECT_NE(logged.find((m_hostile / "DICOMDIR").string() + " is not a valid DICOMDIR: the toolkit failed"),
              std::string::npos)
        << logged;

    // Without the hostile medium the store opens with the others listed.
    fs::remove(m_hostile / "DICOMDIR");
    ASSERT_TRUE(store->Open(&status)) << status;
    std::vector<STUDY> found;
    ASSERT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_EQ(found.size(), 2u);
    store->Close();
}

}  // namespace
