#pragma once
// The application state as a test found it. Asking for the monitor list or the layout store
// makes the state when there is none; a state left behind changes what later tests of the same
// process find (their own state members, the studies they import).
#include "app/state/Global_C.h"

namespace workspacetest {

// Destroys the application state at the end when there was none at the start.
class ApplicationStateScope {
public:
    ApplicationStateScope() = default;
    ~ApplicationStateScope() { Restore(); }
    ApplicationStateScope(const ApplicationStateScope&) = delete;
    ApplicationStateScope& operator=(const ApplicationStateScope&) = delete;

    // For a fixture whose other members must still be there when the state goes.
    void Restore()
    {
        if (!m_existed && Global_C::Existing() != nullptr)
            Global_C::Destroy();
        m_existed = Global_C::Existing() != nullptr;
    }

private:
    bool m_existed = Global_C::Existing() != nullptr;
};

}
