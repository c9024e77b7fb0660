// The command-line client against a server that answers with damaged replies: each one ends in
// a message on standard error and exit status 2, never in an abort.
#include "platform/access/AutomationEndpoint.h"
#include "platform/access/AutomationFrame.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/UniqueFd.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::UniqueFd;

// A server at this process's socket name that answers the n-th request of a connection with
// the n-th scripted body; "@ID" stands for the request's id.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<std::string> replies) : m_replies(std::move(replies))
    {
        platform::RuntimeFolder& folder = platform::RuntimeFolder::OfThisProcess();
        m_path = folder.Path() + "/" + platform::AutomationSocketName(::getpid());
        ::unlink(m_path.c_str());
        m_listener = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
        m_bound = ::bind(m_listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                  ::listen(m_listener.Get(), 4) == 0;
        if (m_bound)
            m_thread = std::thread([this] { Serve(); });
    }
    ~ScriptedServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        ::unlink(m_path.c_str());
    }
    bool IsBound() const { return m_bound; }

private:
    void Serve()
    {
        UniqueFd connection(::accept4(m_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.IsValid())
            return;
        for (const std::string& script : m_replies) {
            std::string body;
            std::uint32_t length = 0;
            if (platform::ReadFrame(connection.Get(), platform::kMaxRequestBytes, 5000, -1, body, length, 10000) !=
                platform::FrameReadStatus::Ok)
                return;
            Json::Value request;
            Json::Reader reader;
            reader.parse(body, request);
            std::string reply = script;
            if (const auto at = reply.find("@ID"); at != std::string::npos)
                reply.replace(at, 3, std::to_string(request["id"].asUInt64()));
            if (!platform::WriteAll(connection.Get(), platform::EncodeFrame(reply), 5000))
                return;
        }
        // Whatever comes after the script finds the connection closed.
    }

    std::vector<std::string> m_replies;
    std::string m_path;
    UniqueFd m_listener;
    bool m_bound = false;
    std::thread m_thread;
};

struct ClientRun {
    std::string errors;
    int code = -1;
    bool signalled = false;
};

ClientRun RunClientOnScript(const std::string& arguments)
{
    const std::string command =
        "'" + qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string() + "' 2>&1 >/dev/null " + arguments;
    ClientRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.errors += buffer;
    const int status = ::pclose(pipe);
    run.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) >= 128);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}

TEST(QvAutoReplies, EveryDamagedReplyEndsInAMessageAndStatusTwo)
{
    const std::string hello = R"({"id":@ID,"ok":true,"policy":[{"kind":"opens-window","name":"QvOpen"}]})";
    struct Case {
        const char* what;
        const char* command;   // after --pid
        std::vector<std::string> replies;
    };
    const Case cases[] = {
        {"ok as a string", "windows", {R"({"id":@ID,"ok":"yes"})"}},
        {"ok as a number", "windows", {R"({"id":@ID,"ok":1})"}},
        {"ok as an array", "windows", {R"({"id":@ID,"ok":[true]})"}},
        {"ok as an object", "children 5", {R"({"id":@ID,"ok":{"a":1}})"}},
        {"ok missing", "send 5 WM_CLOSE", {R"({"id":@ID,"result":0})"}},
        {"not JSON", "windows", {"this is not JSON"}},
        {"a JSON array", "windows", {"[1,2,3]"}},
        {"raw: ok as a string", "raw <<'END'\n{\"op\":\"hello\"}\nEND\n", {R"({"id":@ID,"ok":"no"})"}},
        {"json: policy not a list", "json 5 '{}'", {R"({"id":@ID,"ok":true,"policy":"all"})"}},
        {"json: policy entry of numbers", "json 5 '{}'", {R"({"id":@ID,"ok":true,"policy":[{"kind":1,"name":2}]})"}},
        {"json: window handle a string", "json 5 '{}'", {hello, R"({"id":@ID,"ok":true,"result":"w"})"}},
        {"json: ok a string on open", "json 5 '{}'", {hello, R"({"id":@ID,"ok":"yes","result":7})"}},
        {"json: text length a string", "json 5 '{}'",
         {hello, R"({"id":@ID,"ok":true,"result":7})", R"({"id":@ID,"ok":true})",
          R"({"id":@ID,"ok":true,"result":"long"})", R"({"id":@ID,"ok":true})"}},
        {"json: no text", "json 5 '{}'",
         {hello, R"({"id":@ID,"ok":true,"result":7})", R"({"id":@ID,"ok":true})",
          R"({"id":@ID,"ok":true,"result":3})", R"({"id":@ID,"ok":true,"utf16le":4})", R"({"id":@ID,"ok":true})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server(c.replies);
        ASSERT_TRUE(server.IsBound());
        const ClientRun run = RunClientOnScript("--pid " + std::to_string(::getpid()) + " " + c.command);
        EXPECT_FALSE(run.signalled) << run.errors;
        EXPECT_EQ(run.code, 2) << run.errors;
        EXPECT_NE(run.errors.find("qvauto: malformed reply"), std::string::npos) << run.errors;
    }
}

TEST(QvAutoReplies, AWellFormedRefusalStillEndsInStatusOne)
{
    ScriptedServer server({R"({"id":@ID,"ok":false,"error":"refused"})"});
    ASSERT_TRUE(server.IsBound());
    const ClientRun run = RunClientOnScript("--pid " + std::to_string(::getpid()) + " send 5 WM_CLOSE");
    EXPECT_EQ(run.code, 1) << run.errors;
}

// A driver of the raw mode writes a request, reads its reply, and only then writes the next: each
// reply line must leave the client while it still waits for more requests.
TEST(QvAutoReplies, RawModeHandsOutEachReplyBeforeTheNextRequest)
{
    ScriptedServer server({R"({"id":@ID,"ok":true,"first":1})", R"({"id":@ID,"ok":true,"second":2})"});
    ASSERT_TRUE(server.IsBound());
    int toClient[2];
    int fromClient[2];
    ASSERT_EQ(::pipe2(toClient, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(fromClient, O_CLOEXEC), 0);
    const std::string tool = qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string();
    const std::string pid = std::to_string(::getpid());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(toClient[0], STDIN_FILENO);
        ::dup2(fromClient[1], STDOUT_FILENO);
        ::execl(tool.c_str(), tool.c_str(), "--pid", pid.c_str(), "raw", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(toClient[0]);
    ::close(fromClient[1]);
    UniqueFd requests(toClient[1]);
    UniqueFd replies(fromClient[0]);
    // One reply line, waited for at most 10 s: the client is not ended to get it out.
    const auto nextLine = [&replies] {
        std::string line;
        char byte = 0;
        while (true) {
            pollfd ready{replies.Get(), POLLIN, 0};
            if (::poll(&ready, 1, 10000) != 1 || ::read(replies.Get(), &byte, 1) != 1 || byte == '\n')
                return line;
            line += byte;
        }
    };
    const std::string request = "{\"op\":\"windows\"}\n";
    ASSERT_EQ(::write(requests.Get(), request.data(), request.size()), static_cast<ssize_t>(request.size()));
    EXPECT_NE(nextLine().find("\"first\":1"), std::string::npos);
    ASSERT_EQ(::write(requests.Get(), request.data(), request.size()), static_cast<ssize_t>(request.size()));
    EXPECT_NE(nextLine().find("\"second\":2"), std::string::npos);
    requests.Reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
