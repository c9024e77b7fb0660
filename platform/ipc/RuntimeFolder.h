#pragma once
// The one folder of the user where every named object of this layer lives. Only its owner may
// enter it, and every object is reached through its descriptor, never through a path, so that
// nothing another user makes or renames can redirect our files.
#include "platform/base/Types.h"
#include "platform/ipc/UniqueFd.h"

#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Where the folder goes: the parent folder (opened by path, once) and the folder's own name.
struct RuntimeLocation {
    std::string parent;
    std::string name;
};

// The user's runtime folder ($XDG_RUNTIME_DIR) when it names a folder owned by `user` that
// no one else may enter, else a folder of the user's in the file system of POSIX shared memory
// (ChooseSharedRuntimeLocation, published in the user's cache folder). Both are memory file
// systems.
RuntimeLocation ChooseRuntimeLocation(const char* xdgRuntimeDir, uid_t user);

// A shared folder that every user may write to is never trusted by name: another user could
// have made the name first. The folder is made fresh by mkdtemp in `sharedFolder` (a sticky
// folder, so nobody else can rename or remove it), and its name is written to a file in
// `publishFolder`, a folder that only the user can write to, where the user's other processes
// read it and take the folder again when it is still a private folder of the user. With no
// usable publishing folder the process gets a fresh folder that only it knows. An empty name
// means that not even a fresh folder could be made.
RuntimeLocation ChooseSharedRuntimeLocation(uid_t user, const std::string& publishFolder,
                                            const std::string& sharedFolder);

// Where the shared folder's name is published: "quenryvada" in $XDG_CACHE_HOME, else in
// $HOME/.cache; empty when neither names an absolute folder.
std::string RuntimePublishFolder();

// The checks of what is found in place of the folder and of an object file: a real folder
// (file) owned by `user` with no permission for group or others.
bool IsPrivateFolder(const struct stat& status, uid_t user);
bool IsPrivateFile(const struct stat& status, uid_t user);

class RuntimeFolder {
public:
    // The folder of this process, opened on first use and never closed (objects may be made
    // from static initialisers and used until the process ends).
    static RuntimeFolder& OfThisProcess();

    // Opens (making it 0700 when missing) the folder at `location`; a folder that fails the
    // checks, or anything else in its place, leaves the object unusable (Error()).
    RuntimeFolder(const RuntimeLocation& location, uid_t user);

    // 0 when usable, else the error every named operation reports (ERROR_ACCESS_DENIED).
    DWORD Error() const { return m_error; }
    // The folder's descriptor; valid when Error() is 0.
    int Descriptor() const { return m_folder.Get(); }
    uid_t User() const { return m_user; }
    // The folder's path, for what can only be reached by path (a socket's address). Opened
    // objects go through Descriptor().
    const std::string& Path() const { return m_path; }

    // Makes and opens one of the folder's files (never following a link), checks that it is a
    // private file of the user and sets its mode to 0600 whatever the umask. `created` tells
    // whether the file was made now. -1 with the error in `error` on failure
    // (ERROR_FILE_NOT_FOUND when it is missing and `create` is false).
    UniqueFd OpenFile(const std::string& name, bool create, bool& created, DWORD& error) const;

    // Runs `action` while this process and every other process of the user keep out of the
    // folder's bookkeeping (a process lock and an exclusive lock on the folder's guard file).
    // Creation, opening and the last close of objects run under it, for a few system calls.
    template <typename Action>
    auto WithGuard(Action&& action)
    {
        std::lock_guard inProcess(m_guardLock);
        GuardFileLock betweenProcesses(m_guard.Get());
        return action();
    }

private:
    class GuardFileLock {
    public:
        explicit GuardFileLock(int fd);
        ~GuardFileLock();
        GuardFileLock(const GuardFileLock&) = delete;
        GuardFileLock& operator=(const GuardFileLock&) = delete;

    private:
        int m_fd;
    };

    uid_t m_user;
    std::string m_path;
    UniqueFd m_folder;
    UniqueFd m_guard;
    DWORD m_error = 0;
    // Guards the guard file's lock: an flock belongs to the open file, which all threads share,
    // so it alone would not keep two threads of this process apart.
    std::mutex m_guardLock;
};

}
