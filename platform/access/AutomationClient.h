#pragma once
// The client's side of the automation channel: finds the live servers of the user, connects to
// one and makes calls (one frame out, the reply with the same id back), with time limits on the
// connection and on each reply.
#include "platform/access/AutomationFrame.h"
#include "platform/ipc/UniqueFd.h"

#include <json/value.h>

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class AutomationCallStatus {
    Ok,            // a reply came; it may still say "ok": false
    NotConnected,
    Lost,          // the connection broke, or the reply was of another id
    Malformed,     // a whole frame came whose body is not a JSON object; the connection is closed
    TimedOut,
};

class AutomationClient {
public:
    static constexpr int kConnectTimeoutMs = 2000;
    static constexpr int kReplyMarginMs = 5000;

    // The processes of the user whose channel is live.
    static std::vector<pid_t> ListServers();

    // Connects to `process`, or with 0 to the only live server. False with the reason in `error`.
    bool Connect(pid_t process, std::string& error);
    // Connects to a socket by path (tests, tools).
    bool ConnectToPath(const std::string& path, std::string& error);
    bool IsConnected() const { return m_socket.IsValid(); }
    void Disconnect() { m_socket.Reset(); }

    // Sends `request` with a fresh "id" and waits for its reply, at most the request's
    // "timeoutMs" (5,000 when absent) plus kReplyMarginMs.
    AutomationCallStatus Call(Json::Value request, Json::Value& reply);

    // The operations.
    AutomationCallStatus Hello(Json::Value& reply);
    AutomationCallStatus Windows(Json::Value& reply);
    AutomationCallStatus Children(std::uint64_t window, Json::Value& reply);
    // `arguments` holds what the message needs ("utf16le", "size", "timeoutMs").
    AutomationCallStatus Send(std::uint64_t window, const std::string& message, Json::Value arguments,
                              Json::Value& reply);
    // `arguments` holds "child", "direction", "x", "y", "flags" or "timeoutMs" as the method needs.
    AutomationCallStatus Accessible(std::uint64_t window, int objectId, const std::string& method,
                                    Json::Value arguments, Json::Value& reply);

private:
    UniqueFd m_socket;
    std::uint64_t m_lastId = 0;
};

}
