#pragma once
// The dock site an auto-hide bar reports as its own: a strip of no thickness at the bar's outer
// edge. The bars themselves are placed by the docking manager's layout.
#include "platform/mfc/docking/CDockSite.h"

class CAutoHideDockSite : public CDockSite {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Never takes a pane by docking: bars arrive through the docking manager's auto-hiding.
    BOOL CanAcceptPane(const CBasePane*) const override { return FALSE; }
    // No thickness of its own.
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize{0, 0}; }
};
