/*
 * Defines the run-time class record through which the tab control can be created.
 */
#include "platform/mfc/CMFCTabCtrl.h"

const CRuntimeClass CMFCTabCtrl::kRuntimeClass = CreatableRuntimeClassFor<CMFCTabCtrl, CMFCBaseTabCtrl>("CMFCTabCtrl");
