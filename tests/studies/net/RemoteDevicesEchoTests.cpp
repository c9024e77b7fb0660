// The verification of remote devices against real peers on the loopback: each outcome with its
// failure kind and within its timeout plus 2 s, TLS verified both ways, and no secret in the log
// even with the toolkit's network exchanges logged.
#include "studies/RemoteDevices.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/TlsCertificate.h"
#include "settings/NetworkSettings.h"
#include "settings/SettingsCache.h"
#include "studies/CDICOMServices.h"

#include "tests/settings/ProtectWithTool.h"
#include "tests/studies/net/NetPeers.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/oflog/oflog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace netpeers;
using zodcm::net::NetworkFailure;

// Both sides of a comparison go through this function, so that a failed case prints two readable
// words instead of two enum numbers. The switch has no default, which lets the compiler warn when
// an enumerator is added; a value outside the enum gives "?".
const char* FailureName(NetworkFailure failure)
{
    switch (failure) {
    case NetworkFailure::None:
        return "none";
    case NetworkFailure::PasswordNeedsTls:
        return "password needs TLS";
    case NetworkFailure::TlsConfiguration:
        return "TLS configuration";
    case NetworkFailure::TlsHandshake:
        return "TLS handshake";
    case NetworkFailure::ConnectionRefused:
        return "connection refused";
    case NetworkFailure::ConnectTimeout:
        return "connect timeout";
    case NetworkFailure::AcseTimeout:
        return "ACSE timeout";
    case NetworkFailure::DimseTimeout:
        return "DIMSE timeout";
    case NetworkFailure::Rejected:
        return "rejected";
    case NetworkFailure::NoAcceptedContext:
        return "no accepted context";
    case NetworkFailure::PeerAborted:
        return "peer aborted";
    case NetworkFailure::Cancelled:
        return "cancelled";
    case NetworkFailure::Failed:
        return "failed";
    }
    return "?";
}

// The peers every case talks to, started once for the suite.
struct Peers {
    // The order of the members matters: the certificates are made inside the folder, so it is
    // declared before them, and as members are destroyed in reverse, the folder goes after the
    // peers whose subfolders lie in it.
    TemporaryFolder folder{"qv-echo"};
    Certificates certificates{folder.Path()};
    std::unique_ptr<OrthancPeer> orthanc;
    std::unique_ptr<OrthancPeer> orthancTls;
    std::unique_ptr<DcmQrScpPeer> dcmqrscp;
    std::unique_ptr<StoreScpPeer> storescp;
    std::unique_ptr<StoreScpPeer> storescpTls;
    std::unique_ptr<StoreScpPeer> untrusted;
    std::unique_ptr<StoreScpPeer> misnamed;
    // The two listeners stand for different stages of a dead peer. A connection to `silent` opens
    // but the association request gets no answer (ACSE timeout), while with `unreachable` the
    // connection itself never completes (connect timeout).
    SilentListener silent;
    SilentListener unreachable{true};
    // The client's certificate and key as the JSON document that tls::Certificate takes. The log
    // test also cuts pieces out of it to search for.
    std::string clientJson;
    // The first thing that went wrong in the constructor, or empty when every peer runs. SetUp
    // turns it into a failure of each test, since the constructor itself has no test to fail.
    std::string startError;

    // May be called again for the same name, as creating a folder that exists is no error. Tests
    // use it too, for a folder that holds nothing.
    fs::path Sub(const std::string& name)
    {
        fs::create_directories(folder / name);
        return folder / name;
    }

    // When the certificates could not be made it returns early and leaves the peer pointers null,
    // so nothing may use them before `startError` has been checked.
    Peers()
    {
        if (!certificates.made) {
            startError = certificates.error;
            return;
        }
        clientJson = certificates.JsonFor(certificates.clientCertificate, certificates.clientKey, true);
        orthanc = std::make_unique<OrthancPeer>(Sub("orthanc"), OrthancPeer::Options{});
        orthancTls = std::make_unique<OrthancPeer>(Sub("orthanc-tls"),
                                                   OrthancPeer::Options{.aeTitle = "ORTHANCTLS", .tls = &certificates});
        dcmqrscp = std::make_unique<DcmQrScpPeer>(Sub("dcmqrscp"), "DCMQRSCP", std::vector<KnownModality>{});
        storescp = std::make_unique<StoreScpPeer>(Sub("storescp"), "STORESCP");
        storescpTls = std::make_unique<StoreScpPeer>(Sub("storescp-tls"), "STORESCPTLS", &certificates);
        // This peer and the next show a certificate and key of their own, while the rest of their
        // TLS setup comes from the same set as the good peers. A failed handshake is thus down to
        // the certificate shown.
        untrusted = std::make_unique<StoreScpPeer>(Sub("untrusted"), "UNTRUSTED", certificates,
                                                   certificates.untrustedCertificate, certificates.untrustedKey);
        misnamed = std::make_unique<StoreScpPeer>(Sub("misnamed"), "MISNAMED", certificates,
                                                  certificates.misnamedCertificate, certificates.misnamedKey);
        // The peers start one after another and the chain stops at the first failure, so the
        // message belongs to the peer that failed and the ones after it are not started.
        if (!orthanc->Start())
            startError = "Orthanc: " + orthanc->Log();
        else if (!orthancTls->Start())
            startError = "Orthanc over TLS: " + orthancTls->Log();
        else if (!dcmqrscp->Start())
            startError = "dcmqrscp: " + dcmqrscp->Log();
        else if (!storescp->Start() || !storescpTls->Start() || !untrusted->Start() || !misnamed->Start())
            startError = "storescp did not start";
        else if (!silent.IsListening() || !unreachable.IsListening())
            startError = "no listener";
    }
};

// Holds one set of peers for the whole suite behind a static pointer, while the log and the
// settings are set afresh before each test. A test that changes a peer's state must therefore put
// it back itself, and so must one that changes a setting SetUp does not write.
class RemoteDeviceEcho : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_peers = new Peers; }
    static void TearDownTestSuite()
    {
        delete s_peers;
        s_peers = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, which is what protects the
        // bodies from null peers.
        ASSERT_TRUE(s_peers->startError.empty()) << s_peers->startError;
        m_log = s_peers->folder / "program.log";
        // Truncating gives each test a log with its own lines alone, so a text found there cannot
        // come from an earlier test.
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        ASSERT_TRUE(Settings::SetLocalAETitle("QVTEST"));
        // All three stages get the same limit, so that the tests can hold any failure to kTimeout
        // plus a margin, whichever stage it happens in.
        ASSERT_TRUE(Settings::SetNetworkConnectTimeout(kTimeout));
        ASSERT_TRUE(Settings::SetNetworkAcseTimeout(kTimeout));
        ASSERT_TRUE(Settings::SetNetworkDimseTimeout(kTimeout));
        ASSERT_TRUE(Settings::SetTLSTrustedCertificates(s_peers->certificates.trustedFolder.wstring()));
    }
    void TearDown() override { eventlog::TheLogger().Close(); }

    // A device as the user would have set it up, on the loopback address. With TLS it carries the
    // suite's client certificate and not the program's default one, so these cases do not depend
    // on what the settings store.
    static zodcm::StudiesSource Device(const std::string& aeTitle, int port, bool tls = false)
    {
        zodcm::StudiesSource device;
        device.description = "Test device " + aeTitle;
        device.hostname = "127.0.0.1";
        device.port = port;
        device.aeTitle = aeTitle;
        device.useTLS = tls;
        if (tls) {
            device.useDefaultCertificate = false;
            // The parameter `tls` does not hide the namespace here: the lookup of a name before ::
            // ignores variables.
            device.tlsCertificate = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate(s_peers->clientJson));
        }
        return device;
    }

    static Peers* s_peers;
    fs::path m_log;
};

Peers* RemoteDeviceEcho::s_peers = nullptr;

// Runs one echo per case against the running peers and compares the kind of failure, the reason's
// text and the time taken. Several cases share a peer and differ only in the device record, such
// as the called AE title or the use of TLS, so the record alone decides the outcome.
TEST_F(RemoteDeviceEcho, EachPeerAnswersOrFailsWithItsOwnReasonWithinItsTimeout)
{
    Peers& p = *s_peers;
    struct Case {
        const char* name;
        zodcm::StudiesSource device;
        NetworkFailure failure;
        const char* reasonPart; // the reason holds it
    };
    // The same peer as in the case before it, reached by name: its certificate has to hold for
    // "localhost" as well as for the address.
    zodcm::StudiesSource hostNamed = Device("ORTHANCTLS", p.orthancTls->DicomPort(), true);
    hostNamed.hostname = "localhost";
    // The peer is up and would answer a plain echo, so the failure has to come from the program's
    // own check of the password. The search of the peer's log at the end confirms it.
    zodcm::StudiesSource withPassword = Device("STORESCP", p.storescp->Port());
    withPassword.userName = "reader";
    withPassword.userPassword = "Plain-Pa55";
    // Device() has put a client certificate into this record; the flag must win over it, or the
    // handshake would succeed.
    zodcm::StudiesSource withoutCertificate = Device("ORTHANCTLS", p.orthancTls->DicomPort(), true);
    withoutCertificate.useTLSWithoutCertificate = true;
    const Case cases[] = {
        {"Orthanc", Device("ORTHANC", p.orthanc->DicomPort()), NetworkFailure::None, ""},
        {"Orthanc over TLS", Device("ORTHANCTLS", p.orthancTls->DicomPort(), true), NetworkFailure::None, ""},
        {"Orthanc over TLS by host name", hostNamed, NetworkFailure::None, ""},
        {"dcmqrscp", Device("DCMQRSCP", p.dcmqrscp->Port()), NetworkFailure::None, ""},
        {"storescp over TLS", Device("STORESCPTLS", p.storescpTls->Port(), true), NetworkFailure::None, ""},
        {"a wrong called AE", Device("NOTORTHANC", p.orthanc->DicomPort()), NetworkFailure::Rejected, "rejected"},
        {"a closed port", Device("ORTHANC", FreePort()), NetworkFailure::ConnectionRefused, "refused"},
        {"a silent listener", Device("SILENT", p.silent.Port()), NetworkFailure::AcseTimeout, "did not answer"},
        {"an unreachable listener", Device("SILENT", p.unreachable.Port()), NetworkFailure::ConnectTimeout,
         "could not be reached"},
        {"an untrusted certificate", Device("UNTRUSTED", p.untrusted->Port(), true), NetworkFailure::TlsHandshake,
         "TLS"},
        {"a misnamed certificate", Device("MISNAMED", p.misnamed->Port(), true), NetworkFailure::TlsHandshake, "TLS"},
        {"a plain peer over TLS", Device("STORESCP", p.storescp->Port(), true), NetworkFailure::TlsHandshake, "TLS"},
        {"a TLS peer over plain TCP", Device("STORESCPTLS", p.storescpTls->Port()), NetworkFailure::PeerAborted, ""},
        {"no client certificate where one is required", withoutCertificate, NetworkFailure::TlsHandshake, "TLS"},
        {"a password over plain TCP", withPassword, NetworkFailure::PasswordNeedsTls, "a password needs TLS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steady clock does not jump when the system time is set, and it is read again before
        // the checks so that they do not count.
        const auto start = std::chrono::steady_clock::now();
        const RemoteDevices::EchoResult echo = RemoteDevices::Echo(c.device);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // One side is a std::string so that the texts are compared; two const char* would be
        // compared as pointers.
        EXPECT_EQ(FailureName(echo.result.failure), std::string(FailureName(c.failure))) << echo.result.reason;
        EXPECT_EQ(echo.Succeeded(), c.failure == NetworkFailure::None);
        EXPECT_NE(echo.result.reason.find(c.reasonPart), std::string::npos) << echo.result.reason;
        if (c.failure != NetworkFailure::None) {
            EXPECT_NE(echo.result.reason.find(c.device.description), std::string::npos) << "names the device";
        }
        // The bound is one timeout with a margin, not the sum of the connect, ACSE and DIMSE
        // limits.
        EXPECT_LT(elapsed, std::chrono::seconds(kTimeout + 2));
    }
    // The logger is still open here, so the checks below need each line to have reached the file
    // by the time the echo returns.
    const std::string log = ReadText(m_log);
    EXPECT_NE(log.find("DICOM: association request to \"Test device ORTHANCTLS\" (ORTHANCTLS@127.0.0.1:" +
                       std::to_string(p.orthancTls->DicomPort()) + ") over TLS"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("DICOM: association release"), std::string::npos) << "the end is logged";
    // The password was never sent: storescp saw no request of the program (only the probe's
    // connection at its start and the TLS greeting of the plain-over-TLS case).
    EXPECT_EQ(p.storescp->Log().find("QVTEST"), std::string::npos) << p.storescp->Log();
}

// Covers three faults on the program's side: no trusted folder set, a folder without certificates,
// and a client certificate that cannot be decoded. The peer is a working one, so the kind
// TlsConfiguration, as opposed to TlsHandshake, shows where the fault was found.
TEST_F(RemoteDeviceEcho, TlsWithoutItsTrustedFolderFailsBeforeConnecting)
{
    ASSERT_TRUE(Settings::SetTLSTrustedCertificates(L""));
    const RemoteDevices::EchoResult unset =
        RemoteDevices::Echo(Device("ORTHANCTLS", s_peers->orthancTls->DicomPort(), true));
    EXPECT_EQ(unset.result.failure, NetworkFailure::TlsConfiguration);
    EXPECT_NE(unset.result.reason.find("TLSTrustedCertificates"), std::string::npos) << unset.result.reason;

    ASSERT_TRUE(Settings::SetTLSTrustedCertificates(s_peers->Sub("empty-trust").wstring()));
    EXPECT_EQ(RemoteDevices::Echo(Device("ORTHANCTLS", s_peers->orthancTls->DicomPort(), true)).result.failure,
              NetworkFailure::TlsConfiguration);

    zodcm::StudiesSource broken = Device("ORTHANCTLS", s_peers->orthancTls->DicomPort(), true);
    broken.tlsCertificate = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate(R"({"cert":"not base64!"})"));
    // The good folder comes back before the last echo, leaving the broken client certificate as
    // the only fault.
    ASSERT_TRUE(Settings::SetTLSTrustedCertificates(s_peers->certificates.trustedFolder.wstring()));
    EXPECT_EQ(RemoteDevices::Echo(broken).result.failure, NetworkFailure::TlsConfiguration);
}

// The same device is tried before and after a certificate is stored in the settings. Its own
// certificate is removed first, so the second echo can succeed only with the stored one, which
// this peer requires.
TEST_F(RemoteDeviceEcho, TheDefaultCertificateIsTheProgramsOwn)
{
    zodcm::StudiesSource device = Device("ORTHANCTLS", s_peers->orthancTls->DicomPort(), true);
    device.useDefaultCertificate = true;
    device.tlsCertificate.reset();
    ASSERT_TRUE(Settings::SetTLSCertificate(""));
    EXPECT_EQ(RemoteDevices::Echo(device).result.failure, NetworkFailure::TlsConfiguration) << "none stored";
    // The setting takes the protected form of the document, so the plain JSON goes through the
    // helper first.
    const std::string stored = qvtest::ProtectWithTool("certificate", s_peers->clientJson);
    ASSERT_FALSE(stored.empty());
    ASSERT_TRUE(Settings::SetTLSCertificate(stored));
    const RemoteDevices::EchoResult echo = RemoteDevices::Echo(device);
    EXPECT_TRUE(echo.Succeeded()) << echo.result.reason;
    // SetUp does not write this setting, so it is cleared here for the tests that follow. The echo
    // above is checked with EXPECT so that its failure does not skip this line.
    ASSERT_TRUE(Settings::SetTLSCertificate(""));
}

// Sends a password over TLS with the exchanges logged, then searches the log for the password and
// for the certificate document.
TEST_F(RemoteDeviceEcho, NoSecretReachesTheLogWithTheNetworkExchangesLogged)
{
    // SetUp has already opened this file with the plain logger. It is closed and removed so that
    // StartLogging begins a new one with the `dimse` switch on.
    eventlog::TheLogger().Close();
    eventlog::LogSwitches switches;
    switches.enabled = true;
    switches.dimse = true;
    switches.file = m_log;
    std::error_code ignored;
    fs::remove(m_log, ignored);
    ASSERT_TRUE(eventlog::StartLogging(switches, {}, 0, 0));
    const std::string password = "Tls-Secret-Pa55";
    zodcm::StudiesSource device = Device("ORTHANCTLS", s_peers->orthancTls->DicomPort(), true);
    device.userName = "reader";
    device.userPassword = password;
    const RemoteDevices::EchoResult echo = RemoteDevices::Echo(device);
    EXPECT_TRUE(echo.Succeeded()) << echo.result.reason;
    // The level of the toolkit's logger belongs to the whole process and outlasts the log file, so
    // it is set to warnings for the tests that come after.
    OFLog::getLogger("dcmtk.dcmnet").setLogLevel(OFLogger::WARN_LOG_LEVEL);
    // Closed before reading, so that the searches see the complete log.
    eventlog::TheLogger().Close();
    const std::string log = ReadText(m_log);
    // Without this check the searches below would also pass on a log that holds no exchanges at
    // all.
    EXPECT_NE(log.find("Associate RQ PDU"), std::string::npos) << "the exchanges are logged:\n" << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    // Nor as the toolkit's hex dump of a PDU ("54  6c  73  2d" for "Tls-").
    EXPECT_EQ(log.find("54  6c  73  2d"), std::string::npos) << log;
    // Neither the certificate document nor its key's Base64.
    const std::size_t key = s_peers->clientJson.find("\"key\":\"");
    // A missing key must stop the test: npos + 7 wraps round to 6, and the next search would look
    // for the wrong piece.
    ASSERT_NE(key, std::string::npos);
    // The 7 skips "key":" with its quotes and colon, and the 9 in the next line skips {"cert":" at
    // the document's start, so both pieces are the first 40 characters of a value.
    EXPECT_EQ(log.find(s_peers->clientJson.substr(key + 7, 40)), std::string::npos);
    EXPECT_EQ(log.find(s_peers->clientJson.substr(9, 40)), std::string::npos);
}

}

namespace {

// Opens an association, suspends the peer's process and then releases. The release must wait for
// the ACSE timeout, drop the association by itself and still report success.
TEST_F(RemoteDeviceEcho, AReleaseThePeerNeverAnswersEndsAtTheAcseTimeout)
{
    OrthancPeer& orthanc = *s_peers->orthanc;
    CDICOMServices services(nullptr, nullptr);
    // Only the verification class is proposed, as the association is opened just to be released.
    const zodcm::net::NetworkResult opened =
        RemoteDevices::OpenAssociation(services, Device("ORTHANC", orthanc.DicomPort()),
                                       {{UID_VerificationSOPClass, {UID_LittleEndianImplicitTransferSyntax}}});
    ASSERT_TRUE(opened.Succeeded()) << opened.reason;
    EXPECT_EQ(services.GetCurrentSource().aeTitle, "ORTHANC");
    orthanc.Process().Suspend();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(services.ReleaseAssociation(false));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The peer is shared by the suite, so it is resumed right after the time is taken and before
    // any further check. Nothing between Suspend and here may end the test early.
    orthanc.Process().Resume();
    EXPECT_FALSE(services.HasAssociation());
    // The lower bound shows that the program did wait and did not drop the connection at once; the
    // 100 ms allow for a timer that fires slightly early.
    EXPECT_GE(elapsed, std::chrono::seconds(kTimeout) - std::chrono::milliseconds(100)) << "it waited for the answer";
    EXPECT_LT(elapsed, std::chrono::seconds(kTimeout + 2));
    EXPECT_NE(ReadText(m_log).find("the release was not answered; dropped"), std::string::npos);
    // The peer goes on serving others.
    EXPECT_TRUE(RemoteDevices::Echo(Device("ORTHANC", orthanc.DicomPort())).Succeeded());
}

}
