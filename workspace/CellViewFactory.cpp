/*
 * The functions that create image and print views in a pane. Both the service members and the free
 * functions answer null, and the free ones do so without asking the services.
 */
#include "workspace/CellViewFactory.h"

#include "workspace/CStandInCellView.h"
#include "workspace/WorkspaceServices.h"

ISegmentView* WorkspaceServices::CreateImageViewInPane(ISegmentPane&, const ImageData::ViewSettings*)
{
    return nullptr;
}

ISegmentView* WorkspaceServices::CreatePrintViewInPane(ISegmentPane&)
{
    return nullptr;
}

// The view settings are not read, so passing null for them makes no difference.
ISegmentView* CreateImageViewInPane(ISegmentPane&, const ImageData::ViewSettings*)
{
    return nullptr;
}

ISegmentView* CreatePrintViewInPane(ISegmentPane&)
{
    return nullptr;
}
