/*
 * Turns each operation into a JSON object and passes it to Call, which sends one frame and blocks
 * for one reply. A connection has to exist first: Connect picks a server and hands its socket path
 * to ConnectToPath. Calls share one socket and one rising id, so they run one after another. After
 * a status other than Ok no connection is left, since the stream could hold part of a frame or a
 * stale reply, and the caller has to connect again.
 */
#include "platform/access/AutomationClient.h"

#include "platform/access/AutomationEndpoint.h"
#include "platform/access/AutomationJson.h"
#include "platform/ipc/RuntimeFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace platform {

std::vector<pid_t> AutomationClient::ListServers()
{
    RuntimeFolder& folder = RuntimeFolder::OfThisProcess();
    // An unusable folder gives the same empty list as a folder without servers, so Connect with 0
    // then reports that no server is running.
    if (folder.Error() != 0)
        return {};
    return ListLiveAutomationServers(folder.Descriptor());
}

bool AutomationClient::Connect(pid_t process, std::string& error)
{
    if (process == 0) {
        const std::vector<pid_t> live = ListServers();
        if (live.size() != 1) {
            error = live.empty() ? "no automation server is running" : "several automation servers are running";
            return false;
        }
        process = live.front();
    }
    RuntimeFolder& folder = RuntimeFolder::OfThisProcess();
    if (folder.Error() != 0) {
        error = "the runtime folder is not usable";
        return false;
    }
    return ConnectToPath(folder.Path() + "/" + AutomationSocketName(process), error);
}

bool AutomationClient::ConnectToPath(const std::string& path, std::string& error)
{
    // The old connection goes first, so a failed attempt leaves the client disconnected and not on
    // its former server.
    m_socket.Reset();
    sockaddr_un address{};
    // The path needs room for its terminator, which the memcpy below copies too: with a 108-byte
    // sun_path, 107 characters is the longest that passes.
    if (path.size() >= sizeof address.sun_path) {
        error = "the socket path is too long";
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.IsValid()) {
        error = std::strerror(errno);
        return false;
    }
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) {
            error = "cannot connect to " + path + ": " + std::strerror(errno);
            return false;
        }
        pollfd ready{socket.Get(), POLLOUT, 0};
        int failure = 0;
        socklen_t size = sizeof failure;
        if (::poll(&ready, 1, kConnectTimeoutMs) != 1 ||
            ::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) {
            error = "cannot connect to " + path;
            return false;
        }
    }
    m_socket = std::move(socket);
    return true;
}

AutomationCallStatus AutomationClient::Call(Json::Value request, Json::Value& reply)
{
    reply = Json::Value();
    if (!m_socket.IsValid())
        return AutomationCallStatus::NotConnected;
    // Ids start at 1 and go on rising across reconnects, which leaves 0 free for frames tied to no
    // request.
    const std::uint64_t id = ++m_lastId;
    request["id"] = Json::UInt64(id);
    // An absent timeoutMs gives 5000 + 5000 = 10000 ms, so the server's own "timeout" reply can
    // arrive before the client gives up. The lookup on a non-const value also adds the member as
    // null, which the server's TimeoutOf reads as its default. The write, the wait for the first
    // byte and the rest of the frame each get this limit.
    const int timeoutMs = (request["timeoutMs"].isUInt() ? static_cast<int>(request["timeoutMs"].asUInt()) : 5000) +
                          kReplyMarginMs;
    if (!WriteAll(m_socket.Get(), EncodeFrame(WriteJson(request)), timeoutMs)) {
        m_socket.Reset();
        return AutomationCallStatus::Lost;
    }
    std::string body;
    std::uint32_t length = 0;
    const FrameReadStatus status =
        ReadFrame(m_socket.Get(), kMaxReplyBytes, timeoutMs, -1, body, length, timeoutMs);
    if (status == FrameReadStatus::TimedOut) {
        m_socket.Reset();   // a late reply would be taken for the next call's
        return AutomationCallStatus::TimedOut;
    }
    if (status != FrameReadStatus::Ok) {
        m_socket.Reset();
        return AutomationCallStatus::Lost;
    }
    std::string reason;
    if (!ParseJsonObject(body, reply, reason)) {
        m_socket.Reset();
        reply = Json::Value();
        return AutomationCallStatus::Malformed;
    }
    // An error frame tied to no request (id 0) answers this call too: the server closes next.
    if (!reply["id"].isUInt64() || (reply["id"].asUInt64() != id && reply["id"].asUInt64() != 0)) {
        // After id 7 was sent, a reply with id 6 or without an id ends here, while 0 passes as Ok.
        // The parsed body stays in `reply`.
        m_socket.Reset();
        return AutomationCallStatus::Lost;
    }
    return AutomationCallStatus::Ok;
}

AutomationCallStatus AutomationClient::Hello(Json::Value& reply)
{
    Json::Value request(Json::objectValue);
    request["op"] = "hello";
    return Call(request, reply);
}

AutomationCallStatus AutomationClient::Windows(Json::Value& reply)
{
    Json::Value request(Json::objectValue);
    request["op"] = "windows";
    return Call(request, reply);
}

AutomationCallStatus AutomationClient::Children(std::uint64_t window, Json::Value& reply)
{
    Json::Value request(Json::objectValue);
    request["op"] = "children";
    request["hwnd"] = Json::UInt64(window);
    return Call(request, reply);
}

AutomationCallStatus AutomationClient::Send(std::uint64_t window, const std::string& message, Json::Value arguments,
                                            Json::Value& reply)
{
    // The arguments are copied first and the fixed members written over them, so they cannot
    // change op, hwnd or message. A value that is not an object, null included, counts as no
    // arguments.
    Json::Value request = arguments.isObject() ? arguments : Json::Value(Json::objectValue);
    request["op"] = "send";
    request["hwnd"] = Json::UInt64(window);
    request["message"] = message;
    return Call(request, reply);
}

AutomationCallStatus AutomationClient::Accessible(std::uint64_t window, int objectId, const std::string& method,
                                                  Json::Value arguments, Json::Value& reply)
{
    Json::Value request = arguments.isObject() ? arguments : Json::Value(Json::objectValue);
    request["op"] = "acc";
    request["hwnd"] = Json::UInt64(window);
    request["objid"] = objectId;
    request["method"] = method;
    return Call(request, reply);
}

}
