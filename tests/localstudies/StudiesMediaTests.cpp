// The store opened with DICOMDIR media: their studies listed beside the stored ones, the store's
// folder taken from the first media path, and broken media failing the opening.
#include "localstudies/Studies.h"

#include "dicom/StudyQuery.h"
#include "localstudies/DicomdirMedia.h"
#include "localstudies/Study.h"
#include "platform/base/KnownFolders.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using LocalStudies::DicomdirMedia;
using LocalStudies::Studies;

const fs::path kMedia = "/usr/lib/python3/dist-packages/pydicom/data/test_files/dicomdirtests";
const fs::path kObject = "/usr/lib/python3/dist-packages/pydicom/data/test_files/CT_small.dcm";

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> UIDsOf(const std::vector<STUDY>& studies)
{
    std::set<std::string> uids;
    for (const STUDY& study : studies)
        uids.insert(study.studyInstanceUID);
    return uids;
}

class StoreWithMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        m_folder = temp / ("store-media-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_media = m_folder / "media";
        fs::copy(kMedia, m_media, fs::copy_options::recursive);
        m_media = fs::canonical(m_media);
        m_store = m_folder / "store";
        ASSERT_EQ(m_expected.Read(m_media), DicomdirMedia::Status::Read) << m_expected.GetError();
        ASSERT_FALSE(m_expected.Studies().empty());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    utility::intrusive_ptr<Studies> MakeStore(std::vector<std::wstring> paths)
    {
        auto options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_store));
        options->dicomDirPaths = std::move(paths);
        return utility::intrusive_ptr<Studies>(new Studies(options, nullptr));
    }

    fs::path m_folder;
    fs::path m_media;
    fs::path m_store;
    DicomdirMedia m_expected;  // what the reader lists of the main DICOMDIR
};

TEST_F(StoreWithMedia, MediaStudiesAreListedAndFoundByUID)
{
    auto store = MakeStore({m_store.wstring(), (m_media / "DICOMDIR").wstring()});
    int status = -1;
    ASSERT_TRUE(store->Open(&status)) << status;

    std::vector<STUDY> found;
    ASSERT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_EQ(UIDsOf(found), UIDsOf(m_expected.Studies()));
    EXPECT_EQ(found.size(), m_expected.Studies().size()) << "each study once";

    for (const STUDY& expected : m_expected.Studies()) {
        STUDY study;
        ASSERT_TRUE(store->FindStudyRecord(expected.studyInstanceUID, study));
        EXPECT_EQ(study.patientName, expected.patientName);
        EXPECT_EQ(study.patientID, expected.patientID);

        std::vector<SERIES> series;
        ASSERT_TRUE(store->GetSeriesList(expected.studyInstanceUID, series));
        EXPECT_EQ(series.size(), expected.series.size());
        EXPECT_TRUE(std::is_sorted(series.begin(), series.end(), [](const SERIES& a, const SERIES& b) {
            return a.seriesInstanceUID < b.seriesInstanceUID;
        }));

        std::vector<Studies::ListedObject> objects;
        ASSERT_TRUE(store->ListStudyObjects(objects, expected.studyInstanceUID, nullptr));
        const auto* onMedia = m_expected.ObjectsOf(expected.studyInstanceUID);
        ASSERT_NE(onMedia, nullptr);
        ASSERT_EQ(objects.size(), onMedia->size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i].sopInstanceUID, (*onMedia)[i].sopInstanceUID);
            EXPECT_EQ(objects[i].sopClassUID, (*onMedia)[i].sopClassUID);
            EXPECT_EQ(objects[i].transferSyntax == -1, (*onMedia)[i].transferSyntaxUID.empty());
        }

        // Restricted to one series, only that series' objects remain.
        const std::vector<std::string> first{series.front().seriesInstanceUID};
        ASSERT_TRUE(store->ListStudyObjects(objects, expected.studyInstanceUID, &first));
        EXPECT_EQ(objects.size(), series.front().instances.size());
    }
    STUDY none;
    EXPECT_FALSE(store->FindStudyRecord("1.2.3.4.5.6.7.8.9", none));

    // Closed, the store lists nothing of the media; opened again, they are read again.
    store->Close();
    EXPECT_FALSE(store->FindStudyRecord(m_expected.Studies().front().studyInstanceUID, none));
    ASSERT_TRUE(store->Open(&status));
    ASSERT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_EQ(found.size(), m_expected.Studies().size());
}

TEST_F(StoreWithMedia, MediaStudiesAreSearchedWithTheStoreRules)
{
    auto store = MakeStore({m_store.wstring(), m_media.wstring()});
    ASSERT_TRUE(store->Open(nullptr));
    const STUDY& expected = m_expected.Studies().front();
    ASSERT_FALSE(expected.patientID.empty());
    StudyQuery query;
    query.patientID = expected.patientID;
    std::vector<STUDY> found;
    ASSERT_TRUE(store->FindStudies(found, query, nullptr));
    ASSERT_FALSE(found.empty());
    for (const STUDY& study : found)
        EXPECT_EQ(study.patientID, expected.patientID);

    query.patientID = "no such patient";
    ASSERT_TRUE(store->FindStudies(found, query, nullptr));
    EXPECT_TRUE(found.empty());
}

TEST_F(StoreWithMedia, AStoredStudyWinsOverTheMediaCopy)
{
    auto store = MakeStore({m_store.wstring(), m_media.wstring()});
    ASSERT_TRUE(store->Open(nullptr));
    STUDY stored = m_expected.Studies().front();
    stored.patientName = "Stored^Copy";
    stored.series.clear();
    ASSERT_TRUE(store->StoreObject(stored, "1.2.826.0.1.3680043.2.1125.99.1", "1.2.840.10008.5.1.4.1.1.2",
                                   ReadBytes(kObject)));

    std::vector<STUDY> found;
    ASSERT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_EQ(found.size(), m_expected.Studies().size());
    const auto copies = std::count_if(found.begin(), found.end(),
                                      [&](const STUDY& s) { return s.studyInstanceUID == stored.studyInstanceUID; });
    EXPECT_EQ(copies, 1);
    STUDY record;
    ASSERT_TRUE(store->FindStudyRecord(stored.studyInstanceUID, record));
    EXPECT_EQ(record.patientName, "Stored^Copy");
    std::vector<Studies::ListedObject> objects;
    ASSERT_TRUE(store->ListStudyObjects(objects, stored.studyInstanceUID, nullptr));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front().sopInstanceUID, "1.2.826.0.1.3680043.2.1125.99.1");
    utility::intrusive_ptr<LocalStudies::Study> opened;
    ASSERT_TRUE(store->FindStudy(stored.studyInstanceUID, opened) && opened);
    EXPECT_FALSE(opened->IsOnMedia());
    EXPECT_EQ(opened->GetObjectRecords().size(), 1u);
}

// The store's folder from the first media path: never a folder named after the DICOMDIR.
struct RootCase {
    const char* name;
    const char* first;  // relative to the test folder; "" the store folder itself
    const char* root;   // the store folder expected, relative to the test folder
};

const RootCase kRootCases[] = {
    {"PlainFolder", "store", "store"},
    {"FolderWithTrailingSeparator", "store/", "store"},
    {"FolderHoldingADicomdir", "media", "media"},
    {"TheDicomdirItself", "media/DICOMDIR", "media"},
    {"ADicomdirNotYetWritten", "store/DICOMDIR", "store"},
    {"ADicomdirInOtherCase", "store/dicomdir", "store"},
    {"AnotherFileOfTheMedia", "media/DICOMDIR-bigEnd", "media"},
};

void PrintTo(const RootCase& c, std::ostream* out) { *out << c.name; }

class StoreRoot : public StoreWithMedia, public ::testing::WithParamInterface<RootCase> {};

TEST_P(StoreRoot, IsTheFolderOfTheFirstPath)
{
    const RootCase& c = GetParam();
    auto store = MakeStore({(m_folder / c.first).wstring()});
    int status = -1;
    ASSERT_TRUE(store->Open(&status)) << status;
    EXPECT_EQ(fs::weakly_canonical(store->GetRoot()), fs::weakly_canonical(m_folder / c.root));
    EXPECT_TRUE(fs::exists(m_folder / c.root / "studies.db"));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder)) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_FALSE(entry.is_directory() && name == "DICOMDIR") << entry.path();
    }
    // The media the first path names are listed as well.
    std::vector<STUDY> found;
    ASSERT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    if (std::string(c.root) == "media")
        EXPECT_FALSE(found.empty());
    else
        EXPECT_TRUE(found.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, StoreRoot, ::testing::ValuesIn(kRootCases),
                         [](const ::testing::TestParamInfo<RootCase>& param) { return std::string(param.param.name); });

// Broken media are left out: the store opens without their studies and leaves them as they
// were; mended, they are listed at the next refresh of the media.
struct BrokenCase {
    const char* name;
    std::size_t truncateAt;  // 0: the DICOMDIR's bytes replaced by garbage instead
    bool unreadable;         // a FIFO in the DICOMDIR's place
};

const BrokenCase kBrokenCases[] = {
    {"TruncatedInTheRecords", 5000, false},
    {"TruncatedInTheHeader", 100, false},
    {"NotDicom", 0, false},
    {"AFifoInItsPlace", 0, true},
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenStoreMedia : public StoreWithMedia, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreMedia, AreLeftOutUntilMended)
{
    const BrokenCase& c = GetParam();
    const fs::path dicomdir = m_media / "DICOMDIR";
    std::string bytes = ReadBytes(dicomdir);
    if (c.unreadable) {
        fs::remove(dicomdir);
        ASSERT_EQ(mkfifo(dicomdir.c_str(), 0600), 0);
    } else {
        bytes = c.truncateAt ? bytes.substr(0, c.truncateAt) : std::string(2048, 'x');
        WriteBytes(dicomdir, bytes);
    }
    auto store = MakeStore({m_store.wstring(), dicomdir.wstring()});
    store->Close();
    int status = -1;
    ASSERT_TRUE(store->Open(&status)) << status;
    EXPECT_TRUE(store->IsReady());
    std::vector<STUDY> found;
    EXPECT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_TRUE(found.empty());
    if (!c.unreadable) {
        EXPECT_EQ(ReadBytes(dicomdir), bytes) << "the media stay as they were";
    }

    // Mended media are listed at the next refresh.
    fs::remove_all(dicomdir);
    fs::copy_file(kMedia / "DICOMDIR", dicomdir);
    store->RefreshMedia();
    ASSERT_TRUE(store->FindStudies(found, StudyQuery(), nullptr));
    EXPECT_EQ(found.size(), m_expected.Studies().size());
}

INSTANTIATE_TEST_SUITE_P(Copies, BrokenStoreMedia, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

}  // namespace
