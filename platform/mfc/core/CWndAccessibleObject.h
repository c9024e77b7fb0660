#pragma once
// The accessible object of a window object with accessibility enabled: each operation calls the
// window object's member of the same name, until the window object lets go of it.
#include "platform/access/ForwardingAccessible.h"
#include "platform/mfc/core/CWnd.h"

namespace platform {

class CWndAccessibleObject final : public ForwardingAccessible<CWnd> {
public:
    CWndAccessibleObject(CWnd& owner, HWND window) : ForwardingAccessible(window, OBJID_CLIENT), m_owner(&owner) {}

    // The window object is going: every later call fails.
    void Disconnect() { m_owner = nullptr; }

private:
    CWnd* ForwardTarget() const override { return m_owner; }

    CWnd* m_owner;   // null once the window object let go
};

}
