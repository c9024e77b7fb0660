#pragma once
// The pane divider of every docked pane of the program's frames. A divider that borders a
// fixed-width pane cannot be dragged: it swallows the press and shows the default cursor, so
// that the fixed pane keeps its width.
#include "platform/mfc/docking/CPaneDivider.h"

class CPaneDividerEx : public CPaneDivider {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CPaneDividerEx() = default;
    ~CPaneDividerEx() override;

    // False for a vertical divider whose container (the container manager's root for a default
    // divider, else the container holding it) has a fixed-width pane on either side; true
    // otherwise, also without a container manager or container.
    virtual BOOL IsMovable() const;

protected:
    void OnLButtonDownEx(UINT flags, CPoint point);
    BOOL OnSetCursorEx(CWnd* window, UINT hitTest, UINT message);
};
