// Objects a device sends by C-MOVE after the request that asked for them had ended: the receiver
// files them as unasked ones, and the on-demand loader's fetch of their placeholders then finds
// them in the store instead of asking the device again (whose copies the store would refuse).
#include "studies/RemoteObjectFetch.h"

#include "core/events/Event.h"

#include "dicom/net/RetrieveRequest.h"
#include "localstudies/DicomObject.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/ReceiverFixture.h"
#include "tests/studies/net/ScriptedRetrieveScp.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcuid.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace receivertests {

using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using StatusEvent = decltype(std::declval<LocalStudies::IDicomObject&>().OnDemandLoadStatusChanged);

// How often each object was told it is loaded now.
class LoadedCounts {
public:
    void Watch(const ObjectPtr& object)
    {
        m_handlers.push_back(std::make_unique<events::handler<StatusEvent>>(
            [this](const ObjectPtr& changed, OnDemandLoadStatus status) {
                if (status != OnDemandLoadStatus::Loaded)
                    return;
                std::lock_guard guard(m_lock);
                ++m_counts[changed->GetSOPInstanceUID()];
            },
            nullptr));
        object->OnDemandLoadStatusChanged.Subscribe(*m_handlers.back());
    }
    int Of(const std::string& sopInstanceUid)
    {
        std::lock_guard guard(m_lock);
        return m_counts[sopInstanceUid];
    }

private:
    std::mutex m_lock;
    std::map<std::string, int> m_counts;
    std::vector<std::unique_ptr<events::handler<StatusEvent>>> m_handlers;
};

class LateMoveArrival : public StorageReceiverTest {
protected:
    // Files the object at `file` as the receiver files one nobody asked for.
    void FileUnasked(const std::filesystem::path& file, OnDemandLoadStatus status = OnDemandLoadStatus::Loaded)
    {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        ASSERT_TRUE(object->CreateFromFile(file, false));
        object->SetOnDemandLoadStatus(status);
        ASSERT_TRUE(m_store->AddObject(object, LocalStudies::IStudies::kAddFromLoadJob, 0));
    }
};

TEST_F(LateMoveArrival, AnObjectSentAfterItsRequestEndedIsTakenFromTheStoreByTheNextFetch)
{
    const struct {
        const char* name;
        bool cancelled; // the user cancels while the device answers
        int tag;
    } cases[] = {
        {"answered before its objects came", false, 12},
        {"cancelled", true, 13},
    };
    // The receiver accepts the device by its AE title and host, whatever port it answers on.
    m_devices = {*MoveDevice(0)};
    StartReceiver();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const CtStudyFiles study = MakeCtStudy(m_folder / test.name, test.tag, 1, 2);
        ASSERT_TRUE(study.error.empty()) << study.error;
        const auto& series = study.series.at(0);

        CDICOMServices services(nullptr, nullptr);
        netpeers::ScriptedRetrieveScp::Script script;
        script.objects = series.files;
        script.movesAfterFinal = true;
        script.moveDestinationPort = static_cast<int>(m_configuration.plainPort);
        script.moveDestinationAeTitle = kLocalAe;
        if (test.cancelled)
            script.onRequest = [&services] { services.CancelNetwork(true, false); };
        netpeers::ScriptedRetrieveScp peer(script);
        ASSERT_TRUE(peer.Start());
        const auto device = MoveDevice(peer.Port());

        std::vector<ObjectPtr> placeholders;
        LoadedCounts loaded;
        for (const std::string& uid : series.sopInstanceUIDs) {
            placeholders.push_back(Placeholder(device, study.studyInstanceUID, series.seriesInstanceUID, uid));
            loaded.Watch(placeholders.back());
        }

        RemoteObjectFetch::Fetch(&services, placeholders);
        ASSERT_EQ(peer.Requests().size(), 1u);
        ASSERT_TRUE(peer.WaitForLateMoves(static_cast<int>(series.files.size())));
        // The receiver files an object before it answers its sender.
        for (const std::string& uid : series.sopInstanceUIDs)
            ASSERT_TRUE(Stored(study.studyInstanceUID, uid)) << uid;
        services.CancelNetwork(false, false);

        RemoteObjectFetch::Fetch(&services, placeholders);
        EXPECT_EQ(peer.Requests().size(), 1u) << "the device is not asked again";
        for (std::size_t index = 0; index < placeholders.size(); ++index) {
            const std::string& uid = series.sopInstanceUIDs[index];
            SCOPED_TRACE(uid);
            const auto& placeholder = placeholders[index];
            EXPECT_EQ(placeholder->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
            EXPECT_EQ(loaded.Of(uid), 1) << "those waiting for it are told once";
            DcmFileFormat file;
            ASSERT_TRUE(placeholder->ReadFileFormat(file));
            OFString read;
            EXPECT_TRUE(file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, read).good());
            EXPECT_EQ(std::string(read.c_str()), uid);
            // Where the object came from, as for one its request brought.
            const std::string locator = zodcm::net::MakeObjectLocator(device->GetIdentity(), study.studyInstanceUID,
                                                                      series.seriesInstanceUID, uid);
            EXPECT_EQ(placeholder->GetAccessUri(), locator);
            LocalStudies::StudyFolder::ObjectEntry entry;
            ASSERT_TRUE(m_store->FindObjectRecord(study.studyInstanceUID, uid, entry));
            EXPECT_EQ(entry.accessUri, locator);
            EXPECT_EQ(entry.studySourceGUID, device->GetIdentity());
        }
        std::vector<LocalStudies::Studies::ListedObject> objects;
        ASSERT_TRUE(m_store->ListStudyObjects(objects, study.studyInstanceUID, nullptr));
        EXPECT_EQ(objects.size(), series.files.size());
        services.ReleaseAssociation(false);
        EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
    }
}

// A stored copy that is not the awaited object, or not a whole one, is never bound in its place.
TEST_F(LateMoveArrival, AStoredRecordOfAnotherSeriesClassOrStateIsNotTaken)
{
    const CtStudyFiles study = MakeCtStudy(m_folder / "study", 14, 1, 1);
    ASSERT_TRUE(study.error.empty()) << study.error;
    const auto& series = study.series.at(0);
    const std::string uid = series.sopInstanceUIDs.at(0);

    const struct {
        const char* name;
        std::string seriesUid;
        std::string sopClass;
        OnDemandLoadStatus stored;
        OnDemandLoadStatus expected;
        std::size_t requests; // asked of the device
    } cases[] = {
        {"another series", "1.2.3.4.5", kCtImageStorage, OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Failed, 0},
        {"another class", series.seriesInstanceUID, "1.2.840.10008.5.1.4.1.1.4", OnDemandLoadStatus::Loaded,
         OnDemandLoadStatus::Failed, 0},
        // Still waiting for its own bytes: the device is asked, and sends nothing.
        {"a record not whole", series.seriesInstanceUID, kCtImageStorage, OnDemandLoadStatus::Waiting,
         OnDemandLoadStatus::Failed, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(m_store->DeleteStudy(study.studyInstanceUID) || !Stored(study.studyInstanceUID, uid));
        FileUnasked(series.files.at(0), test.stored);
        netpeers::ScriptedRetrieveScp::Script script; // sends nothing
        netpeers::ScriptedRetrieveScp peer(script);
        ASSERT_TRUE(peer.Start());
        const auto device = MoveDevice(peer.Port());

        const ObjectPtr placeholder = Placeholder(device, study.studyInstanceUID, test.seriesUid, uid, test.sopClass);
        CDICOMServices services(nullptr, nullptr);
        RemoteObjectFetch::Fetch(&services, {placeholder});
        EXPECT_EQ(peer.Requests().size(), test.requests);
        EXPECT_EQ(placeholder->GetOnDemandLoadStatus(), test.expected);
        std::filesystem::path path;
        EXPECT_FALSE(placeholder->GetFilePath(path)) << "bound to " << path;
        services.ReleaseAssociation(false);
    }
}

// An arrival that claimed the placeholder is writing it: the record the store holds meanwhile is
// not bound under it.
TEST_F(LateMoveArrival, APlaceholderBeingWrittenIsNotBound)
{
    const CtStudyFiles study = MakeCtStudy(m_folder / "study", 15, 1, 1);
    ASSERT_TRUE(study.error.empty()) << study.error;
    const auto& series = study.series.at(0);
    const std::string uid = series.sopInstanceUIDs.at(0);
    FileUnasked(series.files.at(0));
    LocalStudies::StudyFolder::ObjectEntry entry;
    ASSERT_TRUE(m_store->FindObjectRecord(study.studyInstanceUID, uid, entry));

    const auto device = MoveDevice(1);
    const ObjectPtr object = Placeholder(device, study.studyInstanceUID, series.seriesInstanceUID, uid);
    auto& placeholder = dynamic_cast<LocalStudies::DicomObject&>(*object);
    ASSERT_TRUE(placeholder.Create(kCtImageStorage, uid, UID_LittleEndianExplicitTransferSyntax, 0, false));
    EXPECT_EQ(
        placeholder.TakeStoredRecord(study.studyInstanceUID, m_store->GetStudyFolder(study.studyInstanceUID), entry),
        LocalStudies::DicomObject::RecordTaking::NotTaken);
    EXPECT_EQ(placeholder.GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
    EXPECT_TRUE(placeholder.Write("DICM", 4, false)) << "the arrival still writes it";
    placeholder.Reset();
}
}
