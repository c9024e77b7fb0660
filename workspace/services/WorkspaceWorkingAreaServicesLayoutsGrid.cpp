// The layout grid the pickers of the bars stack in their popups.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "workspace/pickers/CLayoutsGridWndPickerGrid.h"

std::unique_ptr<frames::LayoutsGrid> WorkspaceWorkingAreaServices::CreateLayoutsGrid()
{
    return std::make_unique<PickerLayoutsGrid>();
}
