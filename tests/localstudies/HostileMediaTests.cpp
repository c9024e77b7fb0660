// Media and files made to harm: a DICOMDIR whose record the toolkit throws on, read as media,
// imported as an object and listed among a store's media.
#include "dcmtk/config/osconfig.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudyQuery.h"
#include "localstudies/DicomdirMedia.h"
#include "localstudies/Study.h"

#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcddirif.h"

#include "dcmtk/dcmdata/dcdeftag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using LocalStudies::DicomdirMedia;
using LocalStudies::DicomObject;
using LocalStudies::MediaFolder;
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

// What a media folder's handle opens, reaching the file by the kernel's resolution and by
// walking the components: only regular files below the folder, through no link.
TEST_F(HostileMedia, TheMediaFolderOpensOnlyPlainFilesBelowItThroughNoLink)
{
    const fs::path outside = m_folder / "outside";
    fs::create_directories(outside);
    storetest::WriteBytes(outside / "secret", "not of the media");
    fs::create_symlink(outside, m_media / "LINKDIR");
    fs::create_symlink(outside / "secret", m_media / "IMAGES" / "LINK");
    fs::create_directory_symlink("..", m_media / "IMAGES" / "UP");
    ASSERT_EQ(mkfifo((m_media / "IMAGES" / "FIFO").c_str(), 0600), 0);
    std::string error;
    const auto folder = MediaFolder::Open(m_media, error);
    ASSERT_TRUE(folder) << error;
    struct Case {
        const char* relative;
        bool opens;
    };
    const Case cases[] = {
        {"IMAGES/CT1", true},        {"DICOMDIR", true},           {"IMAGES/LINK", false},
        {"LINKDIR/secret", false},   {"IMAGES/UP/IMAGES/CT1", false}, {"../outside/secret", false},
        {"IMAGES/../IMAGES/CT1", false}, {"IMAGES/FIFO", false},    {"IMAGES", false},
        {"IMAGES/MISSING", false},   {"", false},
    };
    for (const MediaFolder::Resolution resolution : {MediaFolder::Resolution::Best, MediaFolder::Resolution::Walk}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.relative) + (resolution == MediaFolder::Resolution::Walk ? " walked" : ""));
            const int fd = folder->OpenFile(c.relative, resolution);
            EXPECT_EQ(fd >= 0, c.opens);
            if (fd >= 0)
                ::close(fd);
        }
        EXPECT_LT(folder->OpenFile(m_media / "DICOMDIR", resolution), 0) << "an absolute path";
    }
}

// The media folder, or a folder on the way to an object, replaced by a link after the media were
// read: nothing outside the folder that was listed is opened.
TEST_F(HostileMedia, ALinkSwappedInAfterReadingOpensNothingOutside)
{
    DcmFileFormat ct;
    ASSERT_TRUE(ct.loadFile((storetest::kSamples / "CT_small.dcm").c_str()).good());
    OFString studyUID;
    OFString sopUID;
    ct.getDataset()->findAndGetOFString(DCM_StudyInstanceUID, studyUID);
    ct.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, sopUID);
    struct Case {
        const char* name;
        const char* swapped;  // below the media folder's parent
        bool readsTheListedFile;
    };
    const Case cases[] = {
        {"a folder on the way", "media/IMAGES", false},
        {"the media folder itself", "media", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_media);
        MakeMedia(m_media);
        // The impostor: the same names, outside the media, watched for every open.
        const fs::path outside = m_folder / "outside";
        fs::remove_all(outside);
        MakeMedia(outside);
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        for (const fs::path& watched : {outside, outside / "IMAGES"})
            ASSERT_GE(inotify_add_watch(watch, watched.c_str(), IN_OPEN), 0);

        m_store->Close();
        m_options->dicomDirPaths = {m_root.wstring(), m_media.wstring()};
        auto store = intrusive_ptr<Studies>(new Studies(m_options, nullptr));
        ASSERT_TRUE(store->Open(nullptr));
        intrusive_ptr<LocalStudies::Study> study;
        ASSERT_TRUE(store->FindStudy(studyUID.c_str(), study));
        ASSERT_TRUE(study);
        intrusive_ptr<DicomObject> object = study->GetObject(sopUID.c_str());
        ASSERT_TRUE(object);

        const fs::path swapped = m_folder / c.swapped;
        fs::rename(swapped, swapped.string() + ".listed");
        fs::create_directory_symlink(c.swapped == std::string("media") ? outside : outside / "IMAGES", swapped);
        EXPECT_EQ(object->LoadDataset(true), c.readsTheListedFile);
        DcmFileFormat whole;
        EXPECT_EQ(object->ReadFileFormat(whole), c.readsTheListedFile);
        char events[4096];
        EXPECT_LT(read(watch, events, sizeof events), 0) << "a file outside the media was opened";
        close(watch);
        object = nullptr;
        study = nullptr;
        store->Close();
        fs::remove(swapped);
        fs::rename(swapped.string() + ".listed", swapped);
    }
}

}  // namespace
