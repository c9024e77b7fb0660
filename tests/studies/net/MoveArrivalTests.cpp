// The objects a C-MOVE brings reach the retrieving services as they arrive at the receiver,
// whatever the request names: a study or a series asked for whole (nothing listed), or some
// instances of a series. The retrieval jobs count their objects from these reports. An object
// whose transfer to the receiver breaks off leaves nothing of it, its placeholder failed.
#include "studies/RemoteObjectFetch.h"
#include "studies/RemoteRetrieve.h"

#include "localstudies/DicomObject.h"
#include "settings/NetworkSettings.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/ReceiverFixture.h"
#include "tests/studies/net/SameDataSet.h"
#include "tests/studies/net/ScriptedRetrieveScp.h"

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace receivertests {

// Records each filed object it hears of, and the arrivals heard by each pending response.
class MoveRecordingServices final : public CDICOMServices {
public:
    MoveRecordingServices() : CDICOMServices(nullptr, nullptr) {}

    void ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                const std::string& sopInstanceUid, const std::string& locator) override
    {
        {
            std::lock_guard guard(m_lock);
            m_arrived.push_back(sopInstanceUid);
        }
        CDICOMServices::ObjectLocationReceived(std::move(object), sopInstanceUid, locator);
    }
    std::vector<std::string> Arrived()
    {
        std::lock_guard guard(m_lock);
        return m_arrived;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_arrived;
};

TEST_F(StorageReceiverTest, EveryObjectACMoveBringsIsReportedToItsServicesAsItArrives)
{
    const CtStudyFiles study = MakeCtStudy(m_folder / "study", 13, 2, 3);
    ASSERT_TRUE(study.error.empty()) << study.error;
    const auto& first = study.series.at(0);
    const auto& second = study.series.at(1);

    const struct {
        const char* name;
        zodcm::net::RetrieveRequest request;
        std::vector<std::string> expected;
    } cases[] = {
        {"the study, nothing listed",
         {zodcm::net::RetrieveLevel::Study, study.studyInstanceUID, {}, {}, {}},
         [&] {
             std::vector<std::string> all = first.sopInstanceUIDs;
             all.insert(all.end(), second.sopInstanceUIDs.begin(), second.sopInstanceUIDs.end());
             return all;
         }()},
        {"one series",
         {zodcm::net::RetrieveLevel::Series, study.studyInstanceUID, second.seriesInstanceUID, {}, {}},
         second.sopInstanceUIDs},
        {"two instances",
         {zodcm::net::RetrieveLevel::Image,
          study.studyInstanceUID,
          first.seriesInstanceUID,
          {first.sopInstanceUIDs[0], first.sopInstanceUIDs[2]},
          {kCtImageStorage}},
         {first.sopInstanceUIDs[0], first.sopInstanceUIDs[2]}},
    };

    const auto device = MoveDevice(0);
    m_devices.push_back(*device);
    StartReceiver();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_store->DeleteStudy(study.studyInstanceUID) || !Stored(study.studyInstanceUID, c.expected[0]));
        ScriptedRetrieveScp::Script script;
        // The peer sends what the request names: a whole request gets all of the script.
        for (const auto& series : study.series)
            if (c.request.level == zodcm::net::RetrieveLevel::Study ||
                c.request.seriesInstanceUID == series.seriesInstanceUID)
                script.objects.insert(script.objects.end(), series.files.begin(), series.files.end());
        script.moveDestinationPort = static_cast<int>(m_configuration.plainPort);
        script.moveDestinationAeTitle = kLocalAe;
        ScriptedRetrieveScp peer(script);
        ASSERT_TRUE(peer.Start());
        device->port = peer.Port();

        MoveRecordingServices services;
        std::vector<std::size_t> heardAtResponse;
        const auto moved = RemoteRetrieve::Run(
            services, *device, c.request, RemoteRetrieve::Opened::End,
            [&](const zodcm::net::RetrieveProgress&) { heardAtResponse.push_back(services.Arrived().size()); });
        ASSERT_EQ(moved.end, zodcm::net::RetrieveOutcome::End::Complete) << moved.reason;
        const std::vector<std::string> arrived = services.Arrived();
        EXPECT_EQ(std::multiset<std::string>(arrived.begin(), arrived.end()),
                  std::multiset<std::string>(c.expected.begin(), c.expected.end()));
        EXPECT_EQ(std::set<std::string>(moved.storedInstances.begin(), moved.storedInstances.end()),
                  std::set<std::string>(c.expected.begin(), c.expected.end()));
        for (const std::string& uid : c.expected)
            EXPECT_TRUE(Stored(study.studyInstanceUID, uid)) << uid;
        // Each pending response follows the object it counts: the reports move with them.
        ASSERT_FALSE(heardAtResponse.empty());
        for (std::size_t index = 1; index < heardAtResponse.size(); ++index)
            EXPECT_LE(heardAtResponse[index - 1], heardAtResponse[index]);
        EXPECT_EQ(heardAtResponse.back(), c.expected.size());
    }
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
}

// The mover's connection to the receiver breaks in the middle of the second object, whose
// placeholder the receiver had claimed: the receiver gives the claim back and files nothing of
// it, the device reports the rest failed, and the loader's fetch leaves the first loaded and the
// others failed, with no file behind them and nothing in staging. Asked for again, the cut one
// is written whole into the same placeholder.
TEST_F(StorageReceiverTest, AnObjectCutOffOnItsWayToTheReceiverLeavesItsPlaceholderFailedAndNothingHalfStored)
{
    const CtStudyFiles study = MakeCtStudy(m_folder / "study", 14, 1, 4);
    ASSERT_TRUE(study.error.empty()) << study.error;
    const auto& series = study.series.at(0);
    const std::vector<std::string> unsent(series.sopInstanceUIDs.begin() + 1, series.sopInstanceUIDs.end());
    ScriptedRetrieveScp peer({.objects = series.files,
                              .finalStatus = 0xB000,
                              .failedInstances = unsent,
                              .cutAfter = 1,
                              .moveDestinationPort = static_cast<int>(m_configuration.plainPort),
                              .moveDestinationAeTitle = kLocalAe});
    ASSERT_TRUE(peer.Start());

    const auto device = MoveDevice(peer.Port());
    m_devices.push_back(*device);
    StartReceiver();

    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> placeholders;
    for (const std::string& uid : series.sopInstanceUIDs)
        placeholders.push_back(Placeholder(device, study.studyInstanceUID, series.seriesInstanceUID, uid));

    CDICOMServices services(nullptr, nullptr);
    RemoteObjectFetch::Fetch(&services, placeholders);
    services.ReleaseAssociation(false);
    EXPECT_EQ(peer.Requests(), std::vector<std::size_t>{placeholders.size()}) << "the device answered: not asked again";
    EXPECT_EQ(placeholders[0]->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Loaded);
    for (std::size_t index = 1; index < placeholders.size(); ++index) {
        SCOPED_TRACE(series.sopInstanceUIDs[index]);
        EXPECT_EQ(placeholders[index]->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Failed);
        DcmFileFormat file;
        EXPECT_FALSE(placeholders[index]->ReadFileFormat(file));
        EXPECT_FALSE(Stored(study.studyInstanceUID, series.sopInstanceUIDs[index]));
    }
    EXPECT_TRUE(Stored(study.studyInstanceUID, series.sopInstanceUIDs[0]));
    // The receiver's thread of the broken association ends on its own, the half file gone with
    // the cut while its placeholder lives.
    EXPECT_TRUE(WaitUntil([&] { return ReadText(m_log).find("broke off") != std::string::npos; })) << ReadText(m_log);
    for (const std::string& name : FilesBelow(m_store->GetStagingFolder()))
        ADD_FAILURE() << "left in staging: " << name;

    // The cut placeholder asked for again, alone: the peer's cut never comes, and the receiver
    // writes the object into it whole.
    const utility::intrusive_ptr<LocalStudies::IDicomObject> cut = placeholders[1];
    cut->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
    RemoteObjectFetch::Fetch(&services, {cut});
    services.ReleaseAssociation(false);
    EXPECT_EQ(peer.Requests().back(), 1u);
    EXPECT_EQ(cut->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Loaded);
    EXPECT_EQ(DataSetDifference(*cut, series.files[1]), "");
    EXPECT_TRUE(Stored(study.studyInstanceUID, series.sopInstanceUIDs[1]));
    for (const std::string& name : FilesBelow(m_store->GetStagingFolder()))
        ADD_FAILURE() << "left in staging: " << name;
}
}
