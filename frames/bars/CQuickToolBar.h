#pragma once
// The base of the quick-access and the external-tools toolbars: small bars that dock only in
// sites made for them. A drag changes such a bar between docked and floating by its own rule:
// a program dock site under the cursor counts from twice as far as the bars' own frame sites.
#include "frames/bars/CQuenryToolBar.h"

class CQuickToolBar : public CQuenryToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL IsChangeState(int offset, CBasePane** targetSite) const override;
};
