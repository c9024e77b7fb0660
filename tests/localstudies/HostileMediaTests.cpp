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

#include <algorithm>
#include <cstring>
#include <sstream>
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
// DICOMDIR of the general-purpose profile, with explicit lengths. With `studyUID` both objects
// are copies that belong to that study instead of the samples' own.
void MakeMedia(const fs::path& folder, const std::string& studyUID = {})
{
    fs::create_directories(folder / "IMAGES");
    const std::pair<const char*, const char*> files[] = {{"CT_small.dcm", "CT1"}, {"MR_small.dcm", "MR1"}};
    for (const auto& [sample, name] : files) {
        if (studyUID.empty()) {
            fs::copy_file(storetest::kSamples / sample, folder / "IMAGES" / name);
            continue;
        }
        ASSERT_FALSE(storetest::MakeVariant(storetest::kSamples / sample, folder / "IMAGES" / name,
                                            {{DCM_StudyInstanceUID, studyUID},
                                             {DCM_SeriesInstanceUID, studyUID + ".2." + name},
                                             {DCM_SOPInstanceUID, studyUID + ".3." + name}})
                         .empty());
    }
    DicomDirInterface dicomdir;
    ASSERT_TRUE(dicomdir.createNewDicomDir(DicomDirInterface::AP_GeneralPurpose, (folder / "DICOMDIR").c_str()).good());
    for (const char* file : {"IMAGES/CT1", "IMAGES/MR1"})
        ASSERT_TRUE(dicomdir.addDicomFile(file, folder.c_str()).good()) << file;
    ASSERT_TRUE(dicomdir.writeDicomDir(EET_ExplicitLength).good());
}

// The first record's type given another length: `length` (little-endian), or with `length` 0
// the record's own length with its two bytes swapped.
std::string WithRecordTypeLength(std::string bytes, std::uint16_t length)
{
    static const char kType[] = {0x04, 0x00, 0x30, 0x14, 'C', 'S'};
    const std::size_t at = bytes.find(std::string(kType, sizeof kType));
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        if (length == 0)
            std::swap(bytes[at + 6], bytes[at + 7]);
        else {
            bytes[at + 6] = char(length & 0xFF);
            bytes[at + 7] = char(length >> 8);
        }
    }
    return bytes;
}

// The first record's type given an odd length that reaches into the elements after it: the
// toolkit's tidying of that value, made while the record is parsed, throws.
std::string WithThrowingRecordType(std::string bytes) { return WithRecordTypeLength(std::move(bytes), 0x00FF); }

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

// Among a store's media a hostile DICOMDIR is left out and the store opens with the others
// listed; its reason is logged once, its folder's control characters escaped; it is read again
// at each refresh, listed once it is mended.
TEST_F(HostileMedia, AmongAStoresMediaItIsLeftOutAndTheOthersAreListed)
{
    struct Case {
        const char* name;
        std::uint16_t length;  // of the first record's type; 0: its own, bytes swapped
    };
    const Case cases[] = {{"an odd length the toolkit throws on", 0x00FF},
                          {"a length past the record", 0xFFFF},
                          {"a length with its bytes swapped", 0}};
    const std::string hostileStudy = "2.25.4081.9";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An escape sequence in the folder's name: the log shows it, not the terminal.
        const fs::path hostile = m_folder / "hostile\x1b[2Jdisc";
        fs::remove_all(hostile);
        MakeMedia(hostile, hostileStudy);
        const std::string good = storetest::ReadBytes(hostile / "DICOMDIR");
        storetest::WriteBytes(hostile / "DICOMDIR", WithRecordTypeLength(good, c.length));

        const fs::path logFile = m_folder / "store.log";
        eventlog::logger log;
        ASSERT_TRUE(log.Open(logFile, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        m_store->Close();
        m_options->dicomDirPaths = {m_root.wstring(), m_media.wstring(), hostile.wstring()};
        auto store = intrusive_ptr<Studies>(new Studies(m_options, &log));
        const auto listed = [&] {
            std::vector<std::string> uids;
            std::vector<STUDY> found;
            EXPECT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
            for (const STUDY& study : found)
                uids.push_back(study.studyInstanceUID);
            std::sort(uids.begin(), uids.end());
            return uids;
        };
        int status = 0;
        ASSERT_TRUE(store->Open(&status)) << status;
        const std::vector<std::string> fromGoodMedia = listed();
        EXPECT_EQ(fromGoodMedia.size(), 2u);
        EXPECT_EQ(std::count(fromGoodMedia.begin(), fromGoodMedia.end(), hostileStudy), 0);

        const auto linesNamingTheMedium = [&] {
            std::vector<std::string> lines;
            std::istringstream in(storetest::ReadBytes(logFile));
            for (std::string line; std::getline(in, line);)
                if (line.find("hostile\\x1B[2Jdisc") != std::string::npos)
                    lines.push_back(line);
            return lines;
        };
        const std::vector<std::string> lines = linesNamingTheMedium();
        ASSERT_EQ(lines.size(), 1u) << storetest::ReadBytes(logFile);
        EXPECT_NE(lines[0].find("left out"), std::string::npos) << lines[0];
        EXPECT_EQ(storetest::ReadBytes(logFile).find('\x1b'), std::string::npos) << "a raw escape in the log";
        const std::string logged = storetest::ReadBytes(logFile);

        // Still hostile, then gone: nothing more is listed or logged.
        store->RefreshMedia();
        EXPECT_EQ(storetest::ReadBytes(logFile), logged);
        fs::remove(hostile / "DICOMDIR");
        store->RefreshMedia();
        EXPECT_EQ(listed(), fromGoodMedia);
        EXPECT_EQ(storetest::ReadBytes(logFile), logged);

        // Mended: listed at the next refresh.
        storetest::WriteBytes(hostile / "DICOMDIR", good);
        store->RefreshMedia();
        const std::vector<std::string> all = listed();
        EXPECT_EQ(all.size(), 3u);
        EXPECT_EQ(std::count(all.begin(), all.end(), hostileStudy), 1);
        EXPECT_EQ(storetest::ReadBytes(logFile), logged);
        store->Close();
        log.Close();
    }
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
