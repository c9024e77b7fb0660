#include "platform/mfc/CAutoHideDockSite.h"

const CRuntimeClass CAutoHideDockSite::kRuntimeClass =
    CreatableRuntimeClassFor<CAutoHideDockSite, CDockSite>("CAutoHideDockSite");
