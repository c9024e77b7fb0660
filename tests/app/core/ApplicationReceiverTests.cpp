// The storage receiver in the program's start and end: listening once the store is open when a
// port is set, a port another program holds giving a log line while the program goes on, and
// the receiver gone before the store closes. Each test starts the program in a process of its
// own; every port is on the loopback.
#include "tests/app/FreshUserFolders.h"
#include "tests/app/core/AppTestSupport.h"

#include "app/core/MainFrameServices.h"
#include "app/state/Global_C.h"
#include "core/events/Event.h"
#include "dicom/net/StorageReceiver.h"
#include "localstudies/Studies.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/registry/RegistryText.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "settings/NetworkSettings.h"
#include "settings/Profile.h"
#include "settings/ProtectedValues.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A named namespace: the unity build joins this file with others of the same names.
namespace receiverapptests {

// A bare frame for the start to create through the registered maker. Its OnCommand reports every
// command as handled, so a command that does get dispatched goes no further than this window.
class CReceiverTestMainFrame : public CFrameWnd, public IMainFrameStart {
public:
    BOOL LoadFrame(UINT, DWORD, CWnd*, CCreateContext*) override
    {
        return Create(nullptr, L"stand-in main frame", WS_OVERLAPPEDWINDOW);
    }
    void ShowFirstTime() override {}
    BOOL OnCommand(WPARAM, LPARAM) override { return TRUE; }
};

// A TCP socket of 127.0.0.1 on a port the system chose, listening while it lives.
class LoopbackListener {
public:
    // The port field stays 0 in the zeroed address, which asks the system for a free port;
    // getsockname then overwrites the address with the port that was given. After a failure of any
    // step Port() stays 0, which is why the tests assert that it is above 0 before they use it.
    LoopbackListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 4) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { Close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // May be called more than once: the descriptor is set to -1, so the destructor does not close
    // a number that the process may have reused meanwhile. The port number is kept.
    void Close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Whether a connection to the port of 127.0.0.1 is taken now.
bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // A completed connect is enough, as the system finishes the handshake for a listening socket
    // before the program accepts it. A socket that cannot be made also counts as not accepted.
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

std::string ReadWholeFile(const fs::path& file)
{
    // A file that is missing or empty gives an empty string, so the searches in the log then fail
    // in the test and not here.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path LogFileOfTheDataFolder()
{
    return fs::path(platform::RegistryNameToUtf8(Profile::GetDataFolder())) / "Quenry.log";
}

// The application object is shared by the whole process, so TearDown takes back what a test set on
// it: the window first, then the maker, then the state, and the user folders last, while nothing
// of the state is left.
class ApplicationReceiver : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = apptest::UseFreshUserFolders("receiver");
        ASSERT_FALSE(m_folder.empty());
        RegisterMainFrameMaker([]() -> CFrameWnd* { return new CReceiverTestMainFrame; });
        ASSERT_TRUE(Settings::SetStoreSCPBindAddress("127.0.0.1"));
    }
    void TearDown() override
    {
        // The window is null when the start failed before it made a frame. The pointer is cleared
        // afterwards so that nothing reaches the destroyed window through it.
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        RegisterMainFrameMaker(nullptr);
        Global_C::Destroy();
        apptest::LeaveUserFolders(m_folder);
    }

    BOOL Start(std::vector<std::wstring> switches)
    {
        // The program's name goes first, as in an ordinary argument list: Start({L"/log"}) hands
        // over "QuenryVada", "/log".
        switches.insert(switches.begin(), L"QuenryVada");
        app.SetArguments(std::move(switches));
        return app.InitInstance();
    }

    // The commands posted to the main frame and still waiting.
    std::vector<WORD> PostedCommands()
    {
        std::vector<WORD> commands;
        MSG message;
        // The equal lower and upper limits let WM_COMMAND alone through, and PM_REMOVE takes each
        // one off the queue, so a second call would not see them again. The main window must
        // exist.
        while (PeekMessageW(&message, app.m_pMainWnd->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(LOWORD(message.wParam));
        return commands;
    }

    CQuenryApp& app = apptest::TheApplication();
    fs::path m_folder;
};

TEST_F(ApplicationReceiver, WithoutAPortNothingListensAndTheStoreStaysClosed)
{
    // Port 0 means that no port is set; the start must then succeed without opening the store.
    ASSERT_TRUE(Settings::SetStoreSCPPort(0));
    ASSERT_TRUE(Start({}));
    std::string reason;
    EXPECT_FALSE(zodcm::net::StorageReceiver::IsReceiving(reason));
    EXPECT_FALSE(Global_C::Instance().GetLocalStudies()->IsReady());
}

TEST_F(ApplicationReceiver, APortAnotherProgramHoldsGivesALogLineAndTheProgramGoesOn)
{
    // Holds its port until the test ends, so the receiver finds it taken for the whole start.
    LoopbackListener taken;
    ASSERT_GT(taken.Port(), 0);
    ASSERT_TRUE(Settings::SetStoreSCPPort(static_cast<std::uint32_t>(taken.Port())));
    ASSERT_TRUE(Start({L"/log"}));
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WORD>{ID_INITIAL_OPEN_STUDY}) << "the start-up went on";
    std::string reason;
    EXPECT_FALSE(zodcm::net::StorageReceiver::IsReceiving(reason));
    EXPECT_NE(reason.find(std::to_string(taken.Port())), std::string::npos) << reason;
    const std::string log = ReadWholeFile(LogFileOfTheDataFolder());
    EXPECT_NE(log.find("cannot listen"), std::string::npos) << log;
    EXPECT_NE(log.find(std::to_string(taken.Port())), std::string::npos) << log;
}

TEST_F(ApplicationReceiver, TheReceiverListensOnceTheStoreIsOpenAndStopsBeforeItCloses)
{
    LoopbackListener chosen;
    const int port = chosen.Port();
    ASSERT_GT(port, 0);
    // Closed before the start, so that the receiver can bind the port number that was just found
    // free.
    chosen.Close();
    ASSERT_TRUE(Settings::SetStoreSCPPort(static_cast<std::uint32_t>(port)));
    ASSERT_TRUE(Start({L"/log"}));
    // This counted reference keeps the store, and the event subscribed to below, alive while
    // ShutDown releases the program's own state.
    const utility::intrusive_ptr<LocalStudies::Studies> store = Global_C::Instance().GetLocalStudies();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsReady()) << "opened for the receiver";
    std::string reason;
    EXPECT_TRUE(zodcm::net::StorageReceiver::IsReceiving(reason)) << reason;
    EXPECT_TRUE(Accepts(port));

    // What the receiver was doing when the store announced its closing.
    int closings = 0;
    // Starts as true, so a handler that never ran cannot look like a receiver that had stopped.
    bool receivingAtClosing = true;
    events::handler<decltype(LocalStudies::Studies::LocalStudiesClosing)> closing(
        [&] {
            ++closings;
            std::string why;
            receivingAtClosing = zodcm::net::StorageReceiver::IsReceiving(why);
        },
        nullptr);
    // Must be subscribed before ShutDown, during which the store announces its closing.
    store->LocalStudiesClosing.Subscribe(closing);
    app.ShutDown();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(receivingAtClosing) << "the receiver stops first";
    EXPECT_FALSE(zodcm::net::StorageReceiver::IsReceiving(reason));
    EXPECT_FALSE(Accepts(port));
    EXPECT_NE(ReadWholeFile(LogFileOfTheDataFolder()).find("DICOM receiver: stopped"), std::string::npos);
}

}
