// The roles this test program plays when it is started again as a peer, and the preparation of
// every test process.
#include "IpcTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/NamedObjects.h"
#include "platform/ipc/Process.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/threads/Synchronization.h"
#include "tests/TestProgramPaths.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ipctest {
namespace {

constexpr const char* kPrivateParentVariable = "QV_IPC_TEST_PARENT";

void Reply(const std::string& line)
{
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// Commands on descriptor 3, one a line, each answered by one line:
//   cm NAME SIZE   create a mapping and view all of it   -> "ok <last error>" | "err <last error>"
//   om NAME        open it and view all of it            -> the same
//   r / w VALUE    read or write the view's first int32  -> the value | "ok"
//   ch / uv        close the mapping handle / unmap       -> "ok"
//   ce NAME        create a named event                  -> "ok <last error>" | "err <last error>"
//   se NAME        set it                                -> "ok"
//   we NAME MS     wait for it                           -> the wait's result
//   x              end                                   (no answer)
int RunCommandPeer(const std::vector<std::string>&)
{
    FILE* commands = ::fdopen(3, "r");
    if (commands == nullptr)
        return 2;
    HANDLE mapping = nullptr;
    void* view = nullptr;
    std::map<std::string, HANDLE> events;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, commands) != nullptr) {
        std::istringstream line(buffer);
        std::string verb;
        line >> verb;
        if (verb == "cm" || verb == "om") {
            std::string name;
            unsigned long size = 0;
            line >> name >> size;
            mapping = verb == "cm" ? CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), name.c_str())
                                   : OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, platform::Utf8ToWide(name).c_str());
            const DWORD error = GetLastError();
            view = mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
            Reply((view != nullptr ? "ok " : "err ") + std::to_string(view != nullptr ? error : GetLastError()));
        } else if (verb == "r") {
            std::int32_t value = 0;
            std::memcpy(&value, view, sizeof value);
            Reply(std::to_string(value));
        } else if (verb == "w") {
            std::int32_t value = 0;
            line >> value;
            std::memcpy(view, &value, sizeof value);
            Reply("ok");
        } else if (verb == "ch") {
            CloseHandle(mapping);
            Reply("ok");
        } else if (verb == "uv") {
            UnmapViewOfFile(view);
            Reply("ok");
        } else if (verb == "ce") {
            std::string name;
            line >> name;
            HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
            const DWORD error = GetLastError();
            if (event != nullptr)
                events[name] = event;
            Reply((event != nullptr ? "ok " : "err ") + std::to_string(error));
        } else if (verb == "se") {
            std::string name;
            line >> name;
            Reply(SetEvent(events[name]) ? "ok" : "err");
        } else if (verb == "we") {
            std::string name;
            DWORD milliseconds = 0;
            line >> name >> milliseconds;
            Reply(std::to_string(WaitForSingleObject(events[name], milliseconds)));
        } else if (verb == "x") {
            return 0;
        } else {
            Reply("unknown");
        }
    }
    return 0;
}

// REQUEST RESPONSE MAPPING ROUNDS: answers each request's value with the value plus one.
int RunEcho(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 4)
        return 2;
    HANDLE request = CreateEventA(nullptr, FALSE, FALSE, arguments[0].c_str());
    HANDLE response = CreateEventA(nullptr, FALSE, FALSE, arguments[1].c_str());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, arguments[2].c_str());
    auto* slots = mapping != nullptr ? static_cast<std::int32_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
    if (request == nullptr || response == nullptr || slots == nullptr)
        return 3;
    Reply("ready");
    const int rounds = std::stoi(arguments[3]);
    for (int i = 0; i < rounds; ++i) {
        if (WaitForSingleObject(request, kLongEnough) != WAIT_OBJECT_0)
            return 4;
        slots[1] = slots[0] + 1;
        SetEvent(response);
    }
    return 0;
}

// FILE ARGUMENTS...: writes what a started program sees of its start into FILE: the
// arguments, its folder, the marker variable, its open descriptors and its blocked signals,
// each record ending in a NUL character.
int RunReportStart(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return 2;
    std::string report;
    auto add = [&](const std::string& field) {
        report += field;
        report += '\0';
    };
    add(std::to_string(arguments.size() - 1));
    for (std::size_t i = 1; i < arguments.size(); ++i)
        add(arguments[i]);
    add(std::filesystem::current_path().string());
    const char* marker = std::getenv("QV_IPC_TEST_MARKER");
    add(marker != nullptr ? marker : "<unset>");
    std::string descriptors;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(folder)) {
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != ::dirfd(folder))
                descriptors += std::string(entry->d_name) + " ";
        }
        ::closedir(folder);
    }
    add(descriptors);
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string blocked = "<none>";
    while (std::getline(status, line)) {
        if (line.rfind("SigBlk:", 0) == 0)
            blocked = line.substr(line.find_first_not_of(" \t", 7));
    }
    add(blocked);
    std::ofstream(arguments[0], std::ios::binary) << report;
    return 0;
}

int RunExit(const std::vector<std::string>& arguments)
{
    return arguments.empty() ? 0 : std::atoi(arguments[0].c_str());
}

// PREFIX COUNT: at the first command, creates the mappings PREFIX-0 to PREFIX-(COUNT-1), says
// how many it made new, and holds them until its command descriptor closes.
int RunCreateMany(const std::vector<std::string>& arguments)
{
    const int count = std::stoi(arguments.at(1));
    char go = 0;
    if (::read(3, &go, 1) != 1)
        return 3;
    // Each process takes the names in an order of its own, so that they meet on many of them.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(::getpid())));
    int made = 0;
    for (const int i : order) {
        const std::string name = arguments[0] + "-" + std::to_string(i);
        if (CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str()) == nullptr)
            return 2;
        if (GetLastError() == ERROR_SUCCESS)
            ++made;
    }
    Reply("new " + std::to_string(made));
    char ignored[64];
    while (::read(3, ignored, sizeof ignored) > 0) {
    }
    return 0;
}

// Runs until killed, whatever else it is sent.
int RunIgnoreEverything(const std::vector<std::string>&)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE})
        std::signal(signal, SIG_IGN);
    Reply("ready");
    for (;;)
        ::pause();
}

// EVENT: starts a child that watches this process end, then runs until killed.
int RunMiddle(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1 || !platform::StartProcess(RoleCommand("watch-parent", arguments), platform::ProcessLifetime::Detached))
        return 2;
    for (;;)
        ::pause();
}

// EVENT: waits for the event or the end of its parent and reports which came.
int RunWatchParent(const std::vector<std::string>& arguments)
{
    const pid_t parent = ::getppid();
    HANDLE parentHandle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(parent));
    // The id may have been reused before it was opened: the parent is confirmed afterwards.
    if (parentHandle == nullptr || ::getppid() != parent) {
        Reply("parent gone");
        return 0;
    }
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, arguments.at(0).c_str());
    Reply("waiting");
    const HANDLE both[] = {event, parentHandle};
    Reply(std::to_string(WaitForMultipleObjects(2, both, FALSE, kLongEnough)));
    return 0;
}

// USER: takes that user's identity, says so, and runs until killed.
int RunHoldAsUser(const std::vector<std::string>& arguments)
{
    const auto user = static_cast<uid_t>(std::stoul(arguments.at(0)));
    if (::setgid(user) != 0 || ::setuid(user) != 0)
        return 2;
    Reply("ready");
    for (;;)
        ::pause();
}

// USER NAME PARENT-FOLDER: as that user, the parent's object is out of reach: its own runtime
// folder is another one and the parent's folder refuses it.
int RunOpenAsUser(const std::vector<std::string>& arguments)
{
    const auto user = static_cast<uid_t>(std::stoul(arguments.at(0)));
    if (::setgid(user) != 0 || ::setuid(user) != 0)
        return 2;
    const platform::RuntimeLocation own = platform::ChooseRuntimeLocation(std::getenv("XDG_RUNTIME_DIR"), user);
    if (own.parent == arguments.at(2))
        return 3;
    const platform::RuntimeFolder parents({arguments.at(2), "quenryvada"}, user);
    if (parents.Error() != ERROR_ACCESS_DENIED)
        return 4;
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, platform::Utf8ToWide(arguments.at(1)).c_str());
    const DWORD error = GetLastError();
    // Leave nothing of this user behind in the shared-memory file system.
    const platform::RuntimeFolder& mine = platform::RuntimeFolder::OfThisProcess();
    if (mine.Error() == 0) {
        ::unlinkat(mine.Descriptor(), "guard", 0);
        ::rmdir(mine.Path().c_str());
    }
    // Without a publishing folder of its own this user's every choice is a fresh folder.
    ::rmdir((own.parent + "/" + own.name).c_str());
    return mapping == nullptr && error == ERROR_FILE_NOT_FOUND ? 0 : 5;
}

// NAME [USER]: with every permission bit masked, the folder and the object file are still 0700
// and 0600 (as USER, when given, for whom the missing bits would also keep the folder shut).
int RunCreateUnderFullUmask(const std::vector<std::string>& arguments)
{
    if (arguments.size() > 1) {
        const auto user = static_cast<uid_t>(std::stoul(arguments[1]));
        if (::setgid(user) != 0 || ::setuid(user) != 0)
            return 5;
    }
    ::umask(0777);
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, arguments.at(0).c_str());
    if (mapping == nullptr)
        return 2;
    struct stat folder {};
    struct stat file {};
    const int descriptor = platform::RuntimeFolder::OfThisProcess().Descriptor();
    std::string rest;
    platform::ParseObjectName(arguments.at(0), rest);
    if (::fstat(descriptor, &folder) != 0
        || ::fstatat(descriptor, platform::ObjectFileName(platform::ObjectKind::Mapping, rest).c_str(), &file, 0) != 0)
        return 3;
    return (folder.st_mode & 07777) == 0700 && (file.st_mode & 07777) == 0600 && folder.st_uid == ::getuid()
            && file.st_uid == ::getuid()
        ? 0
        : 4;
}

using Role = int (*)(const std::vector<std::string>& arguments);

const std::map<std::string, Role>& Roles()
{
    static const std::map<std::string, Role> roles = {
        {"peer", RunCommandPeer},
        {"echo", RunEcho},
        {"report-start", RunReportStart},
        {"exit", RunExit},
        {"create-many", RunCreateMany},
        {"ignore-everything", RunIgnoreEverything},
        {"middle", RunMiddle},
        {"watch-parent", RunWatchParent},
        {"hold-as-user", RunHoldAsUser},
        {"open-as-user", RunOpenAsUser},
        {"create-under-full-umask", RunCreateUnderFullUmask},
    };
    return roles;
}

}

void PrepareTestProcess()
{
    static const bool prepared = [] {
        if (std::getenv(kPrivateParentVariable) == nullptr) {
            char pattern[] = "/dev/shm/qv-ipc-test-XXXXXX";
            if (::mkdtemp(pattern) == nullptr)
                std::abort();
            ::setenv(kPrivateParentVariable, pattern, 1);
            ::setenv("XDG_RUNTIME_DIR", pattern, 1);
            static std::string owned = pattern;
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(owned, ignored);
            });
        }
        const std::vector<std::string> arguments = qvtest::OwnArguments();
        if (arguments.size() >= 3 && arguments[1] == "--qv-role") {
            const auto found = Roles().find(arguments[2]);
            const int result = found == Roles().end() ? 99 : found->second({arguments.begin() + 3, arguments.end()});
            std::fflush(nullptr);
            std::_Exit(result);
        }
        return true;
    }();
    (void)prepared;
}

std::string TestRuntimeParent()
{
    return std::getenv(kPrivateParentVariable);
}

namespace {

const bool g_prepared = [] {
    PrepareTestProcess();
    return true;
}();

}

}
