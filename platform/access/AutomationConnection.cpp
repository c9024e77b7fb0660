/*
 * Answers the requests of one client, one frame body at a time. Handle parses the body, Dispatch
 * picks the operation by "op", and the operation either returns a JSON object or throws
 * RequestError; Handle then adds the request's id and the "ok" flag. Messages to windows run on
 * the window's own thread through RunOnWindowThread, under a deadline and the shared stop flag.
 * Windows opened by a policy message are kept in m_owned, which decides who may get the text
 * messages and what the destructor closes.
 */
#include "platform/access/AutomationConnection.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/AutomationJson.h"
#include "platform/base/Utf8.h"
#include "platform/registry/RegistryText.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SendWithDeadline.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <unistd.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

// Ends a request with an error code of the envelope.
struct RequestError {
    // Only the pointer is kept, and Handle reads it after the stack has unwound, so throw string
    // literals or other text that outlives the throw.
    const char* code;
};

constexpr DWORD kDefaultTimeoutMs = 5000;
constexpr DWORD kMaxTimeoutMs = 60000;

std::uint64_t HandleNumber(HWND window)
{
    return static_cast<std::uint64_t>(reinterpret_cast<UINT_PTR>(window));
}

// A missing hwnd reads as null and ends as bad-request, while 0 or the handle of a destroyed
// window ends as no-such-window. The window can still vanish after this check, which is why
// RunOnWindowThread has its own window-gone answer.
HWND WindowOf(const Json::Value& request)
{
    const Json::Value& value = request["hwnd"];
    if (!value.isUInt64())
        throw RequestError{"bad-request"};
    const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(value.asUInt64()));
    if (window == nullptr || !IsWindow(window))
        throw RequestError{"no-such-window"};
    return window;
}

DWORD TimeoutOf(const Json::Value& request)
{
    const Json::Value& value = request["timeoutMs"];
    if (value.isNull())
        return kDefaultTimeoutMs;
    // Values out of range are refused, not clamped: 1 and 60000 pass, 0 and 60001 are a
    // bad-request.
    if (!value.isUInt() || value.asUInt() < 1 || value.asUInt() > kMaxTimeoutMs)
        throw RequestError{"bad-request"};
    return value.asUInt();
}

// Runs `call` on the window's thread and turns what went wrong into the envelope's codes.
LRESULT RunOnWindowThread(HWND window, std::function<LRESULT()> call, DWORD timeoutMs,
                          const std::atomic<bool>& stopping)
{
    // A call that timed out may still run later, so `call` has to own what it touches: the callers
    // below capture handles by value and buffers through shared_ptr, never locals by reference.
    const DeadlineSendResult answer = SendWithDeadline(window, std::move(call), timeoutMs, &stopping);
    switch (answer.status) {
    case DeadlineSendStatus::Done:
        return answer.result;
    case DeadlineSendStatus::TimedOut:
        throw RequestError{"timeout"};
    case DeadlineSendStatus::WindowGone:
        throw RequestError{"window-gone"};
    case DeadlineSendStatus::Failed:
    case DeadlineSendStatus::Abandoned:
        break;
    }
    // Failed and Abandoned share this code. As the switch has no default label, compiler warnings
    // can point out a status added later, which would otherwise end here too.
    throw RequestError{"failed"};
}

std::u16string Utf16OfWide(std::wstring_view text)
{
    const std::vector<BYTE> bytes = WideToUtf16Le(text);
    std::u16string units(bytes.size() / 2, u'\0');
    // The low byte comes first. U+1F600 arrives as the bytes 3D D8 00 DE and becomes the two units
    // D83D and DE00, so sizes taken from this string count it as 2.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

// A lone surrogate, which wide text cannot hold as such, becomes U+FFFD.
std::wstring WideOfUtf16(std::u16string_view units)
{
    std::vector<BYTE> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        // Low byte first, as Utf16LeToWide reads it: the unit 20AC is stored as AC 20.
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    std::wstring text = Utf16LeToWide(bytes.data(), bytes.size());
    // Decoding has joined the valid pairs into single characters by now, so a value still in the
    // surrogate range had no partner.
    for (wchar_t& c : text) {
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
    }
    return text;
}

// The whole text of a window, read on its thread.
std::wstring WholeText(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    // One character more than the length makes room for the terminator, and WM_GETTEXT is given
    // the size with it. For a length of 5 the buffer holds 6, and at most 5 are kept below even if
    // the window's procedure answers with a larger count.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? std::min<std::size_t>(static_cast<std::size_t>(copied), text.size() - 1) : 0);
    return text;
}

Json::Value Describe(HWND window, bool withId)
{
    WindowSnapshot snapshot;
    Json::Value entry(Json::objectValue);
    // A window may be gone between being listed and being read. The empty object marks that case,
    // and Windows and Children leave such entries out.
    if (!ReadWindowSnapshot(window, snapshot))
        return entry;
    entry["hwnd"] = Json::UInt64(HandleNumber(window));
    entry["class"] = WideToUtf8(snapshot.className);
    entry["text"] = WideToUtf8(snapshot.text);
    entry["visible"] = IsWindowVisible(window) != FALSE;
    entry["enabled"] = (snapshot.style & WS_DISABLED) == 0;
    if (withId)
        entry["id"] = Json::Int64(snapshot.id);
    else
        entry["owner"] = Json::UInt64(HandleNumber(snapshot.owner));
    return entry;
}

BOOL CollectTopLevel(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// Every kind other than OpensWindow is reported as a buffer message, and Send splits the kinds in
// the same way; a new kind needs a change in both places.
const char* KindName(AutomationMessageKind kind)
{
    return kind == AutomationMessageKind::OpensWindow ? "opens-window" : "fills-buffer";
}

}

AutomationConnection::~AutomationConnection()
{
    // A client that went leaves no window open behind it.
    for (const HWND window : m_owned) {
        // Posting does not wait for the window's thread, so a busy window cannot hold up the end
        // of the connection. Windows already closed are still in the set and are skipped here.
        if (IsWindow(window))
            PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

std::string AutomationConnection::ErrorReply(std::uint64_t id, const char* code)
{
    Json::Value reply(Json::objectValue);
    reply["id"] = Json::UInt64(id);
    reply["ok"] = false;
    reply["error"] = code;
    return WriteJson(reply);
}

Json::Value AutomationConnection::ErrorValue(const char* code)
{
    Json::Value failure(Json::objectValue);
    failure["error"] = code;
    return failure;
}

std::string AutomationConnection::Handle(std::string_view body)
{
    Json::Value request;
    std::string reason;
    if (!ParseJsonObject(body, request, reason))
        return ErrorReply(0, "bad-request");
    // The id is read before dispatch so that later failures can name their request.
    const Json::Value& id = request["id"];
    if (!id.isUInt64())
        return ErrorReply(0, "bad-request");
    Json::Value reply;
    try {
        reply = Dispatch(request);
    } catch (const RequestError& error) {
        // RequestError does not derive from std::exception, so it needs its own handler beside the
        // general one.
        return ErrorReply(id.asUInt64(), error.code);
    } catch (const std::exception&) {
        return ErrorReply(id.asUInt64(), "failed");
    }
    // This is the second way to fail, for operations that return ErrorValue instead of throwing. A
    // successful reply must therefore have no member called "error", and the member must be a
    // string, as asCString reads it outside the try block.
    if (reply.isMember("error"))
        return ErrorReply(id.asUInt64(), reply["error"].asCString());
    // Set after the operation has run, so these two replace members of the same name in its reply.
    reply["id"] = Json::UInt64(id.asUInt64());
    reply["ok"] = true;
    return WriteJson(reply);
}

Json::Value AutomationConnection::Dispatch(const Json::Value& request)
{
    const Json::Value& op = request["op"];
    if (!op.isString())
        throw RequestError{"bad-request"};
    const std::string name = op.asString();
    if (name == "hello")
        return Hello();
    if (name == "windows")
        return Windows();
    if (name == "children")
        return Children(request);
    if (name == "send")
        return Send(request);
    if (name == "acc")
        return Accessible(request);
    throw RequestError{"unknown-op"};
}

Json::Value AutomationConnection::Hello() const
{
    Json::Value reply(Json::objectValue);
    reply["protocol"] = 1;
    reply["pid"] = static_cast<Json::Int>(::getpid());
    reply["program"] = m_options.program;
    Json::Value policy(Json::arrayValue);
    // The names go out in the same UTF-8 form that Send compares with, so a client can use them
    // unchanged as "message".
    for (const AutomationPolicyEntry& entry : m_options.policy) {
        Json::Value item(Json::objectValue);
        item["name"] = WideToUtf8(entry.name);
        item["kind"] = KindName(entry.kind);
        policy.append(item);
    }
    reply["policy"] = policy;
    return reply;
}

Json::Value AutomationConnection::Windows() const
{
    std::vector<HWND> windows;
    // EnumWindows returns only when the walk is over, so the callback may fill a local vector. The
    // windows are described afterwards, outside the enumeration.
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    Json::Value list(Json::arrayValue);
    for (const HWND window : windows) {
        Json::Value entry = Describe(window, false);
        if (!entry.empty())
            list.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["windows"] = list;
    return reply;
}

Json::Value AutomationConnection::Children(const Json::Value& request) const
{
    const HWND parent = WindowOf(request);
    Json::Value list(Json::arrayValue);
    // Only direct children are listed; a client goes deeper by asking again with a child's hwnd.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Json::Value entry = Describe(child, true);
        if (!entry.empty())
            list.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["children"] = list;
    return reply;
}

Json::Value AutomationConnection::Send(const Json::Value& request)
{
    const HWND window = WindowOf(request);
    const DWORD timeoutMs = TimeoutOf(request);
    const Json::Value& message = request["message"];
    if (!message.isString())
        throw RequestError{"bad-request"};
    const std::string name = message.asString();
    Json::Value reply(Json::objectValue);
    // The reply carries at most this many bytes of text or buffer, in hexadecimal.
    const std::uint64_t maxBytes = m_options.maxReplyBytes / 2 > 1024 ? m_options.maxReplyBytes / 2 - 1024 : 0;

    // Policy names are looked up first and may go to any existing window. The four text messages
    // after the loop are only for windows in m_owned.
    for (const AutomationPolicyEntry& entry : m_options.policy) {
        if (WideToUtf8(entry.name) != name)
            continue;
        // Registering a name again returns the number it already has, so this is the same message
        // the window's code gets for that name.
        const UINT registered = RegisterWindowMessageW(entry.name.c_str());
        if (entry.kind == AutomationMessageKind::OpensWindow) {
            const LRESULT result = RunOnWindowThread(
                window, [window, registered] { return SendMessageW(window, registered, 0, 0); }, timeoutMs, m_stopping);
            const auto opened = reinterpret_cast<HWND>(result);
            // From here on the connection may send text messages to the window and closes it at
            // its end. A result that is no live window is reported but not recorded.
            if (opened != nullptr && IsWindow(opened))
                m_owned.insert(opened);
            reply["result"] = Json::UInt64(HandleNumber(opened));
            return reply;
        }
        const Json::Value& size = request["size"];
        if (!size.isUInt64())
            throw RequestError{"bad-request"};
        // Hexadecimal takes two characters a byte, and the 1024 bytes held back leave 2048
        // characters for the JSON around it. A reply limit of 1048576 allows 524288 - 1024 =
        // 523264 bytes. With a limit of 2048 or less maxBytes is 0, as the subtraction would
        // otherwise wrap, and only size 0 passes.
        if (size.asUInt64() > maxBytes)
            throw RequestError{"too-large"};
        // The buffer belongs to the call, which may run after this request gave up on it.
        auto buffer = std::make_shared<std::vector<BYTE>>(size.asUInt64());
        const LRESULT result = RunOnWindowThread(window, [window, registered, buffer] {
            return SendMessageW(window, registered, buffer->size(), reinterpret_cast<LPARAM>(buffer->data()));
        }, timeoutMs, m_stopping);
        // The result comes from the window's code and may exceed the buffer: 40 for a 16-byte
        // buffer sends back 16 bytes, and a negative result none. "result" still carries the raw
        // value.
        const std::size_t filled = result > 0 ? std::min<std::size_t>(static_cast<std::size_t>(result), buffer->size()) : 0;
        reply["result"] = Json::Int64(result);
        reply["bytes"] = HexFromBytes(buffer->data(), filled);
        return reply;
    }

    const bool textMessage = name == "WM_SETTEXT" || name == "WM_GETTEXTLENGTH" || name == "WM_GETTEXT" ||
                             name == "WM_CLOSE";
    if (!textMessage || m_owned.count(window) == 0)
        throw RequestError{"not-allowed"};

    if (name == "WM_SETTEXT") {
        const Json::Value& hex = request["utf16le"];
        if (!hex.isString())
            throw RequestError{"bad-request"};
        const auto units = Utf16FromHex(hex.asString());
        if (!units)
            throw RequestError{"bad-request"};
        auto text = std::make_shared<std::wstring>(WideOfUtf16(*units));
        reply["result"] = Json::Int64(RunOnWindowThread(window, [window, text] {
            return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text->c_str()));
        }, timeoutMs, m_stopping));
        return reply;
    }
    if (name == "WM_CLOSE") {
        // Sent, unlike the post in the destructor, so the reply comes after the window has handled
        // the message.
        reply["result"] = Json::Int64(
            RunOnWindowThread(window, [window] { return SendMessageW(window, WM_CLOSE, 0, 0); }, timeoutMs, m_stopping));
        return reply;
    }
    std::uint64_t size = 0;
    if (name == "WM_GETTEXT") {
        const Json::Value& value = request["size"];
        if (!value.isUInt64())
            throw RequestError{"bad-request"};
        size = value.asUInt64();
        // The size counts UTF-16 units of two bytes each, hence half of the byte limit.
        if (size > maxBytes / 2)
            throw RequestError{"too-large"};
    }
    // The whole text is read in process and counted in UTF-16 units here, as a client of the
    // platform's own windows would see it.
    auto text = std::make_shared<std::u16string>();
    // The string is filled on the window's thread and read here only once the call is done; after
    // a timeout the lambda's copy of the pointer keeps it alive.
    RunOnWindowThread(window, [window, text] {
        *text = Utf16OfWide(WholeText(window));
        return LRESULT{0};
    }, timeoutMs, m_stopping);
    if (name == "WM_GETTEXTLENGTH") {
        reply["result"] = Json::UInt64(text->size());
        return reply;
    }
    // As with WM_GETTEXT itself, the size includes a terminator: size 4 on a text of 5 units
    // returns 3. Zero is handled apart because size - 1 would wrap to a huge count.
    const std::size_t copied = size == 0 ? 0 : std::min<std::size_t>(text->size(), static_cast<std::size_t>(size) - 1);
    reply["result"] = Json::UInt64(copied);
    reply["utf16le"] = HexFromUtf16(std::u16string_view(*text).substr(0, copied));
    return reply;
}

}
