#pragma once
// The objects a stand-in makes in place of a later subsystem's object that frames/ only passes
// along (a palette, a tools pane or panel): the frame holds an opaque handle of the later type,
// which is never dereferenced, and the stand-in finds its own object again by that handle. A
// handle the stand-in did not hand out, or whose object is gone, finds nothing: each object leaves
// the table as it is destroyed. The frames of several GUI threads share one stand-in, so the
// table takes a lock.
#include <algorithm>
#include <mutex>
#include <vector>

namespace frames {

template <class Handle, class Object>
class StandInHandles {
public:
    // The object's handle from now on: its address, carried as a value of the later type.
    Handle* Add(Object& object)
    {
        const std::lock_guard hold(m_lock);
        m_objects.push_back(&object);
        return HandleOf(object);
    }
    // The object behind the handle; null for a handle of no object of this table.
    Object* Find(const Handle* handle) const
    {
        const std::lock_guard hold(m_lock);
        const auto found = std::find_if(m_objects.begin(), m_objects.end(),
                                        [handle](Object* object) { return HandleOf(*object) == handle; });
        return found != m_objects.end() ? *found : nullptr;
    }
    // The object is found no longer: its destructor says so, whoever deletes it.
    void Forget(const Object& object)
    {
        const std::lock_guard hold(m_lock);
        std::erase(m_objects, &object);
    }
    // The handle the object has, or had, in any table of these types.
    static Handle* HandleOf(Object& object) { return static_cast<Handle*>(static_cast<void*>(&object)); }

private:
    mutable std::mutex m_lock;
    std::vector<Object*> m_objects;
};

}
