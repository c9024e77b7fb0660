#pragma once
// A tip made by the tooltip manager, owned: it is deleted (window and object) through the manager
// when the owner lets it go, is reset or is made anew. Moving hands the tip on; it is never
// copied.
#include "platform/mfc/bars/CTooltipManager.h"

#include <utility>

class CToolTipCtrl;
class CWnd;

class ManagedToolTip {
public:
    ManagedToolTip() = default;
    ~ManagedToolTip() { Reset(); }
    ManagedToolTip(ManagedToolTip&& other) noexcept : m_toolTip(std::exchange(other.m_toolTip, nullptr)) {}
    ManagedToolTip& operator=(ManagedToolTip&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_toolTip = std::exchange(other.m_toolTip, nullptr);
        }
        return *this;
    }
    ManagedToolTip(const ManagedToolTip&) = delete;
    ManagedToolTip& operator=(const ManagedToolTip&) = delete;

    // A tip of the manager's `type` (one AFX_TOOLTIP_TYPE_ value) for `parent`, the one held
    // before deleted first; FALSE (and none held) when the manager makes none.
    BOOL Create(CWnd* parent, UINT type)
    {
        Reset();
        return CTooltipManager::CreateToolTip(m_toolTip, parent, type);
    }
    void Reset() { CTooltipManager::DeleteToolTip(m_toolTip); }

    CToolTipCtrl* Get() const { return m_toolTip; }
    CToolTipCtrl* operator->() const { return m_toolTip; }

private:
    CToolTipCtrl* m_toolTip = nullptr;
};
