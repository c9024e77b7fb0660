#include "measurements/manager/MeasurementWorkspaceServices.h"

#include "measurements/tools/CToolsHandler.h"

namespace measurements {

// Stub: the tools helper writes the body.
void MeasurementWorkspaceServices::SetViewForAllTools(ISegmentView*) {}

}
