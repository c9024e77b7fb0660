// The background and splitter painting comes with its own issue; until then the working area
// paints nothing between its panes.
#include "platform/mfc/core/CDC.h"
#include "workspace/CWorkingAreaWnd.h"

void CWorkingAreaWnd::PaintBackground(CDC&) {}
