// A stored study's object and series lists, origins, the store's object references, the
// not-ready answer while the catalogue is rebuilt, and a writer killed while adding objects.
#include "dcmtk/config/osconfig.h"

#include "localstudies/Study.h"

#include "dicom/StudyQuery.h"
#include "localstudies/Catalogue.h"
#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <poll.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace storetest;
using LocalStudies::DicomObject;
using LocalStudies::Studies;
using utility::intrusive_ptr;

constexpr char kSopClassAlwaysKept[] = "1.3.6.1.4.1.32473.1.14";
constexpr char kWriterVariable[] = "QV_STORE_KILLED_WRITER";

// The writer that gets killed: this test program started again with QV_STORE_KILLED_WRITER set
// to "<folder>|<how>" adds CT objects with fresh instance UIDs to the store there, one after the
// other, and appends each instance UID to "acknowledged" once AddObject has answered true. Its
// seventh object ends it: with <how> "filed" it kills itself once the store has filed that
// object and announced it, before AddObject answers; with a descriptor number it writes one byte
// there just before it adds that object, and waits for the test to kill it.
constexpr int kKilledAt = 6;   // objects acknowledged before

const bool g_killedWriter = [] {
    const char* variable = std::getenv(kWriterVariable);
    if (!variable)
        return false;
    const std::string text(variable);
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        _exit(4);
    const fs::path base(text.substr(0, bar));
    const std::string how = text.substr(bar + 1);
    setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    auto options = intrusive_ptr<TestOptions>(new TestOptions(base / "store"));
    auto store = intrusive_ptr<Studies>(new Studies(options, nullptr));
    if (!store->Open(nullptr))
        _exit(2);
    int filed = 0;
    events::handler<decltype(store->LocalStudyChanged)> onFiled(
        [&](STUDY) {
            if (++filed > kKilledAt && how == "filed")
                kill(getpid(), SIGKILL);
        },
        nullptr);
    if (!store->LocalStudyChanged.Subscribe(onFiled))
        _exit(5);
    for (int i = 0;; ++i) {
        const std::string uid = "1.2.826.0.1.3680043.9.7.1." + std::to_string(i);
        const fs::path variant = MakeVariant(kSamples / "CT_small.dcm", base / "variant.dcm", {{DCM_SOPInstanceUID, uid}});
        intrusive_ptr<DicomObject> object(new DicomObject(store));
        if (variant.empty() || !object->CreateFromFile(variant, i % 2 == 1))
            _exit(3);
        if (i == kKilledAt && how != "filed" && write(std::stoi(how), "a", 1) != 1)
            _exit(6);
        if (!store->AddObject(object, 1, 0))
            _exit(3);
        std::ofstream(base / "acknowledged", std::ios::app) << uid << "\n" << std::flush;
        if (i == kKilledAt)
            pause();
    }
}();

class StoredStudies : public StoreFixture {
protected:
    // Starts the killed writer in this test's folder, has it killed as `filed` says and checks
    // what the store holds afterwards.
    void KillWriterAndCheck(bool filed);
};

TEST_F(StoredStudies, ListsObjectsBySeriesAndAlwaysKeepsTheKeptClass)
{
    const fs::path ct = kSamples / "CT_small.dcm";
    const auto first = AddSample(ct, false);
    ASSERT_TRUE(first);
    const std::string study = first->GetStudyInstanceUID();
    const std::string firstSeries = first->GetSeriesInstanceUID();
    const fs::path other = MakeVariant(ct, m_folder / "other.dcm",
                                       {{DCM_SOPInstanceUID, "1.2.3.9.1"}, {DCM_SeriesInstanceUID, "1.2.3.9.100"}});
    const fs::path kept = MakeVariant(ct, m_folder / "kept.dcm",
                                      {{DCM_SOPInstanceUID, "1.2.3.9.2"}, {DCM_SeriesInstanceUID, "1.2.3.9.200"},
                                       {DCM_SOPClassUID, kSopClassAlwaysKept}});
    ASSERT_TRUE(AddSample(other, true));
    ASSERT_TRUE(AddSample(kept, false));

    struct Case {
        std::vector<std::string> series;
        bool filtered;
        std::set<std::string> expected;
    };
    const std::string firstInstance = first->GetSOPInstanceUID();
    const Case cases[] = {
        {{}, false, {firstInstance, "1.2.3.9.1", "1.2.3.9.2"}},
        {{firstSeries}, true, {firstInstance, "1.2.3.9.2"}},
        {{"1.2.3.9.100"}, true, {"1.2.3.9.1", "1.2.3.9.2"}},
        {{}, true, {"1.2.3.9.2"}},
    };
    for (const Case& c : cases) {
        std::vector<Studies::ListedObject> listed;
        ASSERT_TRUE(m_store->ListStudyObjects(listed, study, c.filtered ? &c.series : nullptr));
        std::set<std::string> found;
        for (const auto& object : listed) {
            found.insert(object.sopInstanceUID);
            EXPECT_EQ(object.transferSyntax, static_cast<std::int32_t>(EXS_LittleEndianExplicit));
        }
        EXPECT_EQ(found, c.expected);
    }
    std::vector<Studies::ListedObject> none;
    EXPECT_FALSE(m_store->ListStudyObjects(none, "1.2.3.404", nullptr));

    std::vector<SERIES> series;
    ASSERT_TRUE(m_store->GetSeriesList(study, series));
    ASSERT_EQ(series.size(), 3u);
    for (const SERIES& s : series) {
        EXPECT_EQ(s.instances.size(), 1u) << s.seriesInstanceUID;
        EXPECT_EQ(s.modality, "CT");
    }

    intrusive_ptr<LocalStudies::Study> opened;
    ASSERT_TRUE(m_store->FindStudy(study, opened));
    ASSERT_TRUE(opened);
    LocalStudies::StudyFolder::SeriesEntry seriesEntry;
    EXPECT_TRUE(opened->FindSeriesRecord("1.2.3.9.100", seriesEntry));
    EXPECT_EQ(opened->GetObject("1.2.3.9.1"), opened->GetObject("1.2.3.9.1")) << "one object per instance";
    EXPECT_TRUE(opened->GetObject("1.2.3.9.1")->HasEncryptionKey());
    EXPECT_FALSE(opened->GetObject("1.2.3.404"));
    ASSERT_TRUE(m_store->FindStudy("1.2.3.404", opened));
    EXPECT_FALSE(opened) << "an unknown study opens as none";
}

TEST_F(StoredStudies, TheOriginOfObjectsIsRecordedForTheListedOnes)
{
    const auto object = AddSample(kSamples / "CT_small.dcm", false);
    ASSERT_TRUE(object);
    const std::string study = object->GetStudyInstanceUID();
    const std::string guid = "{00000000-0000-0000-0001-000000000002}";
    ASSERT_TRUE(m_store->UpdateStudyObjects(study, guid, "/remote", {object->GetSOPInstanceUID(), "1.2.3.404"}));
    intrusive_ptr<LocalStudies::Study> opened;
    ASSERT_TRUE(m_store->FindStudy(study, opened) && opened);
    std::string sourceGuid, path;
    opened->GetObject(object->GetSOPInstanceUID())->GetStudySourceKey(sourceGuid, path);
    EXPECT_EQ(sourceGuid, guid);
    EXPECT_EQ(path, "/remote");
    EXPECT_FALSE(m_store->UpdateStudyObjects("1.2.3.404", guid, "", {}));
}

TEST_F(StoredStudies, ReferencesHandedOverAreDroppedByTheBackgroundThreadOrAtClosing)
{
    const auto object = AddSample(kSamples / "CT_small.dcm", false);
    ASSERT_TRUE(object);
    const std::int32_t before = object->use_count();
    m_store->ReleaseLater(object);
    m_store->RetainObject(object);
    EXPECT_GE(object->use_count(), before + 1);
    // The background thread wakes at least every 100 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (object->use_count() != before + 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(object->use_count(), before + 1) << "only the retained reference is left";
    m_store->Close();
    EXPECT_EQ(object->use_count(), before) << "closing lets the retained reference go";
    m_store->ReleaseLater(object);
    m_store->RetainObject(object);
    EXPECT_EQ(object->use_count(), before) << "a closed store takes no references";
}

TEST_F(StoredStudies, AnswersNotReadyWhileTheCatalogueIsRebuilt)
{
    ASSERT_TRUE(AddSample(kSamples / "CT_small.dcm", false));
    m_store->Close();
    fs::remove(m_root / "studies.db");
    // The options are asked while the rebuild runs; they ask the store in turn.
    class ProbingOptions : public TestOptions {
    public:
        using TestOptions::TestOptions;
        bool GetPatientIDIsRC() override
        {
            if (store != nullptr) {
                int status = 0;
                openedDuringRebuild = store->Open(&status);
                statusDuringRebuild = status;
                readyDuringRebuild = store->IsReady();
            }
            return true;
        }
        Studies* store = nullptr;
        bool openedDuringRebuild = true;
        bool readyDuringRebuild = true;
        int statusDuringRebuild = 0;
    };
    auto options = intrusive_ptr<ProbingOptions>(new ProbingOptions(m_root));
    auto store = intrusive_ptr<Studies>(new Studies(options, nullptr));
    options->store = store.get();
    ASSERT_TRUE(store->Open(nullptr));
    options->store = nullptr;
    EXPECT_FALSE(options->openedDuringRebuild);
    EXPECT_EQ(options->statusDuringRebuild, Studies::kStatusNotReady);
    EXPECT_FALSE(options->readyDuringRebuild);
    EXPECT_TRUE(store->IsReady());
    store->Close();
}

TEST_F(StoredStudies, AWriterKilledWhileAddingLeavesEveryAcknowledgedObjectReadable)
{
    struct Case {
        const char* what;
        bool filed;              // killed after filing the object, before the answer
    };
    for (const Case& c : {Case{"killed once the object was filed", true}, Case{"killed as the add starts", false}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder / "store");
        fs::remove(m_folder / "acknowledged");
        KillWriterAndCheck(c.filed);
        if (HasFatalFailure())
            return;
    }
}

void StoredStudies::KillWriterAndCheck(bool filed)
{
    m_store->Close();
    int announced[2] = {-1, -1};
    ASSERT_EQ(pipe(announced), 0);
    std::string variable = std::string(kWriterVariable) + "=" + m_folder.string() + "|" +
                           (filed ? std::string("filed") : std::to_string(announced[1]));
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(variable.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()), 0);
    close(announced[1]);
    if (!filed) {
        // The writer says when it starts adding its seventh object; it dies in that add.
        pollfd ready{announced[0], POLLIN, 0};
        EXPECT_EQ(poll(&ready, 1, 60000), 1) << "the writer did not get going";
        kill(pid, SIGKILL);
    }
    close(announced[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended otherwise: " << status;

    std::vector<std::string> acknowledgedUids;
    {
        std::ifstream in(m_folder / "acknowledged");
        for (std::string line; std::getline(in, line);)
            acknowledgedUids.push_back(line);
    }
    m_store = intrusive_ptr<Studies>(new Studies(m_options, nullptr));
    ASSERT_TRUE(m_store->Open(nullptr));
    std::vector<STUDY> studies;
    ASSERT_TRUE(m_store->FindStudies(studies, {}, nullptr));
    ASSERT_EQ(studies.size(), 1u);
    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(studies[0].studyInstanceUID, study) && study);
    std::set<std::string> listed;
    for (const auto& record : study->GetObjectRecords()) {
        listed.insert(record.sopInstanceUID);
        // Every listed object is whole.
        const auto object = study->GetObject(record.sopInstanceUID);
        ASSERT_TRUE(object) << record.sopInstanceUID;
        ASSERT_TRUE(object->LoadDataset(false)) << record.sopInstanceUID;
        const auto pixels = object->GetElementData({0x7FE0, 0x0010});
        ASSERT_TRUE(pixels);
        intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
        EXPECT_TRUE(object->ReadFragment(pixels, pixels->Fragment(0).offset, pixels->Fragment(0).length, 1, fragment));
    }
    for (const std::string& uid : acknowledgedUids)
        EXPECT_TRUE(listed.count(uid)) << uid << " was acknowledged but is not listed";
    // The object being added when killed is listed once it was filed, and may be otherwise; the
    // kill from outside may even come after its answer.
    if (filed) {
        EXPECT_EQ(acknowledgedUids.size(), static_cast<std::size_t>(kKilledAt));
        EXPECT_EQ(listed.size(), acknowledgedUids.size() + 1);
    } else {
        EXPECT_GE(acknowledgedUids.size(), static_cast<std::size_t>(kKilledAt));
        EXPECT_LE(acknowledgedUids.size(), static_cast<std::size_t>(kKilledAt) + 1);
        EXPECT_LE(listed.size(), static_cast<std::size_t>(kKilledAt) + 1) << "at most the object being added when killed";
    }
    m_store->Close();
}

}  // namespace
