#pragma once
// Support of the interprocess tests: the test program runs again as a peer process in a role,
// and every process of one test run shares a private runtime folder of its own.
#include "platform/base/Types.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ipctest {

constexpr DWORD kLongEnough = 10000;   // a cross-process wait that never runs out in a passing test
constexpr int kLongEnoughMs = 10000;

// Called by the static initialisers of the test program before anything names an object: gives
// the run its own runtime folder (under the shared-memory file system, removed at the end by the
// process that made it) and, in a process started in a role, runs the role and ends.
void PrepareTestProcess();

// The argument vector that runs this program in `role` with `arguments`.
std::vector<std::string> RoleCommand(const std::string& role, const std::vector<std::string>& arguments = {});

// The runtime folder the processes of this run share.
std::string TestRuntimeParent();

// A name no other test or run uses.
std::string UniqueName(const std::string& stem);

// A folder of the test, made from a mkdtemp pattern (so 0700) and removed with its owner.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* pattern = "/dev/shm/qv-ipc-scratch-XXXXXX");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string Child(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Lines of text one way and the other: the peer reads commands on its descriptor 3 and answers
// on its standard output.
class Peer {
public:
    // Starts this program in `role`; `environment` adds or replaces "NAME=value" entries.
    explicit Peer(const std::string& role, const std::vector<std::string>& arguments = {},
                  const std::vector<std::string>& environment = {});
    // Kills and reaps the peer if it still runs.
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    pid_t Id() const { return m_id; }
    int ReplyDescriptor() const { return m_replies; }
    void Send(const std::string& command);
    // The next line of output, or nothing when none came within `timeoutMs`.
    std::optional<std::string> Receive(int timeoutMs = kLongEnoughMs);
    // Send, then the answer; "<no answer>" when none came in time.
    std::string Ask(const std::string& command);
    void Kill();
    // The exit code, or -1 when it did not exit normally within the time-out (then it is killed).
    int WaitForExit();

private:
    pid_t m_id = -1;
    int m_commands = -1;
    int m_replies = -1;
    std::string m_pending;
};

// Whether a file for the object exists in the runtime folder of this process.
bool MappingFileExists(const std::string& name);
bool EventFileExists(const std::string& name);

}
