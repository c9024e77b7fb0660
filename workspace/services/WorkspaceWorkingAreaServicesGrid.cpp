// The frames' grid picker and the group headers of their layouts drop-down, made here.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "workspace/pickers/CGridExpandButton.h"
#include "workspace/pickers/CGridSelectorPopupMenu.h"

std::unique_ptr<frames::GridExpandButton> WorkspaceWorkingAreaServices::CreateGridExpandButton(
    std::function<void()> onClick)
{
    return std::make_unique<CGridExpandButton>(std::move(onClick));
}

CMFCPopupMenu* WorkspaceWorkingAreaServices::CreateGridSelectorPopupMenu()
{
    // The popup deletes itself when its window goes.
    return new CGridSelectorPopupMenu;
}
