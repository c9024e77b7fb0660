#include "platform/ipc/NamedEvent.h"

#include "platform/base/LastError.h"
#include "platform/ipc/NamedObjects.h"
#include "platform/threads/KernelObject.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <linux/futex.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// Not private: the word lives in pages shared with other processes, which wait and wake on it.
long SharedFutex(std::uint32_t* word, int op, std::uint32_t value)
{
    return ::syscall(SYS_futex, word, op, value, nullptr, nullptr, 0);
}

DWORD PrepareRecord(int fd, bool isNew, bool initialState)
{
    if (isNew) {
        const NamedEventRecord record{kNamedEventMagic, kNamedEventVersion, initialState ? 1u : 0u, 0u};
        if (::pwrite(fd, &record, sizeof record, 0) != static_cast<ssize_t>(sizeof record))
            return ERROR_NOT_ENOUGH_MEMORY;
        return ERROR_SUCCESS;
    }
    struct stat status {};
    NamedEventRecord record{};
    if (::fstat(fd, &status) != 0 || status.st_size != static_cast<off_t>(sizeof record)
        || ::pread(fd, &record, sizeof record, 0) != static_cast<ssize_t>(sizeof record)
        || record.magic != kNamedEventMagic || record.version != kNamedEventVersion)
        return ERROR_INVALID_DATA;
    return ERROR_SUCCESS;
}

// This process's view of one named event. Every handle of the process shares it, so one
// watcher thread wakes all of the process's waiters.
class NamedEventObject final : public EventBase {
public:
    NamedEventObject(std::shared_ptr<NamedFile> file, NamedEventRecord* record)
        : m_file(std::move(file)), m_record(record)
    {
        m_watcher = std::thread([this] { Watch(); });
    }

    ~NamedEventObject() override
    {
        m_stopping.store(true);
        // The bump makes the watcher's sleep on the old value end at once; watchers of other
        // processes see a change with nothing set and sleep again.
        Sequence().fetch_add(1);
        SharedFutex(&m_record->sequence, FUTEX_WAKE, INT_MAX);
        m_watcher.join();
        ::munmap(m_record, sizeof *m_record);
    }

    NamedEventObject(const NamedEventObject&) = delete;
    NamedEventObject& operator=(const NamedEventObject&) = delete;

    bool IsSignalled(DWORD) const override { return Signalled().load() != 0; }
    bool TryAcquire(DWORD) override
    {
        std::uint32_t expected = 1;
        return Signalled().compare_exchange_strong(expected, 0);
    }
    void Acquire(DWORD thread) override { TryAcquire(thread); }
    bool IsSharedWithOtherProcesses() const override { return true; }

    void Set(bool signalled) override
    {
        Signalled().store(signalled ? 1 : 0);
        if (!signalled)
            return;
        Sequence().fetch_add(1);
        SharedFutex(&m_record->sequence, FUTEX_WAKE, INT_MAX);
    }

    const NamedFile* File() const { return m_file.get(); }

private:
    std::atomic_ref<std::uint32_t> Signalled() const { return std::atomic_ref<std::uint32_t>(m_record->signalled); }
    std::atomic_ref<std::uint32_t> Sequence() const { return std::atomic_ref<std::uint32_t>(m_record->sequence); }

    // Sleeps on the shared sequence and, at every change, wakes this process's waiters, which
    // then race for the event with the waiters of every other process.
    void Watch()
    {
        for (;;) {
            const std::uint32_t seen = Sequence().load();
            if (m_stopping.load())
                return;
            {
                std::lock_guard guard(ObjectLock());
                NotifyWaiters();
            }
            SharedFutex(&m_record->sequence, FUTEX_WAIT, seen);
        }
    }

    std::shared_ptr<NamedFile> m_file;
    NamedEventRecord* m_record;   // A shared view of the file's record, unmapped by the destructor.
    std::atomic<bool> m_stopping{false};
    std::thread m_watcher;        // Last, so that it starts once the members above are set.
};

struct EventTable {
    std::mutex lock;   // Guards events. Taken before the named-object table's lock.
    std::map<const NamedFile*, std::weak_ptr<NamedEventObject>> events;
};

EventTable& Events()
{
    static EventTable& table = *new EventTable;
    return table;
}

HANDLE MakeNamedEvent(bool manualReset, bool initialState, std::string_view name)
{
    return CreateNamedEvent(manualReset, initialState, name);
}

}

HANDLE CreateNamedEvent(bool manualReset, bool initialState, std::string_view name)
{
    if (manualReset) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    EventTable& table = Events();
    std::lock_guard guard(table.lock);
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
    auto file = NamedObjects::OfThisProcess().Acquire(
        ObjectKind::Event, name, Disposition::CreateOrOpen,
        [initialState](int fd, bool isNew) { return PrepareRecord(fd, isNew, initialState); }, existed, error);
    if (!file) {
        SetLastError(error);
        return nullptr;
    }
    std::erase_if(table.events, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<NamedEventObject> event;
    if (const auto found = table.events.find(file.get()); found != table.events.end())
        event = found->second.lock();
    if (!event) {
        void* view = ::mmap(nullptr, sizeof(NamedEventRecord), PROT_READ | PROT_WRITE, MAP_SHARED, file->Descriptor(), 0);
        if (view == MAP_FAILED) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        event = std::make_shared<NamedEventObject>(file, static_cast<NamedEventRecord*>(view));
        table.events[file.get()] = event;
    }
    HANDLE handle = InsertHandle(std::move(event));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

void InstallNamedEvents()
{
    InstallNamedEventFactory(&MakeNamedEvent);
}

}
