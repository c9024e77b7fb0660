// On-demand loading from a device through the process loader, with Orthanc on the loopback: the
// listing leaves placeholders and writes no object; object, grouped and whole-series requests
// fetch exactly what they ask for (the store's count) over at most the two workers'
// associations, which ReleaseAssociations releases; a withdrawn grouped request stops at its
// next member. The same by C-GET and by C-MOVE through the program's receiver.
#include "studies/OnDemandListing.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/StorageReceiver.h"
#include "localstudies/Studies.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/LoaderTask.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"
#include "studies/OpenStudies.h"
#include "studies/RemoteObjectFetch.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/localstudies/TestOptions.h"
#include "tests/studies/StoreOnlyState.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ondemandtests {

using namespace netpeers;
using utility::intrusive_ptr;
using ObjectPtr = intrusive_ptr<LocalStudies::IDicomObject>;
using Method = zodcm::StudiesSourceConfig::RetrieveMethod;
using LocalStudies::OnDemandLoadStatus;

constexpr char kDeviceIdentifier[] = "{7C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D3E4F}";

// Whether the line tells of an association the program opened: "DICOM: association to <device>
// accepted"; the receiver's lines of associations it takes are others.
bool OpensAssociation(const std::string& line)
{
    return line.find("DICOM: association to") != std::string::npos && line.find(" accepted") != std::string::npos;
}

std::size_t CountLinesWhere(const std::string& text, const std::function<bool(const std::string&)>& matches)
{
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (matches(line))
            ++count;
    return count;
}

// The most associations open at once by the log's lines: each acceptance opens one, each
// release ends one.
int MostOpenAtOnce(const std::string& log)
{
    int open = 0;
    int most = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (OpensAssociation(line))
            most = std::max(most, ++open);
        else if (line.find("DICOM: association release") != std::string::npos)
            --open;
    }
    return most;
}

// Orthanc holding a study of 2 series of 4, knowing the program's AE title at the receiver.
class Peers {
public:
    Peers()
    {
        m_study = MakeCtStudy(m_folder / "study", 7, 3, 4);
        if (!m_study.error.empty()) {
            m_error = m_study.error;
            return;
        }
        m_receiverPort = FreePort();
        fs::create_directories(m_folder / "orthanc");
        OrthancPeer::Options options;
        options.alwaysAllowMove = true;
        options.modalities.push_back({"program", Settings::kDefaultLocalAETitle, "127.0.0.1", m_receiverPort});
        m_orthanc = std::make_unique<OrthancPeer>(m_folder / "orthanc", options);
        if (!m_orthanc->Start()) {
            m_error = "Orthanc does not start: " + m_orthanc->Log();
            return;
        }
        for (const fs::path& file : m_study.AllFiles())
            if (!m_orthanc->Upload(file)) {
                m_error = "Orthanc does not take " + file.string();
                return;
            }
    }
    const std::string& Error() const { return m_error; }
    OrthancPeer& Orthanc() { return *m_orthanc; }
    const CtStudyFiles& Study() const { return m_study; }
    int ReceiverPort() const { return m_receiverPort; }

private:
    TemporaryFolder m_folder{"qv-ondemand"};
    CtStudyFiles m_study;
    int m_receiverPort = 0;
    std::unique_ptr<OrthancPeer> m_orthanc;
    std::string m_error;
};

class OnDemandRemote : public ::testing::TestWithParam<Method> {
public:
    static void SetUpTestSuite() { s_peers = new Peers(); }
    static void TearDownTestSuite()
    {
        // The process loader's workers hold no association to a peer that is gone.
        OnDemandLoad::ReleaseAssociations();
        delete s_peers;
        s_peers = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_peers->Error().empty()) << s_peers->Error();
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        ASSERT_TRUE(netpeers::UseTestNetworkTimeouts());
        ASSERT_TRUE(Settings::SetLocalAETitle(Settings::kDefaultLocalAETitle));
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        fs::create_directories(m_folder / "data");
        m_store = intrusive_ptr<LocalStudies::Studies>(
            new LocalStudies::Studies(intrusive_ptr<TestOptions>(new TestOptions(m_folder / "store")), nullptr));
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker([store = m_store] { return std::make_shared<qvtest::StoreOnlyState>(store); });

        m_device = std::make_shared<zodcm::StudiesSource>();
        m_device->key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        m_device->identifier = kDeviceIdentifier;
        m_device->description = "Orthanc";
        m_device->hostname = "127.0.0.1";
        m_device->port = s_peers->Orthanc().DicomPort();
        m_device->aeTitle = s_peers->Orthanc().AeTitle();
        m_device->retrieveMethod = GetParam();

        m_receiverServices = std::make_unique<CDICOMServices>(nullptr, nullptr);
        m_receiver = std::make_unique<zodcm::net::StorageReceiver>(
            *m_receiverServices, [device = *m_device] { return std::vector<zodcm::StudiesSource>{device}; });
        zodcm::net::ReceiverConfiguration configuration;
        configuration.plainPort = static_cast<std::uint32_t>(s_peers->ReceiverPort());
        configuration.bindAddress = "127.0.0.1";
        configuration.localAeTitle = Settings::kDefaultLocalAETitle;
        configuration.timeouts = {2, 2, 2};
        ASSERT_TRUE(m_receiver->Start(configuration).Succeeded());

        m_record.studyInstanceUID = s_peers->Study().studyInstanceUID;
        m_record.patientName = "On^Demand";
        m_record.sourceKey.kind = m_device->key.kind;
        m_record.sourceKey.index = m_device->key.serial;
    }

    void TearDown() override
    {
        OnDemandLoad::WaitForRunningTasks();
        ReleaseWorkers();
        m_receiver->Stop();
        if (const auto open = OpenStudies().FindStudy(m_record.studyInstanceUID))
            OpenStudies().RemoveStudy(open);
        IGlobalState::Shutdown();
        m_store->Close();
        eventlog::TheLogger().Close();
    }

    // Asks the workers to release and waits until no association is left open.
    void ReleaseWorkers()
    {
        for (int round = 0; round < 2; ++round)
            if (!WaitUntil([&] {
                    OnDemandLoad::ReleaseAssociations();
                    OnDemandLoad::detail::Loader::Instance().Wake();
                    const std::string log = Log();
                    return CountLinesWhere(log, OpensAssociation) <= CountLines(log, "DICOM: association release");
                }))
                ADD_FAILURE() << "an association stays open:\n" << Log();
    }

    std::string Log() const { return ReadText(m_log); }

    // The objects the store holds of the study, or of one of its series.
    std::size_t StoredCount(std::optional<std::size_t> seriesIndex = std::nullopt)
    {
        std::vector<LocalStudies::Studies::ListedObject> objects;
        std::vector<std::string> series;
        if (seriesIndex)
            series.push_back(s_peers->Study().series.at(*seriesIndex).seriesInstanceUID);
        if (!m_store->ListStudyObjects(objects, m_record.studyInstanceUID, seriesIndex ? &series : nullptr))
            return 0;
        return objects.size();
    }

    // The placeholders of the series with this UID in the open study, in the order of the files.
    std::vector<intrusive_ptr<odm::VirtualImage_C>> Placeholders(std::size_t seriesIndex)
    {
        std::vector<intrusive_ptr<odm::VirtualImage_C>> found;
        const auto study = OpenStudies().FindStudy(m_record.studyInstanceUID);
        if (!study)
            return found;
        const CtStudyFiles::Series& wanted = s_peers->Study().series.at(seriesIndex);
        for (const auto& series : study->GetSeriesList(false)) {
            if (!series || series->GetSeriesUID() != wanted.seriesInstanceUID)
                continue;
            const auto list = series->GetVirtualImages(true);
            for (const std::string& uid : wanted.sopInstanceUIDs)
                if (list)
                    for (const auto& placeholder : list->GetItems())
                        if (placeholder && placeholder->GetSopInstanceUid() == uid)
                            found.push_back(placeholder);
        }
        return found;
    }

    intrusive_ptr<odm::SeriesBase_C> SeriesOf(std::size_t seriesIndex)
    {
        const auto placeholders = Placeholders(seriesIndex);
        return placeholders.empty() ? nullptr : placeholders.front()->GetSeries();
    }

    void List()
    {
        CDICOMServices services(nullptr, nullptr);
        const OnDemandListing::Result listed = OnDemandListing::ListStudy(services, m_device, m_record);
        ASSERT_TRUE(listed.listed) << listed.reason;
        ASSERT_EQ(listed.placeholders.size(), s_peers->Study().ObjectCount());
        ASSERT_TRUE(listed.stored.empty());
        services.ReleaseAssociation(false);
    }

    static void WaitForEvent(HANDLE event)
    {
        OnDemandLoad::detail::WaitWithMessageDispatch({event});
        CloseHandle(event);
    }

    static Peers* s_peers;
    TemporaryFolder m_folder{"qv-ondemand-store"};
    fs::path m_log = m_folder / "program.log";
    intrusive_ptr<LocalStudies::Studies> m_store;
    std::shared_ptr<zodcm::StudiesSource> m_device;
    std::unique_ptr<CDICOMServices> m_receiverServices;
    std::unique_ptr<zodcm::net::StorageReceiver> m_receiver;
    STUDY m_record;
};

Peers* OnDemandRemote::s_peers = nullptr;

TEST_P(OnDemandRemote, TheListingLeavesPlaceholdersAndWritesNoObject)
{
    List();
    EXPECT_EQ(StoredCount(), 0u);
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
    const auto placeholders = Placeholders(0);
    ASSERT_EQ(placeholders.size(), 4u);
    const ObjectPtr object = placeholders.front()->GetObject();
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
    EXPECT_EQ(object->GetSOPInstanceUID(), s_peers->Study().series[0].sopInstanceUIDs[0]);
    EXPECT_EQ(object->GetSeriesInstanceUID(), s_peers->Study().series[0].seriesInstanceUID);
    EXPECT_EQ(object->GetStudyInstanceUID(), s_peers->Study().studyInstanceUID);
    EXPECT_EQ(object->GetSOPClassUID(), kCtImageStorage);
    ASSERT_NE(object->GetSource(), nullptr);
    EXPECT_EQ(object->GetSource()->identifier, kDeviceIdentifier);
    EXPECT_EQ(CountLines(Log(), "C-GET"), 0u);
    EXPECT_EQ(CountLines(Log(), "C-MOVE"), 0u);
}

TEST_P(OnDemandRemote, ObjectGroupedAndSeriesRequestsFetchExactlyTheAskedObjects)
{
    List();
    const auto first = Placeholders(0);
    ASSERT_EQ(first.size(), 4u);

    // One object.
    OnDemandLoad::LoadObjectAndWait(first[0]->GetObject(), OnDemandLoad::PriorityTop);
    EXPECT_EQ(first[0]->GetObject()->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(StoredCount(), 1u);

    // Two more of the same series as one grouped request: one request of both.
    {
        const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        const auto handle = OnDemandLoad::detail::Loader::Instance().LoadGroupedObjects(
            {first[1]->GetObject(), first[2]->GetObject()}, [done] { SetEvent(done); }, OnDemandLoad::PriorityHigh);
        ASSERT_NE(handle, nullptr);
        WaitForEvent(done);
    }
    EXPECT_EQ(StoredCount(), 3u);
    EXPECT_EQ(first[3]->GetObject()->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);

    // The whole second series.
    {
        const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        OnDemandLoad::Image::detail::Task task = OnDemandLoad::LoadImagesOfSeries(
            SeriesOf(1), [done] { SetEvent(done); }, OnDemandLoad::PriorityHigh);
        ASSERT_FALSE(task.IsEmpty());
        WaitForEvent(done);
    }
    EXPECT_EQ(StoredCount(), 7u);
    EXPECT_TRUE(Placeholders(1).empty()) << "the series' placeholders were replaced";
    EXPECT_EQ(Placeholders(2).size(), 4u) << "the third series was not asked for";
    EXPECT_EQ(s_peers->Orthanc().InstanceCount(), 12);

    const std::string method = GetParam() == Method::Get ? "C-GET" : "C-MOVE";
    EXPECT_GE(CountLines(Log(), method + " of image"), 3u);
    EXPECT_LE(MostOpenAtOnce(Log()), 2) << Log();
    ReleaseWorkers();
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
}

TEST_P(OnDemandRemote, AWithdrawnGroupedRequestStopsAtTheNextMember)
{
    List();
    const auto first = Placeholders(0);
    const auto second = Placeholders(1);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    const std::string method = GetParam() == Method::Get ? "C-GET" : "C-MOVE";
    auto& loader = OnDemandLoad::detail::Loader::Instance();
    const auto runGrouped = [&](OnDemandLoad::Grouped::detail::Content::Objects objects) {
        return loader.LoadGroupedObjects(
            std::move(objects), [] {}, OnDemandLoad::PriorityHigh);
    };
    // A first grouped request leaves its worker, which keeps the grouped lane, an association.
    {
        const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        const auto handle = loader.LoadGroupedObjects(
            {first[0]->GetObject()}, [done] { SetEvent(done); }, OnDemandLoad::PriorityHigh);
        ASSERT_NE(handle, nullptr);
        WaitForEvent(done);
    }
    ASSERT_EQ(StoredCount(), 1u);
    ASSERT_EQ(CountLines(Log(), method + " of image"), 1u) << Log();

    // Orthanc holds still: the first series' request is in flight when the request is withdrawn.
    s_peers->Orthanc().Process().Suspend();
    const auto handle =
        runGrouped({first[1]->GetObject(), first[2]->GetObject(), second[0]->GetObject(), second[1]->GetObject()});
    ASSERT_NE(handle, nullptr);
    const bool sent = WaitUntil([&] { return CountLines(Log(), method + " of image") >= 2; });
    loader.WaitForGrouped(handle);
    s_peers->Orthanc().Process().Resume();
    ASSERT_TRUE(sent) << Log();
    EXPECT_EQ(CountLines(Log(), method + " of image"), 2u) << "no request for the next member's series\n" << Log();
    EXPECT_EQ(CountLines(Log(), "cancelled: C-CANCEL sent"), 1u) << Log();
    EXPECT_TRUE(handle->cancelled.load());
    EXPECT_LT(handle->progress.load(), 4u);
    for (const auto& placeholder : second)
        EXPECT_EQ(placeholder->GetObject()->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
    // Orthanc, resumed, may still send what the cancelled C-MOVE asked for (it does not heed
    // C-CANCEL): the receiver files those as any unasked objects. Nothing of the next series.
    EXPECT_EQ(StoredCount(1), 0u);

    // The next request goes on, on a new association.
    OnDemandLoad::LoadObjectAndWait(second[0]->GetObject(), OnDemandLoad::PriorityTop);
    EXPECT_EQ(second[0]->GetObject()->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(StoredCount(1), 1u);
    ReleaseWorkers();
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
}

// A worker keeps its association while it is busy and while idle for up to ten seconds on the
// loader's clock (injected here, so that no test waits for them to pass); a nanosecond more
// releases it.
TEST_P(OnDemandRemote, AnIdleWorkerReleasesItsAssociationOnceIdleForMoreThanTenSecondsOnTheLoadersClock)
{
    List();
    const auto first = Placeholders(0);
    ASSERT_EQ(first.size(), 4u);
    std::atomic<OnDemandLoad::detail::SteadyTime> now{1'000'000'000};
    std::mutex lookedLock;
    std::map<std::thread::id, int> looked; // each worker's idle passes since the clock last moved
    OnDemandLoad::detail::Loader::Options options;
    options.clock = [&now] { return now.load(); };
    options.idleWait = std::chrono::milliseconds(5);
    options.idlePass = [&] {
        std::lock_guard guard(lookedLock);
        ++looked[std::this_thread::get_id()];
    };
    OnDemandLoad::detail::Loader loader(std::move(options));
    struct Stop {
        OnDemandLoad::detail::Loader& loader;
        ~Stop() { loader.Stop(); }
    } stop{loader};
    // A worker checks its idle time at the top of its loop and passes at the bottom: a pass
    // counted after the clock moved may close a loop whose check read the old time, so each
    // worker passes twice before the test looks.
    const auto advanceAndLetBothLook = [&](OnDemandLoad::detail::SteadyTime by) {
        {
            std::lock_guard guard(lookedLock);
            looked.clear();
        }
        now += by;
        return WaitUntil([&] {
            loader.Wake();
            std::lock_guard guard(lookedLock);
            return looked.size() == 2 &&
                   std::all_of(looked.begin(), looked.end(), [](const auto& passes) { return passes.second >= 2; });
        });
    };
    // The listing's own associations came and went before.
    const std::size_t listingOpened = CountLinesWhere(Log(), OpensAssociation);
    const std::size_t listingReleased = CountLines(Log(), "DICOM: association release");
    const auto releases = [&] { return CountLines(Log(), "DICOM: association release") - listingReleased; };

    for (std::size_t index : {0u, 1u}) {
        const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        const auto handle = loader.LoadObject(
            first[index]->GetObject(), [done] { SetEvent(done); }, OnDemandLoad::PriorityTop);
        ASSERT_NE(handle.task, nullptr);
        WaitForEvent(done);
        ASSERT_EQ(first[index]->GetObject()->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    }
    const std::size_t opened = CountLinesWhere(Log(), OpensAssociation) - listingOpened;
    ASSERT_GE(opened, 1u);
    ASSERT_LE(opened, 2u);
    EXPECT_EQ(releases(), 0u) << "kept between fetches\n" << Log();

    // The fetches ended with the clock where it stands: exactly ten seconds idle keep it.
    ASSERT_TRUE(advanceAndLetBothLook(10'000'000'000));
    EXPECT_EQ(releases(), 0u) << "ten seconds idle keep the association\n" << Log();

    ASSERT_TRUE(advanceAndLetBothLook(1));
    EXPECT_TRUE(WaitUntil([&] { return releases() == opened; })) << Log();
    EXPECT_EQ(CountLinesWhere(Log(), OpensAssociation) - listingOpened, opened) << "nothing opened meanwhile";
}

// The object and image queues may hand one object to two workers at once. The second one's
// fetch starts while the first one's is held up at the device: it asks the device for nothing
// and finds the object filed once the first one's fetch ends.
TEST_P(OnDemandRemote, AnObjectAnotherWorkerFetchesIsWaitedForNotAskedAgain)
{
    List();
    const auto placeholders = Placeholders(1);
    ASSERT_FALSE(placeholders.empty());
    const ObjectPtr object = placeholders.front()->GetObject();
    const std::string asked = GetParam() == Method::Get ? "C-GET of" : "C-MOVE of";

    std::thread first([&] {
        CDICOMServices services(nullptr, nullptr);
        RemoteObjectFetch::Fetch(&services, {object});
        services.ReleaseAssociation(false);
    });
    // Held up with its request sent, for far less than the DIMSE timeout.
    const bool sent = WaitUntil([&] { return CountLines(Log(), asked) == 1; });
    if (sent)
        s_peers->Orthanc().Process().Suspend();
    std::atomic<bool> secondStarted{false};
    std::thread second([&] {
        CDICOMServices services(nullptr, nullptr);
        secondStarted = true;
        RemoteObjectFetch::Fetch(&services, {object});
        services.ReleaseAssociation(false);
    });
    EXPECT_TRUE(WaitUntil([&] { return secondStarted.load(); }));
    if (sent)
        s_peers->Orthanc().Process().Resume();
    first.join();
    second.join();
    ASSERT_TRUE(sent) << Log();

    EXPECT_EQ(CountLines(Log(), asked), 1u) << Log();
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded) << Log();
    EXPECT_EQ(CountLines(Log(), "WARNING"), 0u) << Log();
    EXPECT_EQ(StoredCount(1), 1u);
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
}

INSTANTIATE_TEST_SUITE_P(ByMethod, OnDemandRemote, ::testing::Values(Method::Get, Method::Move),
                         [](const ::testing::TestParamInfo<Method>& method) {
                             return method.param == Method::Get ? std::string("Get") : std::string("Move");
                         });

}
