// Retrieval from a peer of the test's own that answers as it is told: the C-GET failure and
// warning statuses, a cancel the peer honours, an object cut off in the middle by a dropped
// connection, and a device that refuses lists of instances (the loader's fetch then asks one at
// a time). Each ends with its reason; nothing half-written stays in the store or its staging.
#include "studies/RemoteObjectFetch.h"
#include "studies/RemoteRetrieve.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "localstudies/Study.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "tests/localstudies/TestOptions.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/SameDataSet.h"
#include "tests/studies/net/ScriptedRetrieveScp.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcfilefo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace scriptedretrieve {

using namespace netpeers;
using LocalStudies::OnDemandLoadStatus;
using utility::intrusive_ptr;
using zodcm::net::RetrieveLevel;
using zodcm::net::RetrieveOutcome;
using zodcm::net::RetrieveRequest;

class StoreServices : public CDICOMServices {
public:
    explicit StoreServices(intrusive_ptr<LocalStudies::Studies> store)
        : CDICOMServices(nullptr, nullptr), m_store(std::move(store))
    {
    }
    intrusive_ptr<LocalStudies::IStudies> GetLocalStudies() override { return m_store; }

private:
    intrusive_ptr<LocalStudies::Studies> m_store;
};

class ScriptedRetrieveTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_folder = new TemporaryFolder("qv-scripted-retrieve");
        s_study = new CtStudyFiles(MakeCtStudy(s_folder->Path() / "study", 11, 1, 5));
    }
    static void TearDownTestSuite()
    {
        delete s_study;
        s_study = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_study->error.empty()) << s_study->error;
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
    }
    void TearDown() override
    {
        m_store->Close();
        eventlog::TheLogger().Close();
    }

    static const CtStudyFiles::Series& Series() { return s_study->series.at(0); }

    // The peer as a device; each test names its own, so that what the process remembers of a
    // device (one that refuses lists) is not another test's.
    zodcm::StudiesSource Device(const ScriptedRetrieveScp& peer, const std::string& identifier) const
    {
        zodcm::StudiesSource device;
        device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        device.identifier = identifier;
        device.description = "Scripted";
        device.hostname = "127.0.0.1";
        device.port = peer.Port();
        device.aeTitle = ScriptedRetrieveScp::kAeTitle;
        device.productPacs = false;
        return device;
    }

    std::set<std::string> Stored()
    {
        std::vector<LocalStudies::Studies::ListedObject> objects;
        std::set<std::string> uids;
        if (m_store->ListStudyObjects(objects, s_study->studyInstanceUID, nullptr))
            for (const auto& object : objects)
                uids.insert(object.sopInstanceUID);
        return uids;
    }

    // Every stored object of the study parses whole.
    void ExpectStoredObjectsWhole()
    {
        intrusive_ptr<LocalStudies::Study> study;
        if (!m_store->FindStudy(s_study->studyInstanceUID, study) || !study)
            return;
        for (const auto& entry : study->GetObjectRecords()) {
            const auto object = study->GetObject(entry.sopInstanceUID);
            ASSERT_TRUE(object) << entry.sopInstanceUID;
            DcmFileFormat file;
            EXPECT_TRUE(object->ReadFileFormat(file)) << entry.sopInstanceUID;
        }
    }

    std::string Log() const { return ReadText(m_log); }
    static std::size_t CountOf(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    static TemporaryFolder* s_folder;
    static CtStudyFiles* s_study;
    TemporaryFolder m_folder{"qv-scripted-retrieve-store"};
    fs::path m_log = m_folder / "program.log";
    intrusive_ptr<LocalStudies::Studies> m_store;
};

TemporaryFolder* ScriptedRetrieveTest::s_folder = nullptr;
CtStudyFiles* ScriptedRetrieveTest::s_study = nullptr;

// The final statuses of a C-GET that does not fully succeed: each its end, its reason naming
// device and status (in the result and the log), and exactly the whole objects that came stored.
TEST_F(ScriptedRetrieveTest, TheFinalStatusOfACGetDecidesItsEndAndReason)
{
    const auto& series = Series();
    const struct {
        const char* name;
        ScriptedRetrieveScp::Script script;
        RetrieveOutcome::End end;
        std::size_t stored;
        std::vector<std::string> failed;
        std::vector<std::string> reasonHolds;
    } cases[] = {
        {"out of resources, nothing sent",
         {.finalStatus = 0xA702, .errorComment = "no room"},
         RetrieveOutcome::End::Failed,
         0,
         {},
         {"0xA702", "out of resources", "no room"}},
        {"warning: one of three failed",
         {.objects = {series.files[0], series.files[1]},
          .finalStatus = 0xB000,
          .failedInstances = {series.sopInstanceUIDs[2]}},
         RetrieveOutcome::End::Partial,
         2,
         {series.sopInstanceUIDs[2]},
         {"0xB000", "1 failed"}},
        {"cancelled though nobody asked",
         {.objects = {series.files[0]}, .finalStatus = 0xFE00},
         RetrieveOutcome::End::Failed,
         1,
         {},
         {"0xFE00"}},
        {"unable to process", {.finalStatus = 0xC000}, RetrieveOutcome::End::Failed, 0, {}, {"0xC000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_store->DeleteStudy(s_study->studyInstanceUID) || Stored().empty());
        ScriptedRetrieveScp peer(c.script);
        ASSERT_TRUE(peer.Start());
        StoreServices services(m_store);
        const RetrieveOutcome outcome =
            RemoteRetrieve::Run(services, Device(peer, "{2E7A1B90-0C44-4F0D-9B61-3D5C7E8F9A01}"),
                                {RetrieveLevel::Series, s_study->studyInstanceUID, series.seriesInstanceUID, {}, {}});
        EXPECT_EQ(outcome.end, c.end) << outcome.reason;
        EXPECT_EQ(outcome.status, c.script.finalStatus);
        EXPECT_EQ(outcome.storedInstances.size(), c.stored);
        EXPECT_EQ(Stored().size(), c.stored);
        EXPECT_EQ(outcome.failedInstances, c.failed);
        EXPECT_NE(outcome.reason.find("Scripted"), std::string::npos) << outcome.reason;
        for (const std::string& part : c.reasonHolds) {
            EXPECT_NE(outcome.reason.find(part), std::string::npos) << part << " in " << outcome.reason;
            EXPECT_NE(Log().find(part), std::string::npos) << part << " in the log";
        }
        EXPECT_FALSE(services.HasAssociation()) << "released after the retrieval";
        EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
        ExpectStoredObjectsWhole();
    }
}

// The services' cancel after the first object sends C-CANCEL. A peer that honours it ends with
// 0xFE00; one that ignores it and goes on to its end has what it sent kept; one that falls silent
// is given the DIMSE timeout for its final response, then the association is dropped. Each ends
// cancelled with whole objects only, released unless the peer fell silent.
TEST_F(ScriptedRetrieveTest, ACancelEndsTheRetrievalCancelledWhetherOrNotThePeerHeedsIt)
{
    const auto& series = Series();
    const struct {
        const char* name;
        ScriptedRetrieveScp::Script script;
        std::uint16_t status;
        std::size_t leastStored;
        std::size_t mostStored;
        bool released;
        const char* reasonHolds;
    } cases[] = {
        {"honoured", {.objects = series.files}, 0xFE00, 1, 2, true, "0xFE00"},
        {"ignored, the retrieval goes on to its end",
         {.objects = series.files, .honoursCancel = false},
         0x0000,
         series.files.size(),
         series.files.size(),
         true,
         "cancelled"},
        {"ignored, the peer falls silent",
         {.objects = series.files, .honoursCancel = false, .fallsSilentOnCancel = true},
         0,
         1,
         2,
         false,
         "did not end it within 2 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_store->DeleteStudy(s_study->studyInstanceUID) || Stored().empty());
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        ScriptedRetrieveScp peer(c.script);
        ASSERT_TRUE(peer.Start());
        StoreServices services(m_store);
        const RetrieveOutcome outcome =
            RemoteRetrieve::Run(services, Device(peer, "{2E7A1B90-0C44-4F0D-9B61-3D5C7E8F9A02}"),
                                {RetrieveLevel::Series, s_study->studyInstanceUID, series.seriesInstanceUID, {}, {}},
                                RemoteRetrieve::Opened::End, [&](const zodcm::net::RetrieveProgress& progress) {
                                    if (progress.stored == 1)
                                        services.CancelNetwork(true, false);
                                });
        EXPECT_EQ(outcome.end, RetrieveOutcome::End::Cancelled) << outcome.reason;
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.reason.find(c.reasonHolds), std::string::npos) << outcome.reason;
        EXPECT_EQ(peer.CancelsSeen(), 1);
        // The second may be on its way when the C-CANCEL goes: whole, it is stored.
        EXPECT_GE(outcome.storedInstances.size(), c.leastStored);
        EXPECT_LE(outcome.storedInstances.size(), c.mostStored);
        EXPECT_EQ(Stored(), std::set<std::string>(outcome.storedInstances.begin(), outcome.storedInstances.end()));
        EXPECT_FALSE(services.HasAssociation());
        EXPECT_EQ(outcome.dropAssociation, !c.released);
        // Released: the peer acknowledged an A-RELEASE and the log says so; dropped: none went.
        EXPECT_EQ(peer.ReleasesSeen(), c.released ? 1 : 0);
        EXPECT_EQ(CountOf(Log(), "DICOM: association release"), 1u) << Log();
        EXPECT_EQ(CountOf(Log(), "the release was not answered"), 0u) << Log();
        EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
        ExpectStoredObjectsWhole();
    }
}

// Placeholders of the store not written yet, as the on-demand listing leaves them.
std::vector<intrusive_ptr<LocalStudies::IDicomObject>> MakePlaceholders(
    const intrusive_ptr<LocalStudies::Studies>& store, const std::shared_ptr<zodcm::StudiesSource>& device,
    const CtStudyFiles& study)
{
    std::vector<intrusive_ptr<LocalStudies::IDicomObject>> placeholders;
    const auto& series = study.series.at(0);
    for (const std::string& uid : series.sopInstanceUIDs) {
        intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
        if (!object->ExpectIdentity(study.studyInstanceUID, series.seriesInstanceUID, uid, kCtImageStorage))
            return {};
        object->SetSource(device);
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        placeholders.emplace_back(object);
    }
    return placeholders;
}

// The peer sends half of the second object and closes the connection: the first stays whole,
// the second leaves no row and no staging file, the association is dropped, and the next
// request opens another. Fetched for placeholders, those after the cut end failed, and the cut
// one keeps nothing of its half: asked for again, it is written whole into the same placeholder.
TEST_F(ScriptedRetrieveTest, AnObjectCutOffMidwayLeavesNothingOfItAndTheNextRequestGoesOn)
{
    ScriptedRetrieveScp peer({.objects = Series().files, .cutAfter = 1});
    ASSERT_TRUE(peer.Start());
    const zodcm::StudiesSource device = Device(peer, "{2E7A1B90-0C44-4F0D-9B61-3D5C7E8F9A03}");
    StoreServices services(m_store);
    const RetrieveOutcome outcome = RemoteRetrieve::Run(
        services, device, {RetrieveLevel::Series, s_study->studyInstanceUID, Series().seriesInstanceUID, {}, {}},
        RemoteRetrieve::Opened::Keep);
    EXPECT_EQ(outcome.end, RetrieveOutcome::End::Failed) << outcome.reason;
    EXPECT_TRUE(outcome.dropAssociation);
    EXPECT_NE(outcome.reason.find("Scripted"), std::string::npos) << outcome.reason;
    EXPECT_EQ(outcome.storedInstances, std::vector<std::string>{Series().sopInstanceUIDs[0]});
    EXPECT_EQ(Stored(), std::set<std::string>{Series().sopInstanceUIDs[0]});
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
    EXPECT_FALSE(services.HasAssociation()) << "a broken association is dropped, even one to keep";
    ExpectStoredObjectsWhole();

    // Only the third, at image level: the peer's cut never comes, a new association serves it.
    const RetrieveOutcome next = RemoteRetrieve::Run(services, device,
                                                     {RetrieveLevel::Image,
                                                      s_study->studyInstanceUID,
                                                      Series().seriesInstanceUID,
                                                      {Series().sopInstanceUIDs[2]},
                                                      {kCtImageStorage}});
    EXPECT_EQ(next.end, RetrieveOutcome::End::Complete) << next.reason;
    EXPECT_EQ(Stored(), (std::set<std::string>{Series().sopInstanceUIDs[0], Series().sopInstanceUIDs[2]}));
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));

    // The loader's fetch of every placeholder: the cut object and those it never sent end failed,
    // none of them written; only the first is loaded.
    ASSERT_TRUE(m_store->DeleteStudy(s_study->studyInstanceUID));
    auto placeholders = MakePlaceholders(m_store, std::make_shared<zodcm::StudiesSource>(device), *s_study);
    ASSERT_EQ(placeholders.size(), Series().files.size());
    RemoteObjectFetch::Fetch(&services, placeholders);
    services.ReleaseAssociation(false);
    EXPECT_EQ(peer.Requests().back(), placeholders.size());
    EXPECT_EQ(placeholders[0]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    for (std::size_t index = 1; index < placeholders.size(); ++index) {
        SCOPED_TRACE(Series().sopInstanceUIDs[index]);
        EXPECT_EQ(placeholders[index]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
        DcmFileFormat file;
        EXPECT_FALSE(placeholders[index]->ReadFileFormat(file));
    }
    EXPECT_EQ(Stored(), std::set<std::string>{Series().sopInstanceUIDs[0]});
    ExpectStoredObjectsWhole();
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder())) << "the cut object's half file goes with the cut";

    // The cut placeholder asked for again, alone: the peer's cut never comes, and the object is
    // written into it whole.
    const intrusive_ptr<LocalStudies::IDicomObject> cut = placeholders[1];
    cut->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    RemoteObjectFetch::Fetch(&services, {cut});
    services.ReleaseAssociation(false);
    EXPECT_EQ(peer.Requests().back(), 1u);
    EXPECT_EQ(cut->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(DataSetDifference(*cut, Series().files[1]), "");
    EXPECT_EQ(Stored(), (std::set<std::string>{Series().sopInstanceUIDs[0], Series().sopInstanceUIDs[1]}));
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
}

// A device that refuses a retrieval by a list of instances is asked for one at a time, then and
// for the rest of the process; each placeholder gets its object.
TEST_F(ScriptedRetrieveTest, TheLoadersFetchAsksADeviceThatRefusesListsForOneInstanceAtATime)
{
    ScriptedRetrieveScp peer({.objects = Series().files, .refusesLists = true});
    ASSERT_TRUE(peer.Start());
    const auto device = std::make_shared<zodcm::StudiesSource>(Device(peer, "{2E7A1B90-0C44-4F0D-9B61-3D5C7E8F9A04}"));
    const auto placeholders = MakePlaceholders(m_store, device, *s_study);
    ASSERT_EQ(placeholders.size(), 5u);
    StoreServices services(m_store);

    RemoteObjectFetch::Fetch(&services, {placeholders[0], placeholders[1]});
    EXPECT_EQ(peer.Requests(), (std::vector<std::size_t>{2, 1, 1}));
    EXPECT_NE(Log().find("refused a retrieval of 2 instances; asking one at a time"), std::string::npos) << Log();
    EXPECT_EQ(placeholders[0]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(placeholders[1]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(placeholders[2]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
    EXPECT_TRUE(services.HasAssociation()) << "the worker keeps its association for the next fetch";

    // Remembered: the next three go one at a time from the start, no list asked for again, on
    // the kept association.
    RemoteObjectFetch::Fetch(&services, {placeholders[2], placeholders[3], placeholders[4]});
    EXPECT_EQ(peer.Requests(), (std::vector<std::size_t>{2, 1, 1, 1, 1, 1}));
    for (const auto& placeholder : placeholders)
        EXPECT_EQ(placeholder->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(Stored().size(), 5u);
    services.ReleaseAssociation(false);
    EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
    ExpectStoredObjectsWhole();
}

}
