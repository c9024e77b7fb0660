// Turning a view into a fusion section view of the registration pair the manual registration
// edits, and back.
#include "workspace/embedded/CManualRegistrationWorkingArea.h"

void ConvertViewForManualRegistration(ISegmentView*, const CRegistrationParams*) {}
