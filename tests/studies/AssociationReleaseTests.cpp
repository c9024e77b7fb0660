// Ending and cutting a services object's association, against DCMTK's storescp on 127.0.0.1.
#include "studies/CDICOMServices.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/DcmTCPConnectionEx.h"
#include "dicom/ProgramIdentity.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

// POSIX leaves the declaration of environ to the program; posix_spawnp needs it to hand the child
// this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
// Upper bound for each wait on the peer, so a peer that never answers fails the test instead of
// hanging it.
constexpr auto kPeerDeadline = std::chrono::seconds(30);

// Binding to port 0 makes the kernel choose a free port, which getsockname then reports. The
// socket is closed before returning so that storescp can bind the number; the result is -1 if
// either call fails.
int FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// Tells whether something listens on the port by connecting and closing at once, without sending a
// byte.
bool Accepts(int port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// A missing or empty file gives an empty string, so the log can be polled before the peer has
// written to it.
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// storescp with its debug log in a private folder, stopped with the fixture.
class StoreScp {
public:
    // Starts the peer but does not wait for it. A failed start is only recorded as -1 in
    // m_process, and WaitUntilListening then reports it.
    explicit StoreScp(const fs::path& folder) : m_log(folder / "storescp.log"), m_port(FreePort())
    {
        const std::string port = std::to_string(m_port);
        const std::string output = folder.string();
        // -d turns on the debug output that the tests search, and -od sends received files to the
        // private folder.
        std::vector<std::string> arguments{"storescp", "-d", "-od", output, port};
        // The pointers refer to the strings in arguments, which must stay unchanged until the
        // spawn call; the list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in the order added: standard output is opened on the log first, then
        // standard error is made a copy of it. The other way round, errors would go to the test's
        // own output.
        posix_spawn_file_actions_addopen(&actions, 1, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (::posix_spawnp(&m_process, "storescp", &actions, nullptr, argv.data(), environ) != 0)
            m_process = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~StoreScp()
    {
        // The check matters beyond a failed start: kill with -1 would signal every process the
        // user may signal. Waiting for the child afterwards reaps it and makes sure it has stopped
        // writing before the folder is deleted.
        if (m_process > 0) {
            ::kill(m_process, SIGTERM);
            ::waitpid(m_process, nullptr, 0);
        }
    }

    // Polls until the peer listens; false at the deadline.
    [[nodiscard]] bool WaitUntilListening() const
    {
        const auto deadline = std::chrono::steady_clock::now() + kPeerDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            // A peer that could not be started will never listen, so there is no point in using up
            // the deadline.
            if (m_process <= 0)
                return false;
            // The probe's own short association shows in the log as a connection without a
            // request, which the checks below ignore.
            if (Accepts(m_port))
                return true;
            std::this_thread::yield();
        }
        return false;
    }
    // Polls the log until it holds `text`; false at the deadline.
    [[nodiscard]] bool WaitForLog(const std::string& text) const
    {
        // Each round searches the whole log from its beginning, so text that was there before the
        // call also counts as found.
        const auto deadline = std::chrono::steady_clock::now() + kPeerDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Log().find(text) != std::string::npos)
                return true;
            std::this_thread::yield();
        }
        return false;
    }
    std::string Log() const { return ReadText(m_log); }
    int Port() const { return m_port; }

private:
    fs::path m_log;
    int m_port;
    pid_t m_process = -1;
};

// Plain handles without a destructor; the tests pass both to AttachAssociation and end them
// through the services object.
struct Opened {
    T_ASC_Network* network = nullptr;
    T_ASC_Association* association = nullptr;
};

enum class Transport { Program, Toolkit };

// An association for verification over the program's transport layer (or the toolkit's own),
// with the program's identity in its parameters.
Opened OpenAssociation(int port, Transport transport)
{
    // ASSERT macros cannot be used in a function that returns a value, so failures are recorded
    // with EXPECT and callers must test association for null before using it.
    Opened opened;
    EXPECT_TRUE(ASC_initializeNetwork(NET_REQUESTOR, 0, 30, &opened.network).good());
    // The transport layer creates the connection object when the association is requested, so the
    // replacement has to be in place before that.
    if (transport == Transport::Program) {
        EXPECT_TRUE(zodcm::DcmTransportLayerEx::Install(*opened.network));
    }
    T_ASC_Parameters* parameters = nullptr;
    EXPECT_TRUE(ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU).good());
    // The identity travels in the association request, so it must be in the parameters before the
    // request is sent.
    zodcm::ProgramIdentity::WriteTo(*parameters);
    EXPECT_TRUE(ASC_setAPTitles(parameters, "QVTEST", "STORESCP", nullptr).good());
    const std::string peer = "127.0.0.1:" + std::to_string(port);
    EXPECT_TRUE(ASC_setPresentationAddresses(parameters, "localhost", peer.c_str()).good());
    const char* syntaxes[] = {UID_LittleEndianImplicitTransferSyntax};
    // The 1 is the presentation context ID, which DICOM requires to be odd. Verification is the
    // only service proposed, and it is enough for Echo.
    EXPECT_TRUE(ASC_addPresentationContext(parameters, 1, UID_VerificationSOPClass, syntaxes, 1).good());
    const OFCondition status = ASC_requestAssociation(opened.network, parameters, &opened.association);
    EXPECT_TRUE(status.good()) << status.text();
    return opened;
}

bool Echo(T_ASC_Association* association)
{
    DIC_US status = 0;
    DcmDataset* detail = nullptr;
    // Here the 1 is the message ID, not the presentation context. The toolkit may allocate detail,
    // and the caller has to delete it; deleting null is harmless.
    const OFCondition result = DIMSE_echoUser(association, 1, DIMSE_BLOCKING, 0, &status, &detail);
    delete detail;
    // The exchange itself can succeed while the peer answers with a failure status, so both are
    // required.
    return result.good() && status == 0;
}

// Counts in the program's own log, not in that of storescp. Each search starts one character after
// the last match, so no line is counted twice.
int CountReleaseLines(const fs::path& log)
{
    const std::string text = ReadText(log);
    int count = 0;
    for (std::size_t at = text.find("DICOM: association release"); at != std::string::npos;
         at = text.find("DICOM: association release", at + 1))
        ++count;
    return count;
}

class DICOMServicesAssociation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process ID keeps test processes that run at the same time apart; a folder left by an
        // earlier process with the same ID is removed next.
        m_folder = fs::temp_directory_path() / ("qv-association-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_logFile = m_folder / "program.log";
        ASSERT_TRUE(eventlog::TheLogger().Open(m_logFile, eventlog::logger::Mode::Truncate,
                                               eventlog::logger::Stamp::Seconds));
        // The folder must exist by now, because the child opens its log in it.
        m_peer = std::make_unique<StoreScp>(m_folder);
        ASSERT_TRUE(m_peer->WaitUntilListening()) << m_peer->Log();
    }
    void TearDown() override
    {
        // The peer is stopped and the program's log closed before the folder that holds both logs
        // is removed.
        m_peer.reset();
        eventlog::TheLogger().Close();
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
    fs::path m_logFile;
    std::unique_ptr<StoreScp> m_peer;
};

TEST_F(DICOMServicesAssociation, ReleaseSendsARequestAndDropSendsNone)
{
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "release");
        CDICOMServices services(nullptr, nullptr);
        const Opened opened = OpenAssociation(m_peer->Port(), Transport::Program);
        ASSERT_NE(opened.association, nullptr);
        services.AttachAssociation(opened.network, opened.association, nullptr, {});
        // One peer serves both passes and its log keeps growing, so the text after this offset is
        // what the checks below look at. Otherwise the release of the first pass would also be
        // found in the second.
        const std::size_t before = m_peer->Log().size();
        EXPECT_TRUE(services.ReleaseAssociation(drop));
        EXPECT_FALSE(services.HasAssociation());
        // storescp reports a release request, or an association that ended without one.
        const std::string released = "Association Release";
        ASSERT_TRUE(m_peer->WaitForLog(drop ? std::string("Association Aborted") : released)
                    || m_peer->WaitForLog("Peer")) << m_peer->Log();
        const std::string after = m_peer->Log().substr(before);
        EXPECT_EQ(after.find(released) != std::string::npos, !drop) << after;
    }
    // The program logs its own line for a drop as well as for a release, hence two for the two
    // passes.
    EXPECT_EQ(CountReleaseLines(m_logFile), 2);
}

TEST_F(DICOMServicesAssociation, ThePeerSeesTheProgramsImplementationIdentity)
{
    CDICOMServices services(nullptr, nullptr);
    const Opened opened = OpenAssociation(m_peer->Port(), Transport::Program);
    ASSERT_NE(opened.association, nullptr);
    services.AttachAssociation(opened.network, opened.association, nullptr, {});
    EXPECT_TRUE(services.ReleaseAssociation(false));
    ASSERT_TRUE(m_peer->WaitForLog("Their Implementation Version Name")) << m_peer->Log();
    const std::string log = m_peer->Log();
    // The label and its padding are matched exactly as storescp prints them, so the spaces in the
    // string count.
    EXPECT_NE(log.find(std::string("Their Implementation Class UID:    ") + zodcm::ProgramIdentity::kImplementationClassUid),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(std::string("Their Implementation Version Name: ") + zodcm::ProgramIdentity::kImplementationVersionName),
              std::string::npos)
        << log;
}

TEST_F(DICOMServicesAssociation, CancelWithCloseNowEndsABlockedReceiveOnEitherConnectionClass)
{
    struct Case {
        Transport transport;
        bool cancel;
        bool closeNow;
        bool cuts;
    };
    // Only cancel together with closeNow cuts the connection; each flag alone must leave it
    // usable, and both connection classes have to behave alike.
    const Case cases[] = {
        {Transport::Program, true, true, true},   {Transport::Toolkit, true, true, true},
        {Transport::Program, true, false, false}, {Transport::Program, false, true, false},
        {Transport::Toolkit, true, false, false}, {Transport::Toolkit, false, true, false},
    };
    int held = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.transport == Transport::Program ? "program" : "toolkit") << " cancel "
                                        << c.cancel << " close now " << c.closeNow);
        CDICOMServices services(nullptr, nullptr);
        const Opened opened = OpenAssociation(m_peer->Port(), c.transport);
        ASSERT_NE(opened.association, nullptr);
        services.AttachAssociation(opened.network, opened.association, nullptr, {});
        ++held;
        // Makes sure that the row really runs on the intended class: the cast gives null for the
        // toolkit's own connection.
        const bool ownClass = dynamic_cast<zodcm::DcmTCPConnectionEx*>(
                                  zodcm::DcmTCPConnectionEx::ConnectionOf(opened.association))
                              != nullptr;
        EXPECT_EQ(ownClass, c.transport == Transport::Program);
        if (c.cuts) {
            // Nobody sends: the receive blocks until the connection is cut.
            auto receive = std::async(std::launch::async, [&] {
                T_DIMSE_Message message{};
                T_ASC_PresentationContextID context = 0;
                return DIMSE_receiveCommand(opened.association, DIMSE_BLOCKING, 0, &context, &message, nullptr)
                    .good();
            });
            // Nothing orders this call against the start of the receive. Whether the cut comes
            // before or during it, the receive has to end with a failure.
            services.CancelNetwork(c.cancel, c.closeNow);
            ASSERT_EQ(receive.wait_for(kPeerDeadline), std::future_status::ready) << "the receive still blocks";
            EXPECT_FALSE(receive.get());
        } else {
            services.CancelNetwork(c.cancel, c.closeNow);
            // A full round trip is stronger evidence than a status flag that the connection
            // survived.
            EXPECT_TRUE(Echo(opened.association)) << "the connection was cut";
        }
        // The flag follows cancel alone: closeNow without cancel leaves the services uncancelled.
        EXPECT_EQ(services.IsCancelled(), c.cancel);
        // A connection that was cut cannot carry a release exchange, so every row ends with a
        // drop.
        services.ReleaseAssociation(true);
    }
    EXPECT_EQ(CountReleaseLines(m_logFile), held) << "one line per held association";
    {
        // The inner scope makes the destructor run before the next count, so neither the release
        // call nor destruction may log a line. The count stays at 6, one for each row.
        CDICOMServices idle(nullptr, nullptr);
        idle.ReleaseAssociation(false);
    }
    EXPECT_EQ(CountReleaseLines(m_logFile), held) << "none without an association";
}

}
