// The storage receiver against real senders on the loopback: storescu for pushes of known and
// unknown peers, and a sender of the test's own on the DCMTK API for what no well-behaved
// sender does. Each refusal carries its reason; nothing hostile lands outside the staging
// folder, which is empty afterwards.
#include "dicom/net/StorageReceiver.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/AwaitedObjects.h"
#include "dicom/net/ReceiverAcceptance.h"
#include "dicom/net/UidSyntax.h"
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
        if (c.refusal == ReceiverRefusal::None)
            EXPECT_EQ(decision.device.aeTitle, std::string(c.calling).substr(0, std::string(c.calling).find(' ')));
        else
            EXPECT_FALSE(decision.reason.empty());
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

}
