/*
 * Keeps one process-wide map from handle address to the object it owns. The mutex covers the map
 * only; an object's contents are covered by its in-use mark, taken while the mutex is held and
 * kept after it is released. Since freeing needs that mark too, a pointer from MarkObject stays
 * valid until its holder unmarks it.
 */
#include "platform/gdiplus/GdiplusObjects.h"

#include <mutex>
#include <unordered_map>

namespace platform::gdiplus {
namespace {

struct ObjectTable {
    std::mutex lock;   // Guards objects.
    std::unordered_map<const void*, std::unique_ptr<ObjectBase>> objects;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

}

void RegisterObject(const void* handle, std::unique_ptr<ObjectBase> object)
{
    ObjectTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    table.objects[handle] = std::move(object);
}

namespace {

// Under the table's lock: the entry of an object of an accepted kind, its in-use mark taken, so
// that nothing frees it in between.
Gdiplus::Status MarkEntry(ObjectTable& table, const void* handle, bool (*accepts)(ObjectKind),
                          std::unordered_map<const void*, std::unique_ptr<ObjectBase>>::iterator& entry)
{
    if (handle == nullptr)
        return Gdiplus::InvalidParameter;
    entry = table.objects.find(handle);
    // The kind is checked before the mark is taken, so a refused handle leaves no mark behind.
    if (entry == table.objects.end() || !accepts(entry->second->Kind()))
        return Gdiplus::InvalidParameter;
    if (!entry->second->TryMark())
        return Gdiplus::ObjectBusy;
    return Gdiplus::Ok;
}

}

Gdiplus::Status MarkObject(const void* handle, bool (*accepts)(ObjectKind), ObjectBase*& object)
{
    ObjectTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    auto entry = table.objects.end();
    const Gdiplus::Status status = MarkEntry(table, handle, accepts, entry);
    if (status == Gdiplus::Ok)
        object = entry->second.get();
    return status;
}

Gdiplus::Status FreeObject(const void* handle, bool (*accepts)(ObjectKind))
{
    // Locals are destroyed in reverse order: being declared before `hold`, this outlives the lock.
    std::unique_ptr<ObjectBase> freed;   // freed outside the lock
    ObjectTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    auto entry = table.objects.end();
    const Gdiplus::Status status = MarkEntry(table, handle, accepts, entry);
    if (status == Gdiplus::Ok) {
        // The mark is not released, as the object is about to go.
        freed = std::move(entry->second);
        table.objects.erase(entry);
    }
    return status;
}

}
