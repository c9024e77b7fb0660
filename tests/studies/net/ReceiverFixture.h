#pragma once
// What the receiver's tests share: a real store that the study model reaches, the receiver with
// its own services and the devices the test names, storescu runs against either port, and a
// sender of the test's own on the DCMTK API that says what it is told.
#include "dicom/net/AwaitedObjects.h"
#include "dicom/net/ReceiverAcceptance.h"
#include "dicom/net/StorageReceiver.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"

#include "core/diagnostics/LogFile.h"
#include "tests/localstudies/TestOptions.h"
#include "tests/studies/StoreOnlyState.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/RawPdvs.h"
#include "tests/studies/net/ScriptedRetrieveScp.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/dul.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A named namespace: the unity build joins these files with others of the same names.
namespace receivertests {

using namespace netpeers;
using zodcm::net::ReceiverRefusal;

inline const fs::path kPydicom = QV_PYDICOM_TEST_FILES;
inline constexpr char kLocalAe[] = "QVRECEIVER";

// A device on an address literal: the acceptance resolves its host, and a name could ask a
// name server beyond the loopback.
inline zodcm::StudiesSource Device(const std::string& aeTitle, const std::string& host = "127.0.0.1", bool tls = false)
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

inline bool FolderIsEmpty(const fs::path& folder)
{
    std::error_code error;
    return fs::is_empty(folder, error) || error;
}

// Every file below the folder, relative names.
inline std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            names.push_back(fs::relative(it->path(), folder).string());
    return names;
}

inline std::string SampleUid(const fs::path& file, const DcmTagKey& tag)
{
    DcmFileFormat format;
    OFString value;
    if (format.loadFile(file.c_str()).bad() || format.getDataset()->findAndGetOFString(tag, value).bad())
        return {};
    return value.c_str();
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
        IGlobalState::RegisterMaker([store = m_store] { return std::make_shared<qvtest::StoreOnlyState>(store); });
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
        // The program's own associations (a release to a silent peer among them) end as soon.
        ASSERT_TRUE(netpeers::UseTestNetworkTimeouts());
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
        if (m_configuration.plainPort != 0) {
            ASSERT_TRUE(m_receiver->IsListening(zodcm::net::ReceiverPort::Plain));
        }
        if (m_configuration.tlsPort != 0) {
            ASSERT_TRUE(m_receiver->IsListening(zodcm::net::ReceiverPort::Tls));
        }
    }

    // storescu's exit status; its output in `output`. `extra` stands before the address, and a
    // "+tls" or "+tla" among it sends to the TLS port.
    int StoreScu(const std::string& calling, const std::string& called, const fs::path& file, std::string& output,
                 const std::vector<std::string>& extra = {})
    {
        const fs::path log = m_folder / ("storescu-" + std::to_string(++m_runs) + ".log");
        std::vector<std::string> arguments{"storescu", "-to", "5", "-aet", calling, "-aec", called};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        bool tls = false;
        for (const std::string& argument : extra)
            tls = tls || argument == "+tls" || argument == "+tla";
        const std::uint32_t port = tls ? m_configuration.tlsPort : m_configuration.plainPort;
        arguments.insert(arguments.end(), {"127.0.0.1", std::to_string(port), file.string()});
        const int status = RunToEnd(arguments, log);
        output = ReadText(log);
        return status;
    }

    // The scripted peer as a device the program retrieves from by C-MOVE.
    std::shared_ptr<zodcm::StudiesSource> MoveDevice(int port)
    {
        auto device = std::make_shared<zodcm::StudiesSource>(Device(netpeers::ScriptedRetrieveScp::kAeTitle));
        device->key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        device->description = "Scripted";
        device->port = port;
        device->productPacs = false;
        device->retrieveMethod = zodcm::StudiesSourceConfig::RetrieveMethod::Move;
        return device;
    }

    // A placeholder as the on-demand listing leaves it.
    utility::intrusive_ptr<LocalStudies::IDicomObject> Placeholder(const std::shared_ptr<zodcm::StudiesSource>& device,
                                                                   const std::string& studyUid,
                                                                   const std::string& seriesUid,
                                                                   const std::string& sopUid,
                                                                   const std::string& sopClass = kCtImageStorage)
    {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        EXPECT_TRUE(object->ExpectIdentity(studyUid, seriesUid, sopUid, sopClass));
        object->SetSource(device);
        object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
        return object;
    }

    bool Stored(const std::string& studyUid, const std::string& sopUid)
    {
        STUDY study;
        if (!m_store->FindStudyRecord(studyUid, study))
            return false;
        LocalStudies::StudyFolder::ObjectEntry entry;
        return m_store->FindObjectRecord(studyUid, sopUid, entry);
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

// A peer that opens a TCP connection to the receiver and sends nothing on it.
class SilentConnector {
public:
    explicit SilentConnector(int port)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = m_socket >= 0 && ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SilentConnector()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentConnector(const SilentConnector&) = delete;
    SilentConnector& operator=(const SilentConnector&) = delete;

    bool IsConnected() const { return m_connected; }
    // Whether the receiver closes the connection within `seconds`.
    bool ClosedWithin(int seconds)
    {
        pollfd watched{m_socket, POLLIN, 0};
        if (::poll(&watched, 1, seconds * 1000) <= 0)
            return false;
        char byte = 0;
        return ::recv(m_socket, &byte, 1, 0) <= 0;
    }

private:
    int m_socket = -1;
    bool m_connected = false;
};

// A sender on the DCMTK API that says what it is told: the command's UIDs and the data set's
// are the test's choice, and its association stays open until it goes.
class RawSender {
public:
    RawSender(int port, const std::string& calling, const std::vector<std::string>& classes,
              const std::string& called = kLocalAe)
    {
        if (ASC_initializeNetwork(NET_REQUESTOR, 0, kTimeout, &m_network).bad())
            return;
        T_ASC_Parameters* parameters = nullptr;
        ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU);
        ASC_setAPTitles(parameters, calling.c_str(), called.c_str(), nullptr);
        const std::string peer = "127.0.0.1:" + std::to_string(port);
        ASC_setPresentationAddresses(parameters, "localhost", peer.c_str());
        const char* syntaxes[] = {UID_LittleEndianExplicitTransferSyntax};
        int id = 1;
        for (const std::string& sopClass : classes) {
            ASC_addPresentationContext(parameters, static_cast<T_ASC_PresentationContextID>(id), sopClass.c_str(),
                                       syntaxes, 1);
            id += 2;
        }
        const OFCondition requested = ASC_requestAssociation(m_network, parameters, &m_association);
        if (m_association == nullptr) {
            ASC_destroyAssociationParameters(&parameters);
            return;
        }
        if (requested == DUL_ASSOCIATIONREJECTED) {
            T_ASC_RejectParameters rejection{};
            ASC_getRejectParameters(m_association->params, &rejection);
            m_rejection = rejection;
        }
        m_open = requested.good();
    }
    ~RawSender() { End(); }
    RawSender(const RawSender&) = delete;
    RawSender& operator=(const RawSender&) = delete;

    bool IsOpen() const { return m_open; }
    // The rejection the receiver answered, when it rejected the association.
    const std::optional<T_ASC_RejectParameters>& Rejection() const { return m_rejection; }

    // Releases the association (when open) and drops it.
    void End()
    {
        if (m_association != nullptr) {
            if (m_open)
                (void)ASC_releaseAssociation(m_association);
            ASC_dropAssociation(m_association);
            ASC_destroyAssociation(&m_association);
        }
        m_open = false;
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
        return Store(commandClass, commandClass, commandInstance, data);
    }
    // The same on the context of `contextClass`, whatever class the command names.
    int Store(const std::string& contextClass, const std::string& commandClass, const std::string& commandInstance,
              DcmDataset& data)
    {
        if (!m_open)
            return -1;
        const T_ASC_PresentationContextID id =
            ASC_findAcceptedPresentationContextID(m_association, contextClass.c_str());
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
    // A C-STORE whose command is built by hand, so that its affected SOP Instance UID may be
    // what no toolkit structure holds (a NUL inside, 65 characters): the command and the data
    // set go as PDVs of their own. The status, or -1 when no response came.
    int StoreWithRawCommand(const std::string& sopClass, const std::string& commandInstance, DcmDataset& data)
    {
        if (!m_open)
            return -1;
        const T_ASC_PresentationContextID id = ASC_findAcceptedPresentationContextID(m_association, sopClass.c_str());
        if (id == 0)
            return -1;
        DcmDataset command;
        const Uint16 messageId = m_association->nextMsgID++;
        if (command.putAndInsertString(DCM_AffectedSOPClassUID, sopClass.c_str()).bad() ||
            command.putAndInsertUint16(DCM_CommandField, 0x0001).bad() ||
            command.putAndInsertUint16(DCM_MessageID, messageId).bad() ||
            command.putAndInsertUint16(DCM_Priority, 0x0000).bad() ||
            command.putAndInsertUint16(DCM_CommandDataSetType, 0x0000).bad() ||
            command
                .putAndInsertString(DCM_AffectedSOPInstanceUID, commandInstance.c_str(),
                                    static_cast<Uint32>(commandInstance.size()))
                .bad())
            return -1;
        // The group length counts every element after it: all of them, as it is not there yet.
        const Uint32 groupLength = command.getLength(EXS_LittleEndianImplicit);
        if (command.putAndInsertUint32(DCM_CommandGroupLength, groupLength).bad())
            return -1;
        std::vector<char> commandBytes;
        std::vector<char> dataBytes;
        if (!EncodeDataSet(command, EXS_LittleEndianImplicit, commandBytes) ||
            !EncodeDataSet(data, EXS_LittleEndianExplicit, dataBytes))
            return -1;
        if (!SendPdvs(*m_association, id, PdvKind::Command, commandBytes.data(), commandBytes.size()) ||
            !SendPdvs(*m_association, id, PdvKind::DataSet, dataBytes.data(), dataBytes.size())) {
            m_open = false;
            return -1;
        }
        T_ASC_PresentationContextID responseId = 0;
        T_DIMSE_Message response{};
        DcmDataset* detail = nullptr;
        const OFCondition received =
            DIMSE_receiveCommand(m_association, DIMSE_NONBLOCKING, kTimeout, &responseId, &response, &detail);
        delete detail;
        if (received.bad() || response.CommandField != DIMSE_C_STORE_RSP) {
            m_open = false;
            return -1;
        }
        return response.msg.CStoreRSP.DimseStatus;
    }
    // A C-ECHO; false when no success came back.
    bool Echo()
    {
        if (!m_open)
            return false;
        DIC_US status = 0;
        DcmDataset* detail = nullptr;
        const OFCondition sent =
            DIMSE_echoUser(m_association, m_association->nextMsgID++, DIMSE_NONBLOCKING, kTimeout, &status, &detail);
        delete detail;
        if (sent.bad())
            m_open = false;
        return sent.good() && status == STATUS_Success;
    }
    // A C-FIND request on the context of `contextClass`: no storage request, which a receiver
    // must not serve. False when the association ended without an answer.
    bool Find(const std::string& contextClass)
    {
        if (!m_open)
            return false;
        const T_ASC_PresentationContextID id =
            ASC_findAcceptedPresentationContextID(m_association, contextClass.c_str());
        if (id == 0)
            return false;
        T_DIMSE_C_FindRQ request{};
        request.MessageID = m_association->nextMsgID++;
        OFStandard::strlcpy(request.AffectedSOPClassUID, UID_FINDStudyRootQueryRetrieveInformationModel,
                            sizeof request.AffectedSOPClassUID);
        request.DataSetType = DIMSE_DATASET_PRESENT;
        request.Priority = DIMSE_PRIORITY_MEDIUM;
        DcmDataset keys;
        keys.putAndInsertString(DCM_QueryRetrieveLevel, "STUDY");
        T_DIMSE_C_FindRSP response{};
        DcmDataset* detail = nullptr;
        int count = 0;
        const OFCondition sent = DIMSE_findUser(m_association, id, &request, &keys, count, nullptr, nullptr,
                                                DIMSE_NONBLOCKING, kTimeout, &response, &detail);
        delete detail;
        if (sent.bad())
            m_open = false;
        return sent.good();
    }

private:
    T_ASC_Network* m_network = nullptr;
    T_ASC_Association* m_association = nullptr;
    std::optional<T_ASC_RejectParameters> m_rejection;
    bool m_open = false;
};

}
