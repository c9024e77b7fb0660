// What the views ask of their frame for zoom.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/viewing/CZoomManager.h"

double CGenericFrameWnd::GetRightSizeZoom()
{
    CZoomManager* manager = GetZoomManager();
    return manager != nullptr ? manager->GetCommonFitScale() : 0;
}
