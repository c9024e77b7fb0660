#include "frames/generic/CGenericFrameWnd.h"

void CGenericFrameWnd::InstallThreadHooks() {}

void CGenericFrameWnd::RemoveThreadHooks() {}
