#pragma once
// One of the four dock sites along the main frame's edges that hold the main toolbar and
// nothing else.
#include "platform/mfc/docking/CDockSite.h"

class CMainToolbarDockSite : public CDockSite {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL CanAcceptPane(const CBasePane* pane) const override;
};
