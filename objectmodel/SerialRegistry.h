#pragma once
// The process-wide table of living objects of one kind (images, series) by serial number,
// through which objects find each other again without holding a reference: two objects holding
// each other would never be released.
#include "core/events/intrusive_ptr.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace odm {

// The entries are plain pointers: a lookup hands out a reference only while the object still
// has an owner, so an object whose last reference is gone is absent even before its destructor
// has taken it out. T is a counted object (try_add_ref, release) with its kNoSerial.
template <class T>
class SerialRegistry {
public:
    SerialRegistry(const SerialRegistry&) = delete;
    SerialRegistry& operator=(const SerialRegistry&) = delete;

    // The one table of the kind. Never destroyed: objects released by static objects at exit
    // may still reach it.
    static SerialRegistry& Instance()
    {
        static SerialRegistry* const registry = new SerialRegistry;
        return *registry;
    }

    // A new serial number of the kind, without entering anything: an object under construction
    // numbers itself first and becomes findable once it is ready.
    std::int32_t NextSerial() { return m_counter.fetch_add(1) + 1; }

    // Makes `object` findable under `serial`.
    void Enter(std::int32_t serial, T* object)
    {
        std::lock_guard guard(m_lock);
        m_objects[serial] = object;
    }

    // A new serial number, entered at once for `object`.
    std::int32_t Register(T* object)
    {
        const std::int32_t serial = NextSerial();
        Enter(serial, object);
        return serial;
    }

    // Takes the entry out when it still names `object`.
    void Unregister(std::int32_t serial, const T* object)
    {
        if (serial == T::kNoSerial)
            return;
        std::lock_guard guard(m_lock);
        const auto found = m_objects.find(serial);
        if (found != m_objects.end() && found->second == object)
            m_objects.erase(found);
    }

    // The living object with that serial number, or null (also while no owner has taken it yet
    // and once its last reference is gone).
    utility::intrusive_ptr<T> Find(std::int32_t serial)
    {
        if (serial == T::kNoSerial)
            return nullptr;
        std::lock_guard guard(m_lock);
        const auto found = m_objects.find(serial);
        if (found == m_objects.end() || !found->second->try_add_ref())
            return nullptr;
        // The pointer adds a second reference; drop the one taken above. The count stays above
        // zero.
        utility::intrusive_ptr<T> object(found->second);
        object->release();
        return object;
    }

private:
    SerialRegistry() = default;

    std::mutex m_lock; // Guards m_objects. Never held while another lock is taken.
    std::map<std::int32_t, T*> m_objects;
    std::atomic<std::int32_t> m_counter{-1}; // the first object of the kind takes 0
};

}
