/*
 * Answers the layout and screen-area requests with a fixed result: no action, false or null.
 * Rectangles passed by reference keep the values the caller gave them.
 */
#include "workspace/WorkspaceWorkingAreaServices.h"

void WorkspaceWorkingAreaServices::ApplyLayoutToScreens(const Layouts::LAYOUTINFO&, bool,
                                                        const std::shared_ptr<CImageSelection>&)
{
}

void WorkspaceWorkingAreaServices::RefreshScreenAreas() {}

bool WorkspaceWorkingAreaServices::GetScreenAreaOfRect(const RECT&, RECT&)
{
    return false;
}

bool WorkspaceWorkingAreaServices::ChooseFreeScreenArea(RECT&)
{
    return false;
}

std::shared_ptr<CImageSelection> WorkspaceWorkingAreaServices::BuildLayoutSelection(CBaseView&, int)
{
    return nullptr;
}
