#include "IpcTestSupport.h"

#include "platform/ipc/NamedObjects.h"
#include "platform/ipc/ProcessDescriptor.h"

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ipctest {
namespace {

bool ObjectFileExists(platform::ObjectKind kind, const std::string& name)
{
    std::string rest;
    if (platform::ParseObjectName(name, rest) != 0)
        return false;
    struct stat status {};
    return ::fstatat(platform::RuntimeFolder::OfThisProcess().Descriptor(), platform::ObjectFileName(kind, rest).c_str(),
                     &status, AT_SYMLINK_NOFOLLOW) == 0;
}

}

std::vector<std::string> RoleCommand(const std::string& role, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {std::filesystem::read_symlink("/proc/self/exe").string(), "--qv-role", role};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::string UniqueName(const std::string& stem)
{
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    return "qv-test-" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-"
        + std::to_string(random());
}

ScratchFolder::ScratchFolder(const char* pattern) : m_path(pattern)
{
    if (::mkdtemp(m_path.data()) == nullptr)
        std::abort();
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

Peer::Peer(const std::string& role, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    int commands[2] = {-1, -1};
    int replies[2] = {-1, -1};
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0)
        std::abort();
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        bool replaced = false;
        for (const std::string& extra : environment)
            replaced = replaced || text.substr(0, text.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
        if (!replaced)
            entries.emplace_back(text);
    }
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<char*> environmentVector;
    for (std::string& entry : entries)
        environmentVector.push_back(entry.data());
    environmentVector.push_back(nullptr);
    std::vector<std::string> command = RoleCommand(role, arguments);
    std::vector<char*> argumentVector;
    for (std::string& argument : command)
        argumentVector.push_back(argument.data());
    argumentVector.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], 3);
    posix_spawn_file_actions_adddup2(&actions, replies[1], 1);
    const int result = ::posix_spawn(&m_id, argumentVector[0], &actions, nullptr, argumentVector.data(), environmentVector.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(commands[0]);
    ::close(replies[1]);
    m_commands = commands[1];
    m_replies = replies[0];
    if (result != 0)
        m_id = -1;
}

Peer::~Peer()
{
    Kill();
    ::close(m_commands);
    ::close(m_replies);
}

void Peer::Send(const std::string& command)
{
    const std::string line = command + "\n";
    (void)!::write(m_commands, line.data(), line.size());
}

std::optional<std::string> Peer::Receive(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const auto end = m_pending.find('\n'); end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd descriptor{m_replies, POLLIN, 0};
        if (left < 0 || ::poll(&descriptor, 1, static_cast<int>(left)) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t count = ::read(m_replies, buffer, sizeof buffer);
        if (count <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string Peer::Ask(const std::string& command)
{
    Send(command);
    return Receive().value_or("<no answer>");
}

void Peer::Kill()
{
    if (m_id <= 0)
        return;
    ::kill(m_id, SIGKILL);
    while (::waitpid(m_id, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_id = -1;
}

int Peer::WaitForExit()
{
    if (m_id <= 0)
        return -1;
    // The peer's descriptor turns readable when it ends.
    const int descriptor = platform::OpenProcessDescriptor(m_id);
    pollfd ended{descriptor, POLLIN, 0};
    if (descriptor < 0 || ::poll(&ended, 1, kLongEnoughMs) != 1) {
        if (descriptor >= 0)
            ::close(descriptor);
        Kill();
        return -1;
    }
    ::close(descriptor);
    int status = 0;
    while (::waitpid(m_id, &status, 0) < 0 && errno == EINTR) {
    }
    m_id = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MappingFileExists(const std::string& name)
{
    return ObjectFileExists(platform::ObjectKind::Mapping, name);
}

bool EventFileExists(const std::string& name)
{
    return ObjectFileExists(platform::ObjectKind::Event, name);
}

}
