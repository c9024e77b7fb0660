#include "platform/mfc/CTabbedPane.h"

#include "platform/mfc/CMFCTabCtrl.h"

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
    std::unique_ptr<CObject> made(tabClass->CreateObject());
    auto* control = dynamic_cast<CMFCBaseTabCtrl*>(made.get());
    if (control == nullptr)
        return nullptr;
    made.release();
    return control;
}
