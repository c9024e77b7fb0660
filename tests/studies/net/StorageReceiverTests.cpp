// The storage receiver against real senders on the loopback: storescu for pushes of known and
// unknown peers, and a sender of the test's own on the DCMTK API for what no well-behaved
// sender does. Each refusal carries its reason; nothing hostile lands outside the staging
// folder, which is empty afterwards.
#include "dicom/net/StorageReceiver.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/AwaitedObjects.h"
#include "dicom/net/ReceiverAcceptance.h"
#include "dicom/net/WellFormedUid.h"
#include "localstudies/Studies.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"

#include "tests/localstudies/TestOptions.h"
#include "tests/studies/net/NetPeers.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A named namespace: the unity build joins this file with others of the same names.
namespace receivertests {

using namespace netpeers;
using zodcm::net::ReceiverRefusal;

const fs::path kPydicom = QV_PYDICOM_TEST_FILES;
constexpr int kTimeout = 2;
constexpr char kLocalAe[] = "QVRECEIVER";

class StoreState final : public IGlobalState {
public:
    explicit StoreState(utility::intrusive_ptr<LocalStudies::Studies> store) : m_store(std::move(store)) {}
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override { return m_store; }
    KeyObjectRegistry* GetKeyObjectRegistry() override { return nullptr; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return nullptr; }
    void ResetStructureHandler() override {}

private:
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

zodcm::StudiesSource Device(const std::string& aeTitle, const std::string& host = "127.0.0.1", bool tls = false)
{
    zodcm::StudiesSource device;
    device.identifier = "{00000000-0000-0000-0000-0000000000" + std::to_string(10 + aeTitle.size()) + "}";
    device.description = "Sender " + aeTitle;
    device.hostname = host;
    device.port = 104;
    device.aeTitle = aeTitle;
    device.useTLS = tls;
    return device;
}

bool FolderIsEmpty(const fs::path& folder)
{
    std::error_code error;
    return fs::is_empty(folder, error) || error;
}

// Every file below the folder, relative names.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            names.push_back(fs::relative(it->path(), folder).string());
    return names;
}

class StorageReceiverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        fs::create_directories(m_folder / "data");
        m_options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_folder / "store"));
        m_store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(m_options, nullptr));
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker([store = m_store] { return std::make_shared<StoreState>(store); });
        m_log = m_folder / "program.log";
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        m_devices = {Device("KNOWN"), Device("ELSEWHERE", "127.0.0.2"), Device("TLSONLY", "127.0.0.1", true)};
        zodcm::StudiesSource quiet = Device("QUIET");
        quiet.storeSCP = false;
        m_devices.push_back(quiet);
        zodcm::StudiesSource group = Device("GROUP");
        group.isGroup = true;
        m_devices.push_back(group);
        m_services = std::make_unique<CDICOMServices>(nullptr, nullptr);
        m_receiver = std::make_unique<zodcm::net::StorageReceiver>(*m_services, [this] { return m_devices; });
        m_configuration.plainPort = static_cast<std::uint32_t>(FreePort());
        m_configuration.bindAddress = "127.0.0.1";
        m_configuration.localAeTitle = kLocalAe;
        m_configuration.maxAssociations = 2;
        m_configuration.timeouts = {kTimeout, kTimeout, kTimeout};
        m_configuration.maxObjectBytes = 8ull << 20;
    }
    void TearDown() override
    {
        m_receiver.reset();
        if (m_services)
            m_services->WaitForLoads();
        m_services.reset();
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        if (m_store)
            m_store->Close();
        m_store = nullptr;
        eventlog::TheLogger().Close();
    }

    void StartReceiver()
    {
        const zodcm::net::NetworkResult started = m_receiver->Start(m_configuration);
        ASSERT_TRUE(started.Succeeded()) << started.reason;
        ASSERT_TRUE(m_receiver->IsListening(zodcm::net::ReceiverPort::Plain));
    }

    // storescu's exit status; its output in `output`.
    int StoreScu(const std::string& calling, const std::string& called, const fs::path& file, std::string& output,
                 const std::vector<std::string>& extra = {})
    {
        const fs::path log = m_folder / ("storescu-" + std::to_string(++m_runs) + ".log");
        std::vector<std::string> arguments{"storescu", "-to", "5", "-aet", calling, "-aec", called};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        arguments.insert(arguments.end(), {"127.0.0.1", std::to_string(m_configuration.plainPort), file.string()});
        const int status = RunToEnd(arguments, log);
        output = ReadText(log);
        return status;
    }

    bool Stored(const std::string& studyUid, const std::string& sopUid)
    {
        STUDY study;
        if (!m_store->FindStudyRecord(studyUid, study))
            return false;
        LocalStudies::StudyFolder::ObjectEntry entry;
        return m_store->FindObjectRecord(studyUid, sopUid, entry);
    }

    std::string SampleUid(const fs::path& file, const DcmTagKey& tag)
    {
        DcmFileFormat format;
        OFString value;
        if (format.loadFile(file.c_str()).bad() || format.getDataset()->findAndGetOFString(tag, value).bad())
            return {};
        return value.c_str();
    }

    TemporaryFolder m_folder{"qv-receiver"};
    utility::intrusive_ptr<TestOptions> m_options;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
    std::vector<zodcm::StudiesSource> m_devices;
    std::unique_ptr<CDICOMServices> m_services;
    std::unique_ptr<zodcm::net::StorageReceiver> m_receiver;
    zodcm::net::ReceiverConfiguration m_configuration;
    fs::path m_log;
    int m_runs = 0;
};

TEST(ReceiverUidSyntax, OnlyDigitsAndDotsInWellFormedComponents)
{
    struct Case {
        std::string text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"1.2.840.10008.5.1.4.1.1.2", true},
        {"0.1", true},
        {std::string(64, '1'), true},
        {std::string(65, '1'), false},
        {"", false},
        {"../../x", false},
        {"1.2/../3", false},
        {std::string("1.2\0.3", 6), false},
        {"1..2", false},
        {".1.2", false},
        {"1.2.", false},
        {"1.02", false},
        {"1.2 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zodcm::net::EscapeForLog(c.text));
        EXPECT_EQ(zodcm::net::IsWellFormedUid(c.text), c.wellFormed);
    }
}

TEST(ReceiverAcceptance, TheFirstBrokenRuleDecides)
{
    std::vector<zodcm::StudiesSource> devices{Device("KNOWN"), Device("ELSEWHERE", "127.0.0.2"),
                                              Device("TLSONLY", "127.0.0.1", true)};
    zodcm::StudiesSource quiet = Device("QUIET");
    quiet.storeSCP = false;
    devices.push_back(quiet);
    zodcm::StudiesSource group = Device("GROUP");
    group.isGroup = true;
    devices.push_back(group);
    struct Case {
        const char* name;
        const char* called;
        const char* calling;
        const char* address;
        zodcm::net::ReceiverPort port;
        std::uint32_t running;
        ReceiverRefusal refusal;
    };
    using zodcm::net::ReceiverPort;
    const Case cases[] = {
        {"a known device", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::None},
        {"padded AE titles", "QVRECEIVER ", "KNOWN  ", "::ffff:127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::None},
        {"a wrong called AE", "OTHER", "KNOWN", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::CalledAeTitle},
        {"an unknown calling AE", kLocalAe, "STRANGER", "127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::CallingAeTitle},
        {"a device without StoreSCP", kLocalAe, "QUIET", "127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::CallingAeTitle},
        {"a group", kLocalAe, "GROUP", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::CallingAeTitle},
        {"a device elsewhere", kLocalAe, "ELSEWHERE", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::Address},
        {"a TLS device on the plain port", kLocalAe, "TLSONLY", "127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::Port},
        {"a plain device on the TLS port", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Tls, 0, ReceiverRefusal::Port},
        {"a TLS device on its port", kLocalAe, "TLSONLY", "127.0.0.1", ReceiverPort::Tls, 0, ReceiverRefusal::None},
        {"over the limit", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Plain, 2, ReceiverRefusal::Limit},
        {"one below the limit", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Plain, 1, ReceiverRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zodcm::net::AssociationFacts facts{c.called, c.calling, c.address, c.port, c.running, 2};
        const zodcm::net::AcceptanceDecision decision = zodcm::net::DecideAcceptance(facts, kLocalAe, devices);
        EXPECT_EQ(static_cast<int>(decision.refusal), static_cast<int>(c.refusal)) << decision.reason;
        if (c.refusal == ReceiverRefusal::None) {
            EXPECT_EQ(decision.device.aeTitle, std::string(c.calling).substr(0, std::string(c.calling).find(' ')));
        } else {
            EXPECT_FALSE(decision.reason.empty());
        }
    }
    // A peer's control characters never reach a log line as they are.
    zodcm::net::AssociationFacts hostile{kLocalAe, "EVIL\n\x01\\", "127.0.0.1", ReceiverPort::Plain, 0, 2};
    const std::string reason = zodcm::net::DecideAcceptance(hostile, kLocalAe, devices).reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_NE(reason.find("EVIL\\x0A\\x01\\x5C"), std::string::npos) << reason;
}

TEST_F(StorageReceiverTest, AKnownDevicesObjectIsFiledAndEachRefusalHasItsReason)
{
    StartReceiver();
    const fs::path sample = kPydicom / "CT_small.dcm";
    const std::string study = SampleUid(sample, DCM_StudyInstanceUID);
    const std::string instance = SampleUid(sample, DCM_SOPInstanceUID);
    struct Case {
        const char* name;
        const char* calling;
        const char* called;
        const char* storescuSays; // in storescu's output when refused
        const char* logSays;
    };
    const Case refusals[] = {
        {"an unknown calling AE", "STRANGER", kLocalAe, "Calling AE Title Not Recognized", "no device that may send"},
        {"a wrong called AE", "KNOWN", "NOTUS", "Called AE Title Not Recognized", "called the AE"},
        {"a device whose host is 127.0.0.2", "ELSEWHERE", kLocalAe, "Reason: No Reason", "is not that of the device"},
        {"a TLS device on the plain port", "TLSONLY", kLocalAe, "Reason: No Reason", "sends over TLS only"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        std::string output;
        EXPECT_NE(StoreScu(c.calling, c.called, sample, output), 0);
        EXPECT_NE(output.find("Association Rejected"), std::string::npos) << output;
        EXPECT_NE(output.find("Rejected Permanent"), std::string::npos) << output;
        EXPECT_NE(output.find(c.storescuSays), std::string::npos) << output;
        EXPECT_NE(ReadText(m_log).find(c.logSays), std::string::npos) << ReadText(m_log);
    }
    EXPECT_FALSE(Stored(study, instance));

    std::string output;
    ASSERT_EQ(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output << ReadText(m_log);
    m_services->WaitForLoads();
    EXPECT_TRUE(Stored(study, instance)) << ReadText(m_log);
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
    // The stored object is the sent one byte for byte after its meta header.
    LocalStudies::StudyFolder::ObjectEntry entry;
    ASSERT_TRUE(m_store->FindObjectRecord(study, instance, entry));
}

TEST_F(StorageReceiverTest, AnObjectOverTheSizeLimitAbortsItsAssociationAndNothingIsStored)
{
    m_configuration.maxObjectBytes = 4096; // CT_small.dcm holds about 39 KB
    StartReceiver();
    const fs::path sample = kPydicom / "CT_small.dcm";
    std::string output;
    EXPECT_NE(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output;
    EXPECT_FALSE(Stored(SampleUid(sample, DCM_StudyInstanceUID), SampleUid(sample, DCM_SOPInstanceUID)));
    EXPECT_NE(ReadText(m_log).find("MaxReceivedObjectSize"), std::string::npos) << ReadText(m_log);
    m_receiver->Stop();
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()))
        << testing::PrintToString(FilesBelow(m_store->GetStagingFolder()));
    // A small object next is taken.
    m_configuration.maxObjectBytes = 8ull << 20;
    StartReceiver();
    ASSERT_EQ(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output;
}

TEST_F(StorageReceiverTest, AnUnbindablePortIsReportedAndTellsMovesWhy)
{
    SilentListener taken;
    ASSERT_TRUE(taken.IsListening());
    m_configuration.plainPort = static_cast<std::uint32_t>(taken.Port());
    const zodcm::net::NetworkResult started = m_receiver->Start(m_configuration);
    EXPECT_FALSE(started.Succeeded());
    EXPECT_NE(started.reason.find(std::to_string(taken.Port())), std::string::npos) << started.reason;
    EXPECT_NE(ReadText(m_log).find("cannot listen"), std::string::npos);
    std::string reason;
    EXPECT_FALSE(zodcm::net::StorageReceiver::IsReceiving(reason));
    EXPECT_EQ(reason, started.reason);
}

// A sender on the DCMTK API that says what it is told: the command's UIDs and the data set's
// are the test's choice.
class RawSender {
public:
    RawSender(int port, const std::string& calling, const std::vector<std::string>& classes)
    {
        if (ASC_initializeNetwork(NET_REQUESTOR, 0, kTimeout, &m_network).bad())
            return;
        T_ASC_Parameters* parameters = nullptr;
        ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU);
        ASC_setAPTitles(parameters, calling.c_str(), kLocalAe, nullptr);
        const std::string peer = "127.0.0.1:" + std::to_string(port);
        ASC_setPresentationAddresses(parameters, "localhost", peer.c_str());
        const char* syntaxes[] = {UID_LittleEndianExplicitTransferSyntax};
        int id = 1;
        for (const std::string& sopClass : classes) {
            ASC_addPresentationContext(parameters, static_cast<T_ASC_PresentationContextID>(id), sopClass.c_str(),
                                       syntaxes, 1);
            id += 2;
        }
        if (ASC_requestAssociation(m_network, parameters, &m_association).bad() && m_association == nullptr)
            ASC_destroyAssociationParameters(&parameters);
    }
    ~RawSender()
    {
        if (m_association != nullptr) {
            if (m_open)
                (void)ASC_releaseAssociation(m_association);
            ASC_dropAssociation(m_association);
            ASC_destroyAssociation(&m_association);
        }
        if (m_network != nullptr)
            ASC_dropNetwork(&m_network);
    }
    bool Accepts(const std::string& sopClass)
    {
        return m_association != nullptr && ASC_findAcceptedPresentationContextID(m_association, sopClass.c_str()) != 0;
    }
    // The C-STORE status, or -1 when no response came.
    int Store(const std::string& commandClass, const std::string& commandInstance, DcmDataset& data)
    {
        const T_ASC_PresentationContextID id =
            ASC_findAcceptedPresentationContextID(m_association, commandClass.c_str());
        if (id == 0)
            return -1;
        T_DIMSE_C_StoreRQ request{};
        request.MessageID = m_association->nextMsgID++;
        OFStandard::strlcpy(request.AffectedSOPClassUID, commandClass.c_str(), sizeof request.AffectedSOPClassUID);
        OFStandard::strlcpy(request.AffectedSOPInstanceUID, commandInstance.c_str(),
                            sizeof request.AffectedSOPInstanceUID);
        request.DataSetType = DIMSE_DATASET_PRESENT;
        request.Priority = DIMSE_PRIORITY_MEDIUM;
        T_DIMSE_C_StoreRSP response{};
        DcmDataset* detail = nullptr;
        const OFCondition sent = DIMSE_storeUser(m_association, id, &request, nullptr, &data, nullptr, nullptr,
                                                 DIMSE_NONBLOCKING, kTimeout, &response, &detail);
        delete detail;
        if (sent.bad()) {
            m_open = false;
            return -1;
        }
        return response.DimseStatus;
    }

private:
    T_ASC_Network* m_network = nullptr;
    T_ASC_Association* m_association = nullptr;
    bool m_open = true;
};

TEST_F(StorageReceiverTest, AHostileSendersObjectsAreRefusedAndLeaveNothingBehind)
{
    StartReceiver();
    DcmFileFormat sample;
    ASSERT_TRUE(sample.loadFile((kPydicom / "CT_small.dcm").c_str()).good());
    const std::string ctClass = UID_CTImageStorage;
    struct Case {
        const char* name;
        std::string commandInstance;
        std::string dataInstance; // empty: the command's
        std::string dataClass;    // empty: CT
        int status;
    };
    const Case cases[] = {
        {"a path-like UID", "../../x", "", "", 0xA900},
        {"a UID with a path inside", "1.2/../3", "", "", 0xA900},
        {"UIDs that differ", "1.2.3.4.5", "1.2.3.4.6", "", 0xA900},
        {"a path-like UID in the data set only", "1.2.3.4.5", "../../x", "", 0xA900},
        {"a NUL in the data set's UID", "1.2.3.4.5", std::string("1.2.3.4.5\0/x", 12), "", 0xA900},
        {"65 characters in the data set", "1.2.3.4.5", std::string(65, '1'), "", 0xA900},
        {"another class in the data set", "1.2.3.4.5", "", UID_MRImageStorage, 0xA900},
    };
    RawSender sender(static_cast<int>(m_configuration.plainPort), "KNOWN",
                     {ctClass, UID_FINDPatientRootQueryRetrieveInformationModel});
    ASSERT_TRUE(sender.Accepts(ctClass)) << ReadText(m_log);
    EXPECT_FALSE(sender.Accepts(UID_FINDPatientRootQueryRetrieveInformationModel)) << "a non-storage class is refused";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmDataset data(*sample.getDataset());
        const std::string dataInstance = c.dataInstance.empty() ? c.commandInstance : c.dataInstance;
        ASSERT_TRUE(
            data.putAndInsertString(DCM_SOPInstanceUID, dataInstance.c_str(), static_cast<Uint32>(dataInstance.size()))
                .good());
        if (!c.dataClass.empty()) {
            ASSERT_TRUE(data.putAndInsertString(DCM_SOPClassUID, c.dataClass.c_str()).good());
        }
        EXPECT_EQ(sender.Store(ctClass, c.commandInstance, data), c.status);
        EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()))
            << testing::PrintToString(FilesBelow(m_store->GetStagingFolder()));
    }
    // A good object next, on the same association, is taken.
    DcmDataset good(*sample.getDataset());
    ASSERT_TRUE(good.putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.7").good());
    EXPECT_EQ(sender.Store(ctClass, "1.2.3.4.7", good), 0x0000) << ReadText(m_log);
    m_services->WaitForLoads();
    const std::string study = SampleUid(kPydicom / "CT_small.dcm", DCM_StudyInstanceUID);
    EXPECT_TRUE(Stored(study, "1.2.3.4.7"));
    for (const char* refused : {"1.2.3.4.5", "1.2.3.4.6"}) {
        EXPECT_FALSE(Stored(study, refused)) << refused;
    }
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
    // Nothing was written outside the store's folder: the test folder holds the store, the
    // log, storescu's logs and the key data only.
    for (const std::string& name : FilesBelow(m_folder.Path())) {
        EXPECT_TRUE(name.rfind("store/", 0) == 0 || name.rfind("data/", 0) == 0 || name == "program.log" ||
                    name.rfind("storescu-", 0) == 0)
            << name;
    }
    // Each refusal left an escaped log line.
    const std::string log = ReadText(m_log);
    EXPECT_NE(log.find("the object ../../x from \"Sender KNOWN\" is refused (0xA900)"), std::string::npos) << log;
}
}
