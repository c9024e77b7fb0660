#pragma once
// Names of the objects that processes of one user share, the files behind them and how long
// they live.
//
// Every process that holds an object keeps a shared flock on its file as long as it has a
// handle or a view of it. Under the folder's guard, "nobody holds it" is an exclusive flock that
// succeeds at once: such a file was left by processes that died, and is treated as absent. The
// last close in the last process removes the file, as the last handle frees an object.
#include "platform/base/Types.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/UniqueFd.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// The kinds never meet: each has its own letter in the file name.
enum class ObjectKind : char { Mapping = 'm', Event = 'e' };

// "Local\" and "Global\" both mean this user: no object is shared with another user. The rest
// must be non-empty, without a further backslash and at most 32,767 characters; it is compared
// exactly (case included). ERROR_INVALID_PARAMETER otherwise.
DWORD ParseObjectName(std::string_view name, std::string& rest);
// "<kind letter>-<SHA-256 of the rest in hex>": any character and length is safe in it.
std::string ObjectFileName(ObjectKind kind, std::string_view rest);
bool IsObjectFileName(std::string_view fileName);

class NamedObjects;

// One process's hold on one named object: its file, opened once and shared by every handle and
// view of the process.
class NamedFile {
public:
    NamedFile(NamedObjects& owner, std::string fileName, UniqueFd file);
    // The last close in this process; removes the file when no other process holds it.
    ~NamedFile();
    NamedFile(const NamedFile&) = delete;
    NamedFile& operator=(const NamedFile&) = delete;

    int Descriptor() const { return m_file.Get(); }
    const std::string& FileName() const { return m_fileName; }

private:
    NamedObjects& m_owner;   // Lives for the whole process.
    std::string m_fileName;
    UniqueFd m_file;
};

enum class Disposition { CreateOrOpen, OpenExisting };

// Called under the guard with the object's file: `isNew` when it was made now (or found stale
// and emptied), to size and fill it; otherwise to check what another process made. A result
// other than 0 fails the acquisition with that error (a new file is then removed).
using ObjectPreparation = std::function<DWORD(int fd, bool isNew)>;

class NamedObjects {
public:
    // The table of this process over its runtime folder; the first use sweeps the folder.
    static NamedObjects& OfThisProcess();

    explicit NamedObjects(RuntimeFolder& folder);

    // Makes or opens the object. `existed` tells that a live process (this one included) held it
    // already. Null with the error on failure: the folder's error, ERROR_INVALID_PARAMETER for a
    // bad name, ERROR_FILE_NOT_FOUND when opening what no live process holds, ERROR_ACCESS_DENIED
    // for a file that is not the user's private file, or what `prepare` reports.
    std::shared_ptr<NamedFile> Acquire(ObjectKind kind, std::string_view name, Disposition disposition,
                                       const ObjectPreparation& prepare, bool& existed, DWORD& error);

    // Removes every object file that no process holds.
    void Sweep();

private:
    friend class NamedFile;
    void Release(NamedFile& file);
    std::shared_ptr<NamedFile> AcquireUnderGuard(const std::string& fileName, Disposition disposition,
                                                 const ObjectPreparation& prepare, bool& existed, DWORD& error);

    RuntimeFolder& m_folder;   // Lives for the whole process.
    // Guards m_open. Taken before the folder's guard.
    std::mutex m_lock;
    std::map<std::string, std::weak_ptr<NamedFile>> m_open;
};

}
