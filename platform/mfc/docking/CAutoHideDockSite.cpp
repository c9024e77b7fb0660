/*
 * Defines the auto-hide strip's runtime class record, based on CDockSite.
 */
#include "platform/mfc/docking/CAutoHideDockSite.h"

const CRuntimeClass CAutoHideDockSite::kRuntimeClass =
    CreatableRuntimeClassFor<CAutoHideDockSite, CDockSite>("CAutoHideDockSite");
