#pragma once
// The root of the visual managers: what every look keeps per window, whatever it draws. A
// manager belongs to one interface thread (CMFCVisualManager::GetInstance), so nothing here is
// locked.
#include "platform/base/Types.h"
#include "platform/mfc/core/CObject.h"

#include <unordered_map>

class CMFCBaseVisualManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCBaseVisualManager() = default;
    ~CMFCBaseVisualManager() override = default;

    // Whether `window` was last recorded active (SetWindowActive, the non-client activation hook
    // of a look); true for a window never recorded.
    BOOL IsWindowActive(HWND window) const;
    void SetWindowActive(HWND window, BOOL active);
    // Drops what is kept for `window` (its activation and stay-active flag), e.g. when it goes.
    void ForgetWindow(HWND window);

    // A window that must look active whatever activation it is given (a frame while one of its
    // popup menus has the focus, say). Off for every window unless set.
    BOOL IsStayActive(HWND window) const;
    void SetStayActive(HWND window, BOOL stayActive);

private:
    struct WindowState {
        bool active = true;
        bool stayActive = false;
    };
    std::unordered_map<HWND, WindowState> m_windows;
};
