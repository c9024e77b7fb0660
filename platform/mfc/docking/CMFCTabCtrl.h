#pragma once
// The tab control tabbed panes hold by default: flat tabs in the bar's colours, the active one
// raised, labels in the visual manager's tab text colour.
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"

class CMFCTabCtrl : public CMFCBaseTabCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
