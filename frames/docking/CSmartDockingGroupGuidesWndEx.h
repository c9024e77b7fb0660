#pragma once
// The layered window of the program's central group: the diamond base and the visible guides on
// the colour key, drawn whole and double-buffered whenever a guide changes.
#include "platform/mfc/docking/CSmartDockingGroupGuidesWnd.h"

class CSmartDockingGroupGuidesWndEx : public CSmartDockingGroupGuidesWnd {
public:
    CSmartDockingGroupGuidesWndEx() = default;
    ~CSmartDockingGroupGuidesWndEx() override;

    // A pop-up above everything at `rect` (screen), of a class that saves the bits beneath and
    // keeps its own context, owned by `owner`; layered with the smart-docking colour key.
    BOOL Create(const RECT& rect, CWnd* owner, CSmartDockingGroupGuidesManager* manager) override;

    // The frame of the diamond while the pointer rests on the middle guide.
    static constexpr COLORREF kMiddleHighlightBorder = RGB(65, 113, 202);

protected:
    void OnDraw(CDC& dc) override;
};
