/*
 * Starts children with posix_spawnp and opens or kills processes through process descriptors,
 * behind Windows-style calls. CreateProcessW narrows its arguments down to StartProcess; that
 * function and OpenProcess each wrap a descriptor in a ProcessObject, put it in the handle table
 * when a handle is wanted, and pass it to the ProcessWatcher, which signals it at the end of the
 * process. The origin stored in the object later decides whether TerminateProcess may kill it.
 * Failures are reported through SetLastError.
 */
#include "platform/ipc/Process.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/CommandLine.h"
#include "platform/ipc/ProcessDescriptor.h"
#include "platform/ipc/ProcessWatcher.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// Translates an error number from the spawn call. A missing program gives ENOENT and so
// ERROR_FILE_NOT_FOUND; an argument list over the system's limit gives E2BIG and so
// ERROR_INVALID_PARAMETER.
DWORD StartError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
    case ELIBBAD:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
        return ERROR_NOT_ENOUGH_MEMORY;
    case E2BIG:
    case ENAMETOOLONG:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// The spawn attributes and actions, released with their owner.
class SpawnSettings {
public:
    SpawnSettings(ProcessLifetime lifetime)
    {
        // Both are initialised before anything can fail, since the destructor destroys both
        // whatever m_valid says.
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
        // Every descriptor but the standard three closes in the child, close-on-exec or not:
        // sockets and databases of this process never reach a started program.
        m_valid = posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) == 0;
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        // An ignored signal stays ignored across exec, unlike a handled one. Resetting the full
        // set keeps, for instance, a SIGPIPE ignored here from being ignored in the child.
        sigfillset(&all);
        // The mask and the default set take effect only with their flags present.
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (lifetime == ProcessLifetime::Detached)
            flags |= POSIX_SPAWN_SETSID;   // a terminal's interrupt to us does not reach it
        // One failed step leaves the settings invalid, and StartProcess then refuses to start
        // anything rather than run a child with a partial setup.
        m_valid = m_valid && posix_spawnattr_setsigmask(&m_attributes, &none) == 0
            && posix_spawnattr_setsigdefault(&m_attributes, &all) == 0 && posix_spawnattr_setflags(&m_attributes, flags) == 0;
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    bool IsValid() const { return m_valid; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
    bool m_valid = false;
};

// The real user id of a process, from its entry in /proc; -1 when unreadable.
long RealUserOf(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line holds four ids, the real one first: "Uid:", a tab, then for example 1000.
        // Extraction skips the tab and stops after that first number.
        if (line.rfind("Uid:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            long real = -1;
            if (fields >> real)
                return real;
            return -1;
        }
    }
    return -1;
}

}

bool StartProcess(const std::vector<std::string>& arguments, ProcessLifetime lifetime, HANDLE* process, DWORD* processId)
{
    // Cleared first, so each failure below leaves the caller a null handle. `processId` is written
    // only on success.
    if (process != nullptr)
        *process = nullptr;
    if (arguments.empty() || arguments.front().empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::vector<char*> vector;
    for (const std::string& argument : arguments) {
        // The child receives C strings, so "a\0b" would arrive as "a". Such an argument is refused
        // instead of being cut short.
        if (argument.find('\0') != std::string::npos) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        // The pointers are borrowed from `arguments`, which outlives the spawn call; the cast only
        // satisfies its signature.
        vector.push_back(const_cast<char*>(argument.c_str()));
    }
    vector.push_back(nullptr);

    const SpawnSettings settings(lifetime);
    if (!settings.IsValid()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    pid_t child = -1;
    // glibc reports a failed exec (missing program, not executable) as the result of the call.
    const int result = ::posix_spawnp(&child, vector.front(), settings.Actions(), settings.Attributes(), vector.data(), environ);
    // The error is the return value here, not errno.
    if (result != 0) {
        SetLastError(StartError(result));
        return false;
    }
    UniqueFd descriptor(OpenProcessDescriptor(child));
    if (!descriptor.IsValid()) {
        // Unwatched, the child could never be reaped. It is ours and unreaped, so its id
        // cannot have been reused yet.
        const int error = errno;
        ::kill(child, SIGKILL);
        // Repeats only when a signal interrupts the wait, so the killed child does not remain as a
        // zombie.
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        SetLastError(error == EMFILE || error == ENFILE ? ERROR_NO_SYSTEM_RESOURCES : ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    auto object = std::make_shared<ProcessObject>(std::move(descriptor), child, ProcessObject::Origin::StartedHere);
    // The handle is made before the object is moved into the watcher. Without a handle, the
    // watcher's reference alone keeps the object until the child has been reaped.
    if (lifetime == ProcessLifetime::Kept && process != nullptr)
        *process = InsertHandle(object);
    ProcessWatcher::OfThisProcess().Watch(std::move(object));
    if (processId != nullptr)
        *processId = static_cast<DWORD>(child);
    return true;
}

}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                    SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation)
{
    if (applicationName != nullptr || processAttributes != nullptr || threadAttributes != nullptr || inheritHandles != FALSE
        || creationFlags != 0 || environment != nullptr || currentDirectory != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // The size must match exactly. Nothing is written to `processInformation` on this or any later
    // failure.
    if (commandLine == nullptr || startupInfo == nullptr || startupInfo->cb != sizeof(STARTUPINFOW)
        || processInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::string> arguments;
    for (const std::wstring& argument : platform::SplitCommandLine(commandLine))
        arguments.push_back(platform::WideToUtf8(argument));
    HANDLE process = nullptr;
    DWORD id = 0;
    if (!platform::StartProcess(arguments, platform::ProcessLifetime::Kept, &process, &id))
        return FALSE;
    processInformation->hProcess = process;
    // A second handle to the same object, so both become signalled together. They are separate
    // entries, and the caller has to close each one.
    processInformation->hThread = platform::InsertHandle(platform::LookUpHandle(process));
    processInformation->dwProcessId = id;
    processInformation->dwThreadId = id;
    return TRUE;
}

HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId)
{
    // Other access bits are accepted and ignored as long as SYNCHRONIZE is among them.
    if ((desiredAccess & SYNCHRONIZE) == 0 || inheritHandle != FALSE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    const auto id = static_cast<pid_t>(processId);
    // Ids above 0x7FFFFFFF turn negative in the conversion and are refused here together with 0.
    if (id <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    platform::UniqueFd descriptor(platform::OpenProcessDescriptor(id));
    if (!descriptor.IsValid()) {
        // Running out of descriptors is told apart from the rest; other failures, such as an id no
        // process has, count as a bad parameter.
        SetLastError(errno == EMFILE || errno == ENFILE ? ERROR_NO_SYSTEM_RESOURCES : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The id may belong to another process by the time /proc is read; a null signal through the
    // descriptor afterwards proves that the process read is still the one the descriptor holds.
    const long user = platform::RealUserOf(id);
    if (platform::SignalThroughDescriptor(descriptor.Get(), 0) != 0) {
        SetLastError(errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Tested after the signal, so a process that ended in the meantime has already been reported
    // above. What remains is a status entry that could not be read.
    if (user < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The null signal alone does not settle ownership, because a privileged caller may signal
    // processes of other users. With 1000 here and 1001 there, the call is denied.
    if (static_cast<uid_t>(user) != ::getuid()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Marked as Opened, so the watcher does not try to reap it and TerminateProcess refuses it.
    auto object = std::make_shared<platform::ProcessObject>(std::move(descriptor), id, platform::ProcessObject::Origin::Opened);
    HANDLE handle = platform::InsertHandle(object);
    platform::ProcessWatcher::OfThisProcess().Watch(std::move(object));
    return handle;
}

BOOL TerminateProcess(HANDLE process, UINT /*exitCode*/)
{
    const auto object = platform::LookUpHandleAs<platform::ProcessObject>(process);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Through the descriptor, so that a reused id is never hit; and only our own children.
    if (object->From() != platform::ProcessObject::Origin::StartedHere
        || platform::SignalThroughDescriptor(object->Descriptor(), SIGKILL) != 0) {
        // A child that has already been reaped ends here too, since the signal then fails with
        // ESRCH.
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The signal has been sent, but the process may still be ending. Its handle becomes signalled
    // once the watcher has seen the end.
    return TRUE;
}
