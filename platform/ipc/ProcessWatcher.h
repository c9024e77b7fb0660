#pragma once
// The processes this layer started or opened, and the one thread that sees them end.
#include "platform/ipc/UniqueFd.h"
#include "platform/threads/KernelObject.h"

#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace platform {

// A process seen through its process descriptor, signalled once it has ended.
class ProcessObject final : public KernelObject {
public:
    enum class Origin {
        StartedHere,   // our child: reaped by the watcher, and ours to terminate
        Opened,        // opened by id: only watched
    };
    ProcessObject(UniqueFd descriptor, pid_t id, Origin origin)
        : m_descriptor(std::move(descriptor)), m_id(id), m_origin(origin) {}
    bool IsSignalled(DWORD) const override { return m_ended; }

    int Descriptor() const { return m_descriptor.Get(); }
    pid_t Id() const { return m_id; }
    Origin From() const { return m_origin; }
    // Under ObjectLock().
    void MarkEnded()
    {
        m_ended = true;
        NotifyWaiters();
    }

private:
    UniqueFd m_descriptor;
    pid_t m_id;
    Origin m_origin;
    bool m_ended = false;   // Guarded by ObjectLock().
};

// One thread for the whole process, started with the first process to watch and never ended
// (like the handle table). It polls the descriptors of the watched processes; when one ends it
// reaps it if it is a child this layer started (that child only: children of other code stay
// theirs, and the SIGCHLD action is never touched), then signals its object.
class ProcessWatcher {
public:
    static ProcessWatcher& OfThisProcess();

    // The watcher keeps the object until the process has ended.
    void Watch(std::shared_ptr<ProcessObject> process);

private:
    ProcessWatcher();
    void Run();

    UniqueFd m_wake;   // An eventfd that makes the thread look at the list again.
    std::mutex m_lock;   // Guards m_watched.
    std::vector<std::shared_ptr<ProcessObject>> m_watched;
    std::thread m_thread;   // Never joined: the watcher is never destroyed.
};

}
