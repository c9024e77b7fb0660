// The retrieval jobs against Orthanc on the loopback, on a real store the study model reaches:
// a device's study opened through the queue manager is listed at image level and retrieved by
// C-GET while the loader waits, only its missing objects when half of it is stored; Orthanc
// stopped by SIGSTOP interrupts each run, the job fails after its third and the user is told; a
// device that loads on demand has its study listed, with placeholders and nothing stored.
// The job timers run on an injected tick counter that stands still: the network's own timeouts
// (2 s) end each silent run.
#include "tests/studies/ImportTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/ReceiverFixture.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/StorageReceiver.h"
#include "localstudies/Studies.h"
#include "settings/NetworkSettings.h"
#include "studies/CEventHandler.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/GlobalState.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/StudyLoadJob.h"
#include "studies/StudyLoadProgress.h"
#include "tests/localstudies/TestOptions.h"
#include "tests/studies/StoreOnlyState.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace retrievaljobs {

using namespace netpeers;
using JobPtr = utility::intrusive_ptr<CJob>;

constexpr char kDeviceIdentifier[] = "{3E1F0B52-7A0C-4D2E-8B61-2F4C9D0A7E21}";

// The loader's load of the study from the store is not what these tests look at: a load job that
// reports one step stands in for it.
class SteppingLoad final : public IStudyLoadJob {
public:
    bool LoadFromLocalStore(IMainFrame*, CEventHandler& progress, std::shared_ptr<zodcm::StudiesSource>) override
    {
        progress.SetRange(0, 1, 1);
        progress.StepIt();
        return true;
    }
    void FinishLoad(IMainFrame*, CEventHandler&, std::shared_ptr<zodcm::StudiesSource>) override {}
};

class RetrievalJobsLiveTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_folder = new TemporaryFolder("qv-jobs-live");
        s_study = new CtStudyFiles(MakeCtStudy(s_folder->Path() / "study", 7, 2, 3));
        fs::create_directories(s_folder->Path() / "orthanc");
        // Orthanc answers only the modalities it knows: the program's AE title is one.
        OrthancPeer::Options options;
        s_receiverPort = FreePort();
        options.alwaysAllowMove = true;
        options.modalities.push_back({"program", Settings::kDefaultLocalAETitle, "127.0.0.1", s_receiverPort});
        s_orthanc = new OrthancPeer(s_folder->Path() / "orthanc", options);
        if (!s_study->error.empty()) {
            s_error = "the study cannot be made: " + s_study->error;
        } else if (!s_orthanc->Start()) {
            s_error = "Orthanc does not start: " + s_orthanc->Log();
        } else {
            for (const fs::path& file : s_study->AllFiles())
                if (!s_orthanc->Upload(file))
                    s_error = "Orthanc does not take " + file.string();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_orthanc;
        delete s_study;
        delete s_folder;
        s_orthanc = nullptr;
        s_study = nullptr;
        s_folder = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        ASSERT_TRUE(netpeers::UseTestNetworkTimeouts());
        ASSERT_TRUE(Settings::SetLocalAETitle(Settings::kDefaultLocalAETitle));
        setenv("XDG_DATA_HOME", (m_folder.Path() / "data").c_str(), 1);
        fs::create_directories(m_folder.Path() / "data");
        m_store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(
            utility::intrusive_ptr<TestOptions>(new TestOptions(m_folder.Path() / "store")), nullptr));
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker([store = m_store] { return std::make_shared<qvtest::StoreOnlyState>(store); });
        IStudyLoadJob::RegisterMaker(
            [](const utility::intrusive_ptr<Study_C>&) { return std::make_unique<SteppingLoad>(); });
        m_frames.frames->mainFrame.manager = &m_manager;

        m_device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        m_device.identifier = kDeviceIdentifier;
        m_device.description = "Orthanc";
        m_device.hostname = "127.0.0.1";
        m_device.port = s_orthanc->DicomPort();
        m_device.aeTitle = s_orthanc->AeTitle();
        m_device.productPacs = false;
        m_device.queryRetrieveAtSeriesAndImageLevel = true;
        m_device.retrieveOnlyMissingObjects = true;
        m_device.loadImagesOnDemand = false;
        StudiesSourceRegistry::AddSource(m_device);
        m_manager.Start();
    }
    void TearDown() override
    {
        if (s_orthanc != nullptr && s_orthanc->Process().IsRunning())
            s_orthanc->Process().Resume();
        m_manager.Stop();
        IStudyLoadJob::RegisterMaker(nullptr);
        StudiesSourceRegistry::Clear();
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        if (m_store)
            m_store->Close();
        eventlog::TheLogger().Close();
    }

    STUDY Record(const std::vector<std::string>& chosenSeries = {}) const
    {
        STUDY record;
        record.studyInstanceUID = s_study->studyInstanceUID;
        record.patientName = "CT^SMALL";
        record.sourceKey.kind = zodcm::StudiesSourceKey::kRemoteDevice;
        record.sourceKey.index = m_device.key.serial;
        for (const std::string& uid : chosenSeries) {
            SERIES series;
            series.seriesInstanceUID = uid;
            record.series.push_back(series);
        }
        return record;
    }

    // Opens the study through the queue manager; the job made for it once it has finished.
    JobPtr OpenAndWait(const STUDY& record)
    {
        const std::size_t finishedBefore = FinishedCount();
        if (!m_manager.LoadStudies(&m_owner, {record}, {}, false))
            return nullptr;
        if (!loadingtest::Eventually([&] { return FinishedCount() > finishedBefore; }))
            return nullptr;
        std::lock_guard guard(m_manager.jobLock);
        return m_manager.finishedJobs.Jobs().front();
    }
    std::size_t FinishedCount()
    {
        std::lock_guard guard(m_manager.jobLock);
        return m_manager.finishedJobs.GetCount();
    }

    std::set<std::string> StoredInstances()
    {
        std::vector<LocalStudies::Studies::ListedObject> objects;
        std::set<std::string> uids;
        if (m_store->ListStudyObjects(objects, s_study->studyInstanceUID, nullptr))
            for (const LocalStudies::Studies::ListedObject& object : objects)
                uids.insert(object.sopInstanceUID);
        return uids;
    }

    std::string Log() const { return ReadText(m_log); }

    static TemporaryFolder* s_folder;
    static CtStudyFiles* s_study;
    static OrthancPeer* s_orthanc;
    static std::string s_error;
    static int s_receiverPort; // the program's receiver, when a test starts it

    TemporaryFolder m_folder{"qv-jobs-store"};
    fs::path m_log = m_folder.Path() / "program.log";
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
    importtest::CleanImportState m_clean;
    loadingtest::FramesGuard m_frames;
    loadingtest::RecordingFrame m_owner;
    loadingtest::ReportRecorder m_reports;
    loadingtest::AnsweringMessageBox m_box{IDOK};
    zodcm::StudiesSource m_device;
    CQueueManager m_manager{[] { return 1000u; }};
};

TemporaryFolder* RetrievalJobsLiveTest::s_folder = nullptr;
CtStudyFiles* RetrievalJobsLiveTest::s_study = nullptr;
OrthancPeer* RetrievalJobsLiveTest::s_orthanc = nullptr;
std::string RetrievalJobsLiveTest::s_error;
int RetrievalJobsLiveTest::s_receiverPort = 0;

TEST_F(RetrievalJobsLiveTest, AStudyIsListedAndOnlyItsMissingObjectsAreRetrievedWhileTheLoaderWaits)
{
    const CtStudyFiles::Series& first = s_study->series[0];
    const CtStudyFiles::Series& second = s_study->series[1];

    // The first series alone: its objects arrive, the study opens.
    const JobPtr firstJob = OpenAndWait(Record({first.seriesInstanceUID}));
    ASSERT_TRUE(firstJob) << Log();
    EXPECT_EQ(firstJob->GetState(), CJob::kCompleted) << Log();
    EXPECT_EQ(firstJob->GetType(), CJob::kStoreRetrieval);
    EXPECT_EQ(firstJob->CountWithStatus(CJob::kReceivedObject), 3);
    EXPECT_EQ(StoredInstances(), std::set<std::string>(first.sopInstanceUIDs.begin(), first.sopInstanceUIDs.end()));
    ASSERT_TRUE(m_reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    EXPECT_EQ(m_reports.StatesOf(s_study->studyInstanceUID), (std::vector<std::int32_t>{0, 5, 6, 7}));
    EXPECT_FALSE(m_reports.StudiesWith(StudyLoadProgress::kWaitingForJob).empty());
    EXPECT_EQ(m_reports.StudiesWith(StudyLoadProgress::kJobCompleted).size(), 1u);

    // Then the whole study: the stored half is listed as stored, only the rest is asked for.
    const JobPtr wholeJob = OpenAndWait(Record());
    ASSERT_TRUE(wholeJob) << Log();
    ASSERT_NE(wholeJob, firstJob);
    EXPECT_EQ(wholeJob->GetState(), CJob::kCompleted) << Log();
    for (const std::string& uid : first.sopInstanceUIDs)
        EXPECT_EQ(wholeJob->GetResult(uid), CJob::kAlreadyStored) << uid;
    for (const std::string& uid : second.sopInstanceUIDs)
        EXPECT_EQ(wholeJob->GetResult(uid), CJob::kReceivedObject) << uid;
    EXPECT_EQ(wholeJob->CountObjects(true, true, true), 6);
    EXPECT_EQ(StoredInstances().size(), 6u);
    EXPECT_EQ(m_box.Shown(), 0);
}

TEST_F(RetrievalJobsLiveTest, ASuspendedDeviceInterruptsEachRunAndTheJobFailsAfterTheThirdWithTheUserTold)
{
    s_orthanc->Process().Suspend();
    const JobPtr job = OpenAndWait(Record({s_study->series[0].seriesInstanceUID}));
    s_orthanc->Process().Resume();
    ASSERT_TRUE(job) << Log();
    EXPECT_EQ(job->GetState(), CJob::kFailed);
    EXPECT_EQ(job->runs, CQueueManager::kMaxRuns);
    EXPECT_NE(Log().find("failed after 3 runs"), std::string::npos) << Log();
    EXPECT_TRUE(StoredInstances().empty());

    ASSERT_TRUE(m_reports.WaitFor(StudyLoadProgress::kCancelled, 1));
    EXPECT_EQ(m_box.Shown(), 1);
    EXPECT_EQ(m_reports.StudiesWith(StudyLoadProgress::kJobNotCompleted).size(), 1u);
    EXPECT_TRUE(m_reports.StudiesWith(StudyLoadProgress::kLoaded).empty());

    // Answering again, the device serves the next job.
    const JobPtr next = OpenAndWait(Record({s_study->series[0].seriesInstanceUID}));
    ASSERT_TRUE(next) << Log();
    ASSERT_NE(next, job);
    EXPECT_EQ(next->GetState(), CJob::kCompleted) << Log();
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(StoredInstances().size(), 3u);
}

} // namespace retrievaljobs

namespace retrievaljobs {

TEST_F(RetrievalJobsLiveTest, AnOnDemandDevicesStudyIsListedWithPlaceholdersAndNothingIsStored)
{
    StudiesSourceRegistry::Clear();
    m_device.loadImagesOnDemand = true;
    StudiesSourceRegistry::AddSource(m_device);

    const JobPtr job = OpenAndWait(Record());
    ASSERT_TRUE(job) << Log();
    EXPECT_EQ(job->GetType(), CJob::kOnDemandListing);
    EXPECT_EQ(job->GetState(), CJob::kCompleted) << Log();
    EXPECT_EQ(job->CountWithStatus(CJob::kOutstandingDeferred), 6);
    EXPECT_EQ(job->CountObjects(true, true, true), 6);
    EXPECT_TRUE(StoredInstances().empty());
    ASSERT_TRUE(m_reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    EXPECT_EQ(m_box.Shown(), 0);
}

} // namespace retrievaljobs

namespace retrievaljobs {

// Only a device that lists the study's instances (it answers at image level) opens it for
// on-demand loading; one that does not is retrieved into the store whole, "LoadImagesOnDemand"
// or not.
TEST_F(RetrievalJobsLiveTest, OnlyADeviceThatAnswersAtImageLevelHasItsStudyLoadedOnDemand)
{
    const std::int32_t all = static_cast<std::int32_t>(s_study->ObjectCount());
    const struct {
        const char* name;
        bool atImageLevel;
        bool loadImagesOnDemand;
        std::uint32_t jobType;
        std::int32_t deferred;
        std::size_t stored;
    } cases[] = {
        {"study level, on demand", false, true, CJob::kStoreRetrieval, 0, s_study->ObjectCount()},
        {"study level, not on demand", false, false, CJob::kStoreRetrieval, 0, s_study->ObjectCount()},
        // Last: the open study's images are then fetched on demand, after these checks.
        {"image level, on demand", true, true, CJob::kOnDemandListing, all, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_store->DeleteStudy(s_study->studyInstanceUID) || StoredInstances().empty());
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        StudiesSourceRegistry::Clear();
        m_device.loadImagesOnDemand = c.loadImagesOnDemand;
        m_device.queryRetrieveAtSeriesAndImageLevel = c.atImageLevel;
        StudiesSourceRegistry::AddSource(m_device);

        const JobPtr job = OpenAndWait(Record());
        ASSERT_TRUE(job) << Log();
        EXPECT_EQ(job->GetType(), c.jobType);
        EXPECT_EQ(job->GetState(), CJob::kCompleted) << Log();
        EXPECT_EQ(job->CountWithStatus(CJob::kOutstandingDeferred), c.deferred);
        EXPECT_EQ(StoredInstances().size(), c.stored);
        // Nothing listed: one request for the whole study, none for images; listed on demand, the
        // study is not asked for.
        const bool whole = c.jobType == CJob::kStoreRetrieval;
        EXPECT_EQ(Log().find("C-GET of study " + s_study->studyInstanceUID) != std::string::npos, whole) << Log();
        if (whole) {
            EXPECT_EQ(Log().find("C-GET of images"), std::string::npos) << Log();
        }
    }
}

} // namespace retrievaljobs

namespace retrievaljobs {

// A device that retrieves by C-MOVE sends the study's objects to the program's receiver; the job
// counts each as it arrives, and the loader's reports of the job, while it waits and once the job
// completed, carry those counts.
TEST_F(RetrievalJobsLiveTest, TheLoadersReportsOfAJobRetrievedByCMoveCarryItsArrivals)
{
    StudiesSourceRegistry::Clear();
    m_device.retrieveMethod = zodcm::StudiesSourceConfig::RetrieveMethod::Move;
    StudiesSourceRegistry::AddSource(m_device);
    CDICOMServices receiverServices(nullptr, nullptr);
    zodcm::net::StorageReceiver receiver(receiverServices,
                                         [device = m_device] { return std::vector<zodcm::StudiesSource>{device}; });
    zodcm::net::ReceiverConfiguration configuration;
    configuration.plainPort = static_cast<std::uint32_t>(s_receiverPort);
    configuration.bindAddress = "127.0.0.1";
    configuration.localAeTitle = Settings::kDefaultLocalAETitle;
    configuration.timeouts = {kTimeout, kTimeout, kTimeout};
    ASSERT_TRUE(receiver.Start(configuration).Succeeded());

    const CtStudyFiles::Series& series = s_study->series[0];
    const JobPtr job = OpenAndWait(Record({series.seriesInstanceUID}));
    ASSERT_TRUE(job) << Log();
    EXPECT_EQ(job->GetState(), CJob::kCompleted) << Log();
    EXPECT_NE(Log().find("C-MOVE of"), std::string::npos) << Log();
    EXPECT_EQ(job->CountWithStatus(CJob::kReceivedObject), 3);
    EXPECT_EQ(StoredInstances(), std::set<std::string>(series.sopInstanceUIDs.begin(), series.sopInstanceUIDs.end()));
    ASSERT_TRUE(m_reports.WaitFor(StudyLoadProgress::kLoaded, 1));

    const auto completed = m_reports.ReportsWith(StudyLoadProgress::kJobCompleted);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed.front().receivedObjects, 3u);
    // While the loader waits, each report shows the arrivals so far: never more than came, never
    // fewer than the report before.
    const auto waiting = m_reports.ReportsWith(StudyLoadProgress::kWaitingForJob);
    ASSERT_FALSE(waiting.empty());
    for (std::size_t index = 0; index < waiting.size(); ++index) {
        EXPECT_LE(waiting[index].receivedObjects, 3u);
        if (index > 0) {
            EXPECT_GE(waiting[index].receivedObjects, waiting[index - 1].receivedObjects);
        }
    }
    receiver.Stop();
}

} // namespace retrievaljobs
