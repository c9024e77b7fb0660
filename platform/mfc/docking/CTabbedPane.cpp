#include "platform/mfc/docking/CTabbedPane.h"

#include "platform/mfc/docking/CMFCTabCtrl.h"

#include <memory>

const CRuntimeClass CTabbedPane::kRuntimeClass = CreatableRuntimeClassFor<CTabbedPane, CBaseTabbedPane>("CTabbedPane");
// Stored layouts name it; loading makes it again by that name.
const bool g_tabbedPaneListed = AfxClassInit(&CTabbedPane::kRuntimeClass);

const CRuntimeClass* CTabbedPane::m_pTabWndRTC = nullptr;

CMFCBaseTabCtrl* CTabbedPane::CreateTabControl()
{
    const CRuntimeClass* tabClass = m_pTabWndRTC;
    if (tabClass == nullptr || !tabClass->IsDerivedFrom(RuntimeClassOf<CMFCBaseTabCtrl>()))
        tabClass = RuntimeClassOf<CMFCTabCtrl>();
    return CreateObjectAs<CMFCBaseTabCtrl>(tabClass).release();
}
