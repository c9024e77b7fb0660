// The test peers themselves, checked with DCMTK's own tools as the independent side: a peer that
// does not answer as configured would make every network test's verdict meaningless.
#include "tests/studies/net/NetPeers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace netpeers;

const fs::path kPydicom = QV_PYDICOM_TEST_FILES;

// echoscu's exit status against a peer, with TLS as the certificates say when given.
int EchoWithToolkit(const fs::path& log, const std::string& calledAe, int port, const Certificates* tls,
                    const fs::path* clientCertificate = nullptr, const fs::path* clientKey = nullptr)
{
    // The three five-second limits cover the connection, the association answer and the DIMSE
    // answer, so a peer that hangs ends in a failing exit status instead of stalling the test.
    std::vector<std::string> arguments{"echoscu", "-to",  "5",      "-ta",  "5",     "-td",
                                       "5",       "-aet", "QVTEST", "-aec", calledAe};
    // A null tls leaves the echo plain. After +tls echoscu takes the private key first and the
    // certificate second; +cf names the CA file the peer's own certificate is checked against.
    if (tls != nullptr) {
        arguments.insert(arguments.end(), {"+tls", (clientKey ? *clientKey : tls->clientKey).string(),
                                           (clientCertificate ? *clientCertificate : tls->clientCertificate).string(),
                                           "+cf", tls->caCertificate.string()});
    }
    arguments.insert(arguments.end(), {"127.0.0.1", std::to_string(port)});
    return RunToEnd(arguments, log);
}

TEST(NetPeers, FreePortsAreDistinctAndUnheld)
{
    // Nothing binds the first port before the second is asked for, so FreePort itself has to avoid
    // giving the same number twice.
    const int first = FreePort();
    const int second = FreePort();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    for (const int port : {first, second}) {
        // Orthanc listens on 4242 and 8042 unless configured otherwise; a test peer on either
        // could be confused with an installation already on the machine.
        EXPECT_NE(port, 4242);
        EXPECT_NE(port, 8042);
        EXPECT_FALSE(Accepts(port));
    }
}

TEST(NetPeers, OrthancAnswersEchoAndGivesBackAnUploadedFileUnchanged)
{
    // Declared before the peer, so the folder is destroyed after it and the peer's files outlast
    // its process.
    TemporaryFolder folder("qv-peers");
    OrthancPeer orthanc(folder.Path(), {});
    ASSERT_TRUE(orthanc.Start()) << orthanc.Log();
    EXPECT_EQ(EchoWithToolkit(folder / "echo.log", "ORTHANC", orthanc.DicomPort(), nullptr), 0)
        << ReadText(folder / "echo.log");
    EXPECT_NE(EchoWithToolkit(folder / "echo-wrong.log", "NOTORTHANC", orthanc.DicomPort(), nullptr), 0)
        << "the called AE is checked";
    const fs::path file = kPydicom / "CT_small.dcm";
    ASSERT_TRUE(fs::exists(file)) << file;
    ASSERT_TRUE(orthanc.Upload(file)) << orthanc.Log();
    EXPECT_EQ(orthanc.InstanceCount(), 1);
    // Compares the whole file content, so a peer that re-encoded or altered the object on the way
    // in or out fails here.
    EXPECT_EQ(orthanc.InstanceFile("1.3.6.1.4.1.5962.1.1.1.1.1.20040119072730.12322"), ReadText(file));
    EXPECT_TRUE(orthanc.InstanceFile("1.2.3.4").empty());
    // Taken before Stop, so that the check below asks about the process that really ran.
    const pid_t pid = orthanc.Process().Pid();
    orthanc.Stop();
    EXPECT_FALSE(orthanc.Process().IsRunning());
    // Signal 0 delivers nothing and only asks whether the pid exists. It still succeeds for an
    // exited child nobody has waited for, so a failure shows that the process was reaped too.
    EXPECT_NE(::kill(pid, 0), 0) << "the process is gone and reaped";
}

TEST(NetPeers, TlsPeersAcceptTheClientCertificateAndRefuseOthers)
{
    TemporaryFolder folder("qv-peers");
    const Certificates certificates(folder / "");
    ASSERT_TRUE(certificates.made) << certificates.error;
    // The peer gets a pointer to the certificates, which therefore stand above both peers and
    // outlive them.
    OrthancPeer orthanc(folder.Path(), {.aeTitle = "ORTHANCTLS", .tls = &certificates});
    ASSERT_TRUE(orthanc.Start()) << orthanc.Log();
    const fs::path storescpFolder = folder / "storescp";
    fs::create_directories(storescpFolder);
    StoreScpPeer storescp(storescpFolder, "STORESCP", &certificates);
    ASSERT_TRUE(storescp.Start()) << storescp.Log();
    struct Case {
        const char* name;
        std::string calledAe;
        int port;
        bool tls;
        bool untrustedClient;
        bool accepted;
    };
    // Both peers go through the same three cases: the trusted certificate is accepted, while a
    // plain connection and an untrusted certificate are refused. The ports are read here, after
    // both peers have started.
    const Case cases[] = {
        {"Orthanc over TLS", "ORTHANCTLS", orthanc.DicomPort(), true, false, true},
        {"Orthanc plain", "ORTHANCTLS", orthanc.DicomPort(), false, false, false},
        {"Orthanc, untrusted client", "ORTHANCTLS", orthanc.DicomPort(), true, true, false},
        {"storescp over TLS", "STORESCP", storescp.Port(), true, false, true},
        {"storescp plain", "STORESCP", storescp.Port(), false, false, false},
        {"storescp, untrusted client", "STORESCP", storescp.Port(), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path log = folder / "echo.log";
        // The untrusted case swaps only the client's certificate and key. The CA file stays the
        // same, so echoscu still trusts the peer and the refusal comes from the peer's side.
        const int status = EchoWithToolkit(log, c.calledAe, c.port, c.tls ? &certificates : nullptr,
                                           c.untrustedClient ? &certificates.untrustedCertificate : nullptr,
                                           c.untrustedClient ? &certificates.untrustedKey : nullptr);
        EXPECT_EQ(status == 0, c.accepted) << ReadText(log);
    }
    const std::string json = certificates.JsonFor(certificates.clientCertificate, certificates.clientKey, true);
    EXPECT_NE(json.find("\"chain\":{\"cert\":\""), std::string::npos) << json;
    // DER of such a key begins with the bytes 30 82, a sequence with a two-byte length, which
    // Base64 writes as MII.
    EXPECT_NE(json.find("\"pkey\":{\"key\":\"MII"), std::string::npos) << "DER of an RSA key in Base64";
}

TEST(NetPeers, DcmqrscpAnswersAQueryForTheFilesItWasGiven)
{
    TemporaryFolder folder("qv-peers");
    // The peer knows the caller as QVTEST, the same title findscu gives with -aet below. C-FIND
    // answers return on the caller's own association, so nothing has to listen on 11112.
    DcmQrScpPeer dcmqrscp(folder.Path(), "DCMQRSCP", {{"program", "QVTEST", "127.0.0.1", 11112}});
    ASSERT_TRUE(dcmqrscp.Add({kPydicom / "CT_small.dcm", kPydicom / "MR_small.dcm"}))
        << ReadText(folder / "dcmqridx.log");
    ASSERT_TRUE(dcmqrscp.Start()) << dcmqrscp.Log();
    const fs::path log = folder / "findscu.log";
    // StudyInstanceUID without a value matches any study and asks for the UID to be returned. With
    // -v findscu prints the responses, and the log then holds the UIDs searched for below.
    ASSERT_EQ(RunToEnd({"findscu", "-v", "-S", "-aet", "QVTEST", "-aec", "DCMQRSCP", "-k", "QueryRetrieveLevel=STUDY",
                        "-k", "StudyInstanceUID", "127.0.0.1", std::to_string(dcmqrscp.Port())},
                       log),
              0)
        << ReadText(log);
    const std::string answers = ReadText(log);
    EXPECT_NE(answers.find("1.3.6.1.4.1.5962.1.2.1.20040119072730.12322"), std::string::npos) << answers;
    EXPECT_NE(answers.find("1.3.6.1.4.1.5962.1.2.4.20040826185059.5457"), std::string::npos) << answers;
}

TEST(NetPeers, ASilentListenerCompletesTheConnectionAndNeverAnswers)
{
    TemporaryFolder folder("qv-peers");
    SilentListener silent;
    ASSERT_TRUE(silent.IsListening());
    // The TCP connection succeeds, so the failing echo below comes from the missing association
    // answer and not from a refused connection.
    EXPECT_TRUE(Accepts(silent.Port()));
    const fs::path log = folder / "echo.log";
    // echoscu's own ACSE timeout ends the wait: nothing ever answers the request.
    EXPECT_NE(RunToEnd({"echoscu", "-ta", "1", "-aec", "ANY", "127.0.0.1", std::to_string(silent.Port())}, log), 0)
        << ReadText(log);
}

}
