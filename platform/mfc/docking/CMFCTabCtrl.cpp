#include "platform/mfc/docking/CMFCTabCtrl.h"

const CRuntimeClass CMFCTabCtrl::kRuntimeClass = CreatableRuntimeClassFor<CMFCTabCtrl, CMFCBaseTabCtrl>("CMFCTabCtrl");
// Stored layouts name it; loading makes it again by that name.
const bool g_tabCtrlListed = AfxClassInit(&CMFCTabCtrl::kRuntimeClass);
