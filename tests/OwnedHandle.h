#pragma once
// A handle of the platform layer that a test owns, closed when the test leaves its scope.
#include "platform/threads/Synchronization.h"

namespace qvtest {

struct OwnedHandle {
    HANDLE value;
    explicit OwnedHandle(HANDLE h) : value(h) {}
    ~OwnedHandle()
    {
        if (value != nullptr)
            CloseHandle(value);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    operator HANDLE() const { return value; }
};

}
