#pragma once
// The root of the own-drawn bars made of buttons (toolbars, the menu bar, popup menu bars):
// a pane that docks in rows and floats in a mini-frame of its own.
#include "platform/mfc/docking/CPane.h"

class CMFCBaseToolBar : public CPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCBaseToolBar() = default;
    ~CMFCBaseToolBar() override = default;
};
