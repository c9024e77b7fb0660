#pragma once
// What the palette's owner-drawn strips (the tab strip, the grid labels) take from the bars'
// look: the toolbar colours of an Office 2003-style look, the frame colour of the selected
// window, and the bars' shared command images as icons.
#include "platform/base/Types.h"

class CMFCVisualManagerOffice2003;

namespace thumbnails {

// The thread's look when it has toolbar colours (Office 2003 style or derived); null otherwise.
const CMFCVisualManagerOffice2003* ToolbarLook();
// The setting "SelectedWindowFrameColor".
COLORREF SelectedWindowFrameColour();
// An icon of the command's image in the bars' shared images, the caller destroys it; null when
// the command has none.
HICON CommandIcon(UINT command);

}
