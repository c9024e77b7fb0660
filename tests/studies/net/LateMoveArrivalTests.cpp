// Objects a device sends by C-MOVE after the request that asked for them had ended: the receiver
// files them as unasked ones, and the on-demand loader's fetch of their placeholders then finds
// them in the store instead of asking the device again (whose copies the store would refuse).
#include "studies/RemoteObjectFetch.h"
#include "studies/RemoteRetrieve.h"

#include "localstudies/DicomObject.h"
#include "settings/NetworkSettings.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/ReceiverFixture.h"
#include "tests/studies/net/ScriptedRetrieveScp.h"

#include <memory>
#include <string>
#include <vector>

namespace receivertests {

using LocalStudies::OnDemandLoadStatus;

class LateMoveArrival : public StorageReceiverTest {};

TEST_F(LateMoveArrival, AnObjectThatCameAfterItsRequestEndedIsTakenFromTheStoreAndNotAskedForAgain)
{
    const CtStudyFiles study = MakeCtStudy(m_folder / "study", 12, 1, 2);
    ASSERT_TRUE(study.error.empty()) << study.error;
    const auto& series = study.series.at(0);

    ScriptedRetrieveScp::Script script;
    script.objects = series.files;
    script.movesAfterFinal = true;
    script.moveDestinationPort = static_cast<int>(m_configuration.plainPort);
    script.moveDestinationAeTitle = kLocalAe;
    ScriptedRetrieveScp peer(script);
    ASSERT_TRUE(peer.Start());

    auto device = std::make_shared<zodcm::StudiesSource>(Device(ScriptedRetrieveScp::kAeTitle));
    device->key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
    device->description = "Scripted";
    device->port = peer.Port();
    device->productPacs = false;
    device->retrieveMethod = zodcm::StudiesSourceConfig::RetrieveMethod::Move;
    m_devices.push_back(*device);
    StartReceiver();

    // The study's placeholders, as the on-demand listing leaves them.
    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> placeholders;
    for (const std::string& uid : series.sopInstanceUIDs) {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        ASSERT_TRUE(object->ExpectIdentity(study.studyInstanceUID, series.seriesInstanceUID, uid, kCtImageStorage));
        object->SetSource(device);
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        placeholders.push_back(object);
    }

    // A request whose objects come after its final response, when nobody awaits them.
    CDICOMServices services(nullptr, nullptr);
    const auto moved =
        RemoteRetrieve::Run(services, *device, {zodcm::net::RetrieveLevel::Study, study.studyInstanceUID, {}, {}, {}});
    ASSERT_EQ(moved.end, zodcm::net::RetrieveOutcome::End::Complete) << moved.reason;
    ASSERT_TRUE(peer.WaitForLateMoves(static_cast<int>(series.files.size())));
    // The receiver files an object before it answers its sender.
    for (const std::string& uid : series.sopInstanceUIDs)
        ASSERT_TRUE(Stored(study.studyInstanceUID, uid)) << uid;
    for (const auto& placeholder : placeholders)
        ASSERT_EQ(placeholder->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);

    RemoteObjectFetch::Fetch(&services, placeholders);
    EXPECT_EQ(peer.Requests().size(), 1u) << "the device is not asked again";
    for (std::size_t index = 0; index < placeholders.size(); ++index) {
        SCOPED_TRACE(series.sopInstanceUIDs[index]);
        const auto& placeholder = placeholders[index];
        EXPECT_EQ(placeholder->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
        EXPECT_EQ(placeholder->GetSOPInstanceUID(), series.sopInstanceUIDs[index]);
        DcmFileFormat file;
        ASSERT_TRUE(placeholder->ReadFileFormat(file));
        OFString uid;
        EXPECT_TRUE(file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid).good());
        EXPECT_EQ(std::string(uid.c_str()), series.sopInstanceUIDs[index]);
    }
    std::vector<LocalStudies::Studies::ListedObject> objects;
    ASSERT_TRUE(m_store->ListStudyObjects(objects, study.studyInstanceUID, nullptr));
    EXPECT_EQ(objects.size(), series.files.size());
    services.ReleaseAssociation(false);
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
}

}
