#include "platform/access/AutomationServer.h"

#include "platform/access/AutomationConnection.h"
#include "platform/access/AutomationEndpoint.h"
#include "platform/access/PeerCredentials.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/window/SendWithDeadline.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

std::string ErrorText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}

AutomationServer::AutomationServer(AutomationServerOptions options) : m_options(std::move(options)) {}

AutomationServer::~AutomationServer()
{
    Stop();
}

void AutomationServer::Diagnose(const std::string& text) const
{
    if (m_options.diagnostic)
        m_options.diagnostic(text);
}

bool AutomationServer::Start(std::string& error)
{
    if (m_running)
        return true;
    RuntimeFolder& folder = RuntimeFolder::OfThisProcess();
    if (folder.Error() != 0) {
        error = "the runtime folder is not usable";
        return false;
    }
    const pid_t process = ::getpid();
    const std::string socketName = AutomationSocketName(process);
    m_socketPath = folder.Path() + "/" + socketName;
    m_lockName = AutomationLockName(process);
    std::mt19937_64 random{std::random_device{}()};
    const std::string temporaryName = socketName + ".new-" + std::to_string(random() % 1000000000);
    const std::string temporaryPath = folder.Path() + "/" + temporaryName;
    if (temporaryPath.size() >= MaxSocketPathLength()) {
        error = "the socket path " + temporaryPath + " is too long for a socket address";
        return false;
    }

    const bool made = folder.WithGuard([&] {
        RemoveDeadAutomationEndpoints(folder.Descriptor());
        m_lock = ::openat(folder.Descriptor(), m_lockName.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
            // Another server of this process holds it: its pair stays as it is.
            error = ErrorText("cannot lock the channel");
            CloseFd(m_lock);
            return false;
        }
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listener < 0) {
            error = ErrorText("cannot make the socket");
            return false;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, temporaryPath.c_str(), temporaryPath.size() + 1);
        if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            error = ErrorText("cannot bind the socket");
            return false;
        }
        // Only the user may connect, and only once the socket listens under its final name.
        if (::fchmodat(folder.Descriptor(), temporaryName.c_str(), 0600, 0) != 0 || ::listen(m_listener, 16) != 0 ||
            ::renameat(folder.Descriptor(), temporaryName.c_str(), folder.Descriptor(), socketName.c_str()) != 0) {
            error = ErrorText("cannot open the socket");
            ::unlinkat(folder.Descriptor(), temporaryName.c_str(), 0);
            return false;
        }
        return true;
    });
    if (!made || ::pipe2(m_cancel, O_CLOEXEC) != 0) {
        if (made)
            error = ErrorText("cannot make the stop signal");
        CloseFd(m_listener);
        if (m_lock >= 0)
            ::unlinkat(folder.Descriptor(), m_lockName.c_str(), 0);
        CloseFd(m_lock);
        return false;
    }
    m_running = true;
    m_stopping = false;
    m_listenThread = std::thread([this] { Listen(); });
    return true;
}

void AutomationServer::Stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_stopping = true;
    const char signal = 1;
    static_cast<void>(::write(m_cancel[1], &signal, 1));
    m_listenThread.join();
    {
        std::lock_guard guard(m_connectionsLock);
        for (Connection& connection : m_connections) {
            if (connection.socket >= 0)
                ::shutdown(connection.socket, SHUT_RDWR);
            // A request waiting for a busy window gives up now; the window's item runs later.
            if (connection.waker != nullptr)
                WakeDeadlineSender(*connection.waker);
        }
    }
    for (Connection& connection : m_connections)
        connection.thread.join();
    m_connections.clear();
    RuntimeFolder& folder = RuntimeFolder::OfThisProcess();
    folder.WithGuard([&] {
        ::unlinkat(folder.Descriptor(), AutomationSocketName(::getpid()).c_str(), 0);
        ::unlinkat(folder.Descriptor(), m_lockName.c_str(), 0);
        return true;
    });
    CloseFd(m_listener);
    CloseFd(m_lock);
    CloseFd(m_cancel[0]);
    CloseFd(m_cancel[1]);
}

void AutomationServer::ReapFinished()
{
    std::lock_guard guard(m_connectionsLock);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (it->finished.load()) {
            it->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

void AutomationServer::Listen()
{
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_cancel[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if ((fds[1].revents & POLLIN) != 0)
            return;
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            continue;
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
            !IsPeerAllowed(::geteuid(), credentials.uid)) {
            // Closed before anything is read from it.
            ::close(peer);
            ++m_refusedPeers;
            Diagnose("automation channel: refused a connection of user " + std::to_string(credentials.uid));
            continue;
        }
        ReapFinished();
        std::lock_guard guard(m_connectionsLock);
        if (static_cast<int>(m_connections.size()) >= m_options.maxConnections) {
            WriteAll(peer, EncodeFrame(AutomationConnection::ErrorReply(0, "busy")), m_options.replyDeadlineMs);
            ::close(peer);
            continue;
        }
        Connection& connection = m_connections.emplace_back();
        connection.socket = peer;
        connection.thread = std::thread([this, &connection] { Serve(connection); });
    }
}

void AutomationServer::Serve(Connection& connection)
{
    {
        std::lock_guard guard(m_connectionsLock);
        connection.waker = &DeadlineSenderWaker();
    }
    {
        AutomationConnection requests(m_options, m_stopping);
        for (;;) {
            std::string body;
            std::uint32_t length = 0;
            const FrameReadStatus status = ReadFrame(connection.socket, m_options.maxRequestBytes,
                                                     m_options.frameDeadlineMs, m_cancel[0], body, length);
            if (status == FrameReadStatus::BadLength) {
                // The framing is lost: the body is neither read nor kept.
                const char* code = length > m_options.maxRequestBytes ? "too-large" : "bad-frame";
                WriteAll(connection.socket, EncodeFrame(AutomationConnection::ErrorReply(0, code)),
                         m_options.replyDeadlineMs);
                break;
            }
            if (status != FrameReadStatus::Ok)
                break;
            std::string reply = requests.Handle(body);
            if (reply.size() > m_options.maxReplyBytes)
                reply = AutomationConnection::ErrorReply(0, "too-large");
            if (!WriteAll(connection.socket, EncodeFrame(reply), m_options.replyDeadlineMs))
                break;
        }
    }
    std::lock_guard guard(m_connectionsLock);
    connection.waker = nullptr;   // the thread's wake-up ends with it
    ::close(connection.socket);
    connection.socket = -1;
    connection.finished = true;
}

}
