#pragma once
// The automation client as one running process: `qvauto --pid N raw`, with request lines written
// to it and its reply lines read back, so that a check that asks the program hundreds of
// questions does not start the client for each one. The questions are the client's command
// words ("windows", "children HWND", "acc HWND METHOD [--child N] [--objid N]"); the replies are
// what the client prints for them, the decoded text beside UTF-16 text included.
#include "platform/access/AutomationJson.h"
#include "tests/NullTerminatedTexts.h"

#include <json/value.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qvtest {

class AutomationToolSession {
public:
    AutomationToolSession() = default;
    ~AutomationToolSession() { Stop(); }
    AutomationToolSession(const AutomationToolSession&) = delete;
    AutomationToolSession& operator=(const AutomationToolSession&) = delete;

    // The request that the command words stand for; nothing for words it does not know, which
    // the caller then hands to a client of their own.
    static std::optional<Json::Value> RequestOf(const std::string& words)
    {
        std::istringstream in(words);
        std::vector<std::string> word;
        for (std::string next; in >> next;)
            word.push_back(next);
        const auto number = [](const std::string& text) -> std::optional<long long> {
            char* end = nullptr;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || end == nullptr || *end != '\0')
                return std::nullopt;
            return value;
        };
        Json::Value request(Json::objectValue);
        if (word.size() == 1 && word[0] == "windows") {
            request["op"] = "windows";
            return request;
        }
        if (word.size() < 2)
            return std::nullopt;
        const auto window = number(word[1]);
        if (!window || *window < 0)
            return std::nullopt;
        request["hwnd"] = Json::UInt64(static_cast<std::uint64_t>(*window));
        if (word.size() == 2 && word[0] == "children") {
            request["op"] = "children";
            return request;
        }
        if (word[0] != "acc" || word.size() < 3)
            return std::nullopt;
        request["op"] = "acc";
        request["method"] = word[2];
        request["objid"] = -4;
        for (std::size_t i = 3; i < word.size(); i += 2) {
            const auto value = i + 1 < word.size() ? number(word[i + 1]) : std::nullopt;
            if (!value)
                return std::nullopt;
            if (word[i] == "--child")
                request["child"] = static_cast<Json::Int>(*value);
            else if (word[i] == "--objid")
                request["objid"] = static_cast<Json::Int>(*value);
            else
                return std::nullopt;
        }
        return request;
    }

    // Asks `request` of the program `process` through the client `tool`, started for it when it
    // does not run; the reply line as the client prints it, and in `status` 0 for a reply that
    // says "ok": true, 1 for another reply, 3 when none came (the client ended: it is started
    // again for the next question).
    std::string Ask(const std::string& tool, const std::string& runtime, pid_t process, const Json::Value& request,
                    int& status)
    {
        status = 3;
        if (m_process != process)
            Stop();
        if (m_child <= 0 && !Start(tool, runtime, process))
            return {};
        const std::string line = platform::WriteJson(request) + "\n";
        if (std::fputs(line.c_str(), m_requests) < 0 || std::fflush(m_requests) != 0) {
            Stop();
            return {};
        }
        std::string reply;
        char buffer[4096];
        while (reply.empty() || reply.back() != '\n') {
            if (std::fgets(buffer, sizeof buffer, m_replies) == nullptr) {
                Stop();
                return {};
            }
            reply += buffer;
        }
        reply.pop_back();
        Json::Value parsed;
        std::string error;
        if (!platform::ParseJsonObject(reply, parsed, error)) {
            Stop();
            return reply;
        }
        // The client's own commands print the decoded text beside the UTF-16 text.
        for (const char* field : {"utf16le", "bytes"}) {
            if (!parsed.isMember(field) || !parsed[field].isString())
                continue;
            const std::string hex = parsed[field].asString();
            if (const auto units = platform::Utf16FromHex(hex.substr(0, hex.size() - hex.size() % 4)))
                parsed["text"] = platform::Utf8FromUtf16(*units);
        }
        status = parsed.isMember("ok") && parsed["ok"].isBool() && parsed["ok"].asBool() ? 0 : 1;
        return platform::WriteJson(parsed);
    }

    void Stop()
    {
        if (m_requests != nullptr)
            std::fclose(m_requests);
        if (m_replies != nullptr)
            std::fclose(m_replies);
        m_requests = m_replies = nullptr;
        if (m_child > 0) {
            ::kill(m_child, SIGTERM);
            ::waitpid(m_child, nullptr, 0);
        }
        m_child = 0;
        m_process = 0;
    }

private:
    bool Start(const std::string& tool, const std::string& runtime, pid_t process)
    {
        int toTool[2];
        int fromTool[2];
        if (::pipe2(toTool, O_CLOEXEC) != 0)
            return false;
        if (::pipe2(fromTool, O_CLOEXEC) != 0) {
            ::close(toTool[0]);
            ::close(toTool[1]);
            return false;
        }
        // Everything the child needs is made before the fork: it only runs the client.
        std::string pid = std::to_string(process);
        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtime};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::string(*entry).rfind("XDG_RUNTIME_DIR=", 0) != 0)
                environment.emplace_back(*entry);
        }
        std::vector<char*> envp = NullTerminatedTexts(environment);
        std::string program = tool;
        std::string pidOption = "--pid";
        std::string rawCommand = "raw";
        char* argv[] = {program.data(), pidOption.data(), pid.data(), rawCommand.data(), nullptr};
        m_child = ::fork();
        if (m_child == 0) {
            ::dup2(toTool[0], STDIN_FILENO);
            ::dup2(fromTool[1], STDOUT_FILENO);
            // Why it ended shows in the status of the question: a program still starting has
            // no channel yet, which is asked again and again.
            if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0)
                ::dup2(quiet, STDERR_FILENO);
            ::execve(argv[0], argv, envp.data());
            _exit(127);
        }
        ::close(toTool[0]);
        ::close(fromTool[1]);
        if (m_child < 0) {
            ::close(toTool[1]);
            ::close(fromTool[0]);
            m_child = 0;
            return false;
        }
        m_requests = ::fdopen(toTool[1], "w");
        m_replies = ::fdopen(fromTool[0], "r");
        m_process = process;
        if (m_requests == nullptr || m_replies == nullptr) {
            Stop();
            return false;
        }
        return true;
    }

    pid_t m_child = 0;
    pid_t m_process = 0;
    FILE* m_requests = nullptr;
    FILE* m_replies = nullptr;
};

}
