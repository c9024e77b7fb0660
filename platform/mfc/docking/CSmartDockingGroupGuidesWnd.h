#pragma once
// The window of smart docking's central group: a layered pop-up above everything whose colour-key
// pixels (outside the diamond base and the tiles) show what lies beneath.
#include "platform/mfc/core/CWnd.h"

class CDC;
class CSmartDockingGroupGuidesManager;

class CSmartDockingGroupGuidesWnd : public CWnd {
public:
    CSmartDockingGroupGuidesWnd() = default;
    ~CSmartDockingGroupGuidesWnd() override;

    // Makes the hidden window at `rect` (screen), owned by `owner`, for `manager`.
    virtual BOOL Create(const RECT& rect, CWnd* owner, CSmartDockingGroupGuidesManager* manager);

    // The fill of the diamond base and its frame.
    static constexpr COLORREF kBackground = RGB(220, 224, 232);
    static constexpr COLORREF kBorder = RGB(140, 146, 160);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnDraw(CDC& dc);

    CSmartDockingGroupGuidesManager* m_pOwner = nullptr;
};
