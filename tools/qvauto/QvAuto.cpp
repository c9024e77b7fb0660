// qvauto: talks to a running program over its automation channel, for tests and for users.
// Output is JSON on standard output; exit codes: 0 success, 1 a refused or failed reply, 2 usage
// or a malformed reply, 3 no server, a lost connection or a time-out.
// Every reply is the server's word, not ours: a member is read only after its type is checked.
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;
constexpr int kNoServer = 3;

int Usage()
{
    std::cerr << "usage: qvauto [--pid N] COMMAND\n"
                 "  list\n"
                 "  windows\n"
                 "  children HWND\n"
                 "  send HWND MESSAGE [TEXT | SIZE]\n"
                 "  controlname HWND SIZE\n"
                 "  acc HWND METHOD [--objid N] [--child N] [DIRECTION | X Y | FLAGS]\n"
                 "  json FRAME REQUEST\n"
                 "  raw   (request lines on standard input, reply lines out)\n";
    return kUsage;
}

// Takes decimal text only, and only when it is a number to its last character: "12" and "-4" pass,
// while "12x" and "0x10" give nothing. A negative value is let through, so callers that need a
// handle, size or process check the sign themselves.
std::optional<long long> Number(const std::string& text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // An empty text needs its own test: strtoll leaves `end` at its terminator, which would
    // otherwise look like a number read to the end.
    if (text.empty() || end == nullptr || *end != '\0')
        return std::nullopt;
    return value;
}

// Says why a reply cannot be taken, or nothing when its "ok" is a true or false.
int Malformed(const std::string& why)
{
    std::cerr << "qvauto: malformed reply: " << why << '\n';
    return kUsage;
}

// The object test has to come first, since looking up a member of a JSON array, string or number
// is an error in JsonCpp.
bool HasOk(const Json::Value& reply)
{
    return reply.isObject() && reply.isMember("ok") && reply["ok"].isBool();
}

// The reply's "result" as a handle or length, when it is one.
std::optional<std::uint64_t> ResultNumber(const Json::Value& reply)
{
    // A negative number or a string counts as no result, just as a missing member does.
    if (!reply.isMember("result") || !reply["result"].isUInt64())
        return std::nullopt;
    return reply["result"].asUInt64();
}

void Print(const Json::Value& value)
{
    std::cout << platform::WriteJson(value) << '\n';
}

// Adds the decoded text beside the UTF-16 text of a reply, and beside a filled buffer, which
// holds UTF-16 text too (a control's name).
void Decode(Json::Value& reply)
{
    // Both fields write the same "text" member, so if a reply held both, "bytes" would win.
    for (const char* field : {"utf16le", "bytes"}) {
        if (!reply.isMember(field) || !reply[field].isString())
            continue;
        const std::string hex = reply[field].asString();
        // One UTF-16 unit takes four hex digits, so a tail cut off by the buffer's size is
        // dropped: of 10 digits the first 8 are decoded, as two units. If the digits do not
        // decode, the reply simply gets no "text".
        if (const auto units = platform::Utf16FromHex(hex.substr(0, hex.size() - hex.size() % 4)))
            reply["text"] = platform::Utf8FromUtf16(*units);
    }
}

// Turns the outcome of one call into output and an exit code. The status is judged before the
// reply is read, and only a reply with a proper "ok" is decoded and printed, so standard output
// stays empty on a malformed reply or a lost connection. A refusal is still printed, with exit
// code 1.
int Finish(platform::AutomationCallStatus status, Json::Value& reply)
{
    if (status == platform::AutomationCallStatus::Malformed)
        return Malformed("not a JSON object");
    if (status != platform::AutomationCallStatus::Ok) {
        std::cerr << "qvauto: the connection was lost or timed out\n";
        return kNoServer;
    }
    if (!HasOk(reply))
        return Malformed("\"ok\" is missing or not true or false");
    Decode(reply);
    Print(reply);
    return reply["ok"].asBool() ? kSuccess : kRefused;
}

// The whole exchange of a JSON request through a frame's window-opening message: open, set the
// request, read the reply, close.
int JsonExchange(platform::AutomationClient& client, std::uint64_t frame, const std::string& request)
{
    Json::Value hello;
    const auto helloStatus = client.Hello(hello);
    if (helloStatus == platform::AutomationCallStatus::Malformed)
        return Malformed("not a JSON object");
    if (helloStatus != platform::AutomationCallStatus::Ok)
        return kNoServer;
    // A greeting without "policy" ends here too, because indexing a missing member yields null,
    // which is not an array.
    if (!hello["policy"].isArray())
        return Malformed("the greeting's \"policy\" is not a list");
    std::string opener;
    for (const Json::Value& entry : hello["policy"]) {
        if (!entry.isObject() || !entry["kind"].isString() || !entry["name"].isString())
            return Malformed("an entry of the greeting's \"policy\" lacks its kind or name");
        // The first entry of this kind gives the message name; the loop still runs on so that the
        // entries after it are checked as well.
        if (entry["kind"].asString() == "opens-window" && opener.empty())
            opener = entry["name"].asString();
    }
    Json::Value reply;
    if (opener.empty()) {
        // Built here in the shape of a server's refusal, so that the caller reads the same kind of
        // JSON whichever side says no.
        reply["ok"] = false;
        reply["error"] = "no window-opening message";
        Print(reply);
        return kRefused;
    }
    // Each step goes on only on a well-formed "ok": true with a number where one is read.
    const auto usable = [&reply](platform::AutomationCallStatus status, bool wantsNumber) {
        // `reply` is captured by reference, so each call judges the latest answer. HasOk must
        // stand before ResultNumber, which looks up a member without checking for an object.
        return status == platform::AutomationCallStatus::Ok && HasOk(reply) && reply["ok"].asBool() &&
               (!wantsNumber || ResultNumber(reply).has_value());
    };
    auto status = client.Send(frame, opener, Json::Value(Json::objectValue), reply);
    if (!usable(status, true) || *ResultNumber(reply) == 0) {
        // Tells two failures apart: "ok": true without a number is a malformed reply, while a
        // refusal or a lost connection goes to Finish to be reported as such.
        if (usable(status, false) && !ResultNumber(reply))
            return Malformed("\"result\" is not a window handle");
        return Finish(status, reply);
    }
    const std::uint64_t window = *ResultNumber(reply);
    Json::Value arguments(Json::objectValue);
    arguments["utf16le"] = platform::HexFromUtf16(platform::Utf16FromUtf8(request));
    status = client.Send(window, "WM_SETTEXT", arguments, reply);
    // Remembered rather than returned at once, because the opened window must still be closed
    // below.
    bool malformed = false;
    if (usable(status, false)) {
        status = client.Send(window, "WM_GETTEXTLENGTH", Json::Value(Json::objectValue), reply);
        if (usable(status, true)) {
            Json::Value size(Json::objectValue);
            // The size given to WM_GETTEXT counts the terminating null, which the length leaves
            // out: a text of 120 units needs 121.
            size["size"] = Json::UInt64(*ResultNumber(reply) + 1);
            status = client.Send(window, "WM_GETTEXT", size, reply);
        } else if (usable(status, false)) {
            malformed = true;
        }
    }
    // The closing reply has its own variable, since `reply` still holds the answer of the last
    // step, which decides the result below. Whether the closing succeeds does not change the exit
    // code.
    Json::Value closed;
    client.Send(window, "WM_CLOSE", Json::Value(Json::objectValue), closed);
    if (malformed)
        return Malformed("the text length is not a number");
    // Covers whichever step came last: if setting the text or asking its length failed, the later
    // steps were skipped and that step's status and reply are reported.
    if (!usable(status, false))
        return Finish(status, reply);
    Decode(reply);
    if (!reply["text"].isString())
        return Malformed("the window's text is missing");
    std::cout << reply["text"].asString() << '\n';
    return kSuccess;
}

// Sends one request per input line and prints its reply as it came, without decoded text. An input
// line that is not a JSON object is reported and skipped, but a malformed reply or lost connection
// ends the run. The exit code keeps the latest problem: a bad line followed by a refused request
// gives 1, and later successes do not reset it.
int Raw(platform::AutomationClient& client)
{
    std::string line;
    int result = kSuccess;
    while (std::getline(std::cin, line)) {
        Json::Value request;
        std::string error;
        if (!platform::ParseJsonObject(line, request, error)) {
            std::cerr << "qvauto: not a JSON object: " << error << '\n';
            result = kUsage;
            continue;
        }
        Json::Value reply;
        const auto status = client.Call(request, reply);
        if (status == platform::AutomationCallStatus::Malformed)
            return Malformed("not a JSON object");
        if (status != platform::AutomationCallStatus::Ok)
            return kNoServer;
        Print(reply);
        if (!HasOk(reply))
            return Malformed("\"ok\" is missing or not true or false");
        if (!reply["ok"].asBool())
            result = kRefused;
    }
    return result;
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    pid_t process = 0;
    // A lone "--pid" is not taken as the option; it stays as the command and is turned down below
    // as unknown.
    if (words.size() >= 2 && words[0] == "--pid") {
        const auto pid = Number(words[1]);
        if (!pid || *pid <= 0)
            return Usage();
        process = static_cast<pid_t>(*pid);
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty())
        return Usage();
    const std::string command = words[0];
    // Answered before any connection is made, so it also works, with an empty list, when no server
    // runs.
    if (command == "list") {
        Json::Value list(Json::arrayValue);
        for (const pid_t live : platform::AutomationClient::ListServers())
            list.append(static_cast<Json::Int>(live));
        Print(list);
        return kSuccess;
    }

    // Checks the command's words before connecting.
    const auto handleAt = [&words](std::size_t index) -> std::optional<std::uint64_t> {
        if (index >= words.size())
            return std::nullopt;
        const auto value = Number(words[index]);
        if (!value || *value < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(*value);
    };
    const bool known = command == "windows" || command == "children" || command == "send" ||
                       command == "controlname" || command == "acc" || command == "json" || command == "raw";
    // Every command but "windows" and "raw" needs a handle as its second word. Checking it here is
    // what allows handleAt(1) to be dereferenced unchecked after connecting.
    if (!known || (command != "windows" && command != "raw" && !handleAt(1)))
        return Usage();

    Json::Value arguments(Json::objectValue);
    std::string message;
    if (command == "send") {
        if (words.size() < 3 || words.size() > 4)
            return Usage();
        message = words[2];
        if (words.size() == 4) {
            // The last word is text for WM_SETTEXT and a size for any other message: "send 5
            // WM_GETTEXT 100" sends {"size": 100}.
            if (message == "WM_SETTEXT")
                arguments["utf16le"] = platform::HexFromUtf16(platform::Utf16FromUtf8(words[3]));
            else if (const auto size = Number(words[3]); size && *size >= 0)
                arguments["size"] = Json::UInt64(static_cast<std::uint64_t>(*size));
            else
                return Usage();
        }
    } else if (command == "controlname") {
        const auto size = words.size() == 3 ? Number(words[2]) : std::nullopt;
        if (!size || *size < 0)
            return Usage();
        // From here on this is an ordinary send with a fixed message, and it shares that command's
        // call at the end.
        message = "WM_GETCONTROLNAME";
        arguments["size"] = Json::UInt64(static_cast<std::uint64_t>(*size));
    } else if (command == "acc") {
        if (words.size() < 3)
            return Usage();
        int objectId = -4;
        std::vector<long long> rest;
        for (std::size_t i = 3; i < words.size(); ++i) {
            const bool option = words[i] == "--objid" || words[i] == "--child";
            // An option takes its value from the next word. When it is the last word, the option
            // itself is parsed instead, is no number, and so leads to the usage text.
            const auto value = Number(option && i + 1 < words.size() ? words[i + 1] : words[i]);
            if (!value)
                return Usage();
            if (words[i] == "--objid")
                objectId = static_cast<int>(*value);
            else if (words[i] == "--child")
                arguments["child"] = static_cast<Json::Int>(*value);
            else
                rest.push_back(*value);
            // Steps over the option's value, which would otherwise be read again as a plain
            // operand.
            if (option)
                ++i;
        }
        const std::string& method = words[2];
        // Operands must match the method in number: "accHitTest 10" fits no branch and ends in the
        // usage text, as do operands given to a method that takes none. A method without operands
        // passes with nothing added.
        if (method == "accNavigate" && rest.size() == 1)
            arguments["direction"] = static_cast<Json::Int>(rest[0]);
        else if (method == "accHitTest" && rest.size() == 2) {
            arguments["x"] = static_cast<Json::Int>(rest[0]);
            arguments["y"] = static_cast<Json::Int>(rest[1]);
        } else if (method == "accSelect" && rest.size() == 1)
            arguments["flags"] = static_cast<Json::Int>(rest[0]);
        else if (!rest.empty())
            return Usage();
        // Kept among the arguments only until the call below, which takes it out again and passes
        // it on its own.
        arguments["objid"] = objectId;
    } else if (command == "json" && words.size() != 3) {
        return Usage();
    }

    platform::AutomationClient client;
    std::string error;
    if (!client.Connect(process, error)) {
        std::cerr << "qvauto: " << error << '\n';
        return kNoServer;
    }
    Json::Value reply;
    // Finish takes the reply by reference, so it sees what the call has filled in. These two
    // commands come before the handle is read because they have none.
    if (command == "windows")
        return Finish(client.Windows(reply), reply);
    if (command == "raw")
        return Raw(client);
    const std::uint64_t window = *handleAt(1);
    if (command == "children")
        return Finish(client.Children(window, reply), reply);
    if (command == "json")
        return JsonExchange(client, window, words[2]);
    if (command == "acc") {
        const int objectId = arguments["objid"].asInt();
        arguments.removeMember("objid");
        return Finish(client.Accessible(window, objectId, words[2], arguments, reply), reply);
    }
    const int result = Finish(client.Send(window, message, arguments, reply), reply);
    return result;
}
