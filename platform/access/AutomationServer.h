#pragma once
// The process's automation channel: a Unix socket in the user's runtime folder through which
// other processes of the same user reach the program's windows. Requests are JSON frames; what
// touches a window runs on the window's own thread with a deadline, so a hung thread costs a
// request its time-out, never the channel.
#include "platform/access/AutomationFrame.h"
#include "platform/threads/Forward.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

enum class AutomationMessageKind {
    OpensWindow,   // the result is a window that the asking connection then owns
    FillsBuffer,   // wParam is the buffer's size in bytes, lParam the buffer
};

struct AutomationPolicyEntry {
    std::wstring name;   // a registered message name
    AutomationMessageKind kind;
};

struct AutomationServerOptions {
    std::vector<AutomationPolicyEntry> policy;
    std::string program;
    std::uint32_t maxRequestBytes = kMaxRequestBytes;
    std::uint32_t maxReplyBytes = kMaxReplyBytes;
    int frameDeadlineMs = 5000;   // a begun request must be complete within it
    int replyDeadlineMs = 5000;   // a reply must be written within it
    int maxConnections = 8;
    // Told of refused peers and other events worth a diagnostic; any thread.
    std::function<void(const std::string&)> diagnostic;
};

class AutomationConnection;

class AutomationServer {
public:
    explicit AutomationServer(AutomationServerOptions options);
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Sweeps pairs left by dead processes, then makes this process's socket (0600) and lock and
    // starts listening. False with the reason in `error`.
    bool Start(std::string& error);
    // Ends and joins every thread without waiting for busy windows, and removes the pair.
    void Stop();

    std::string SocketPath() const { return m_socketPath; }
    int RefusedPeers() const { return m_refusedPeers.load(); }
    const AutomationServerOptions& Options() const { return m_options; }

private:
    struct Connection {
        std::thread thread;
        int socket = -1;
        Waker* waker = nullptr;   // the serving thread's, once it runs; under m_connectionsLock
        std::atomic<bool> finished{false};
    };

    void Listen();
    void Serve(Connection& connection);
    void ReapFinished();
    void Diagnose(const std::string& text) const;

    AutomationServerOptions m_options;
    std::string m_socketPath;
    std::string m_lockName;
    int m_listener = -1;
    int m_lock = -1;
    int m_cancel[2] = {-1, -1};   // written once by Stop: every wait of the server ends
    std::thread m_listenThread;
    std::mutex m_connectionsLock;   // guards m_connections
    std::list<Connection> m_connections;
    std::atomic<int> m_refusedPeers{0};
    std::atomic<bool> m_stopping{false};
    bool m_running = false;
};

}
