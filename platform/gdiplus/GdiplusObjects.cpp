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

Gdiplus::Status MarkObject(const void* handle, bool (*accepts)(ObjectKind), ObjectBase*& object)
{
    if (handle == nullptr)
        return Gdiplus::InvalidParameter;
    ObjectTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    const auto found = table.objects.find(handle);
    if (found == table.objects.end() || !accepts(found->second->Kind()))
        return Gdiplus::InvalidParameter;
    // Taken under the table's lock, so that a delete cannot free the object in between.
    if (!found->second->TryMark())
        return Gdiplus::ObjectBusy;
    object = found->second.get();
    return Gdiplus::Ok;
}

Gdiplus::Status FreeObject(const void* handle, bool (*accepts)(ObjectKind))
{
    if (handle == nullptr)
        return Gdiplus::InvalidParameter;
    std::unique_ptr<ObjectBase> freed;
    {
        ObjectTable& table = Table();
        const std::lock_guard<std::mutex> hold(table.lock);
        const auto found = table.objects.find(handle);
        if (found == table.objects.end() || !accepts(found->second->Kind()))
            return Gdiplus::InvalidParameter;
        if (!found->second->TryMark())
            return Gdiplus::ObjectBusy;
        freed = std::move(found->second);
        table.objects.erase(found);
    }
    return Gdiplus::Ok;
}

}
