/*
 * Keeps the process's drawing objects in one table, from handle value to shared object, behind a
 * single mutex. Lookups copy the shared reference while the lock is held, so callers work on the
 * object without the lock and a deletion meanwhile only drops the table's own reference. The calls
 * that work on any kind of object rely on what it reports of itself: type, description, and
 * whether it is stock or selected.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/HandleSlots.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

struct Table {
    std::mutex lock;   // Guards the members below.
    HandleSlots objects;
    std::uintptr_t next = 0x40000;   // fits 32 bits, as handles that are exchanged must
};

Table& TheTable()
{
    // Never destroyed, so handles can still be looked up and deleted by destructors that run at
    // process exit.
    static Table& table = *new Table;
    return table;
}

}

HGDIOBJ InsertGdiObject(std::unique_ptr<const GdiObject> object)
{
    return InsertSharedGdiObject(std::shared_ptr<const GdiObject>(std::move(object)));
}

HGDIOBJ InsertSharedGdiObject(std::shared_ptr<const GdiObject> object)
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    const std::uintptr_t value = table.next;
    // The first handles are 0x40000, 0x40004, 0x40008. The counter only moves forward, so a
    // removed handle's value is not given out again.
    table.next += 4;
    table.objects.Insert(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<const GdiObject> LookUpGdiObject(HGDIOBJ object)
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    const auto* found = table.objects.Find(reinterpret_cast<std::uintptr_t>(object));
    // `found` points into the table and is good only under the lock; the answer is a counted copy.
    return found == nullptr ? nullptr : *found;
}

bool RemoveGdiObject(HGDIOBJ object)
{
    // Declared before the guard, hence destroyed after it: an object whose destructor comes back
    // to this table would otherwise deadlock on the mutex.
    std::shared_ptr<const GdiObject> doomed;   // released outside the lock
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    doomed = table.objects.Remove(reinterpret_cast<std::uintptr_t>(object));
    return doomed != nullptr;
}

}

BOOL DeleteObject(HGDIOBJ object)
{
    std::shared_ptr<const platform::GdiObject> doomed;   // released outside the lock
    auto& table = platform::TheTable();
    std::lock_guard guard(table.lock);
    const auto key = reinterpret_cast<std::uintptr_t>(object);
    const auto* found = table.objects.Find(key);
    if (found == nullptr || !(*found)->IsDeletedByDeleteObject()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Tested before the selection, so a stock object answers TRUE even while selected.
    if ((*found)->IsStock())
        return TRUE;
    if ((*found)->IsSelected()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    doomed = table.objects.Remove(key);
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, void* buffer)
{
    const auto found = platform::LookUpGdiObject(object);
    if (!found || found->GetDescriptionSize() == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const int full = found->GetDescriptionSize();
    if (buffer == nullptr)
        return full;
    // For a 16-byte description, a size of 100 copies 16 bytes, 8 copies 8, and a negative size
    // copies none.
    const int count = std::clamp(size, 0, full);
    std::memcpy(buffer, found->GetDescription(), static_cast<std::size_t>(count));
    return count;
}

DWORD GetObjectType(HGDIOBJ object)
{
    const auto found = platform::LookUpGdiObject(object);
    if (!found || found->GetType() == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->GetType();
}

DWORD GetGuiResources(HANDLE, DWORD flags)
{
    if (flags != GR_GDIOBJECTS)
        return 0;
    platform::Table& table = platform::TheTable();
    std::lock_guard guard(table.lock);
    // Counts handles in the table; an object already removed but still referenced elsewhere is not
    // included.
    return static_cast<DWORD>(table.objects.Size());
}
