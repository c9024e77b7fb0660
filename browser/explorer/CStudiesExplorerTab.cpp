#include "browser/explorer/CStudiesExplorerTab.h"

// Every page reports the page interface as its class, so that the explorer and automation
// clients know one by it whatever page it is.
const CRuntimeClass CStudiesExplorerTab::kRuntimeClass =
    RuntimeClassFor<CStudiesExplorerTab, CFlatDialog>("CStudiesExplorerTab");
