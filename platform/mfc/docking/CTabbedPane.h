#pragma once
// The tabbed pane the class library makes by default: its tab control comes from the
// process-wide tab-control class, which a program may swap around one creation.
#include "platform/mfc/docking/CBaseTabbedPane.h"

class CTabbedPane : public CBaseTabbedPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The class of the tab control each new tabbed pane makes (CMFCTabCtrl when null or not a
    // CMFCBaseTabCtrl class).
    static const CRuntimeClass* m_pTabWndRTC;

protected:
    CMFCBaseTabCtrl* CreateTabControl() override;
};
