#pragma once
// The one lock of a study list, shared by counted reference with every study of the list. It is
// a critical section: the thread that holds it may enter it again.
#include "core/events/counted_base.h"

#include <mutex>

namespace DicomServices {

class StudiesListMutex : public counted_base<StudiesListMutex> {
public:
    StudiesListMutex() = default;
    ~StudiesListMutex() override = default;

    void lock() { m_section.lock(); }
    void unlock() { m_section.unlock(); }
    // Enters only when no other thread holds the lock.
    bool try_lock() { return m_section.try_lock(); }

private:
    std::recursive_mutex m_section;
};

}
