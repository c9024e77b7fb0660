// The bars services of the quick-access and external-tools toolbars: the main frame makes,
// fills and refreshes the program's own bars through them.
#include "frames/bars/CExternalToolBar.h"
#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessToolbar.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"

CQuickAccessToolbar* DockingBarsPaneServices::CreateQuickAccessToolbar(CGenericFrameWnd& frame)
{
    return CQuickAccessToolbar::CreateQuickAccessToolbar(frame);
}

// The toolbars are the ones these services made: the bars are registered before any frame makes
// one.
CBasePane* DockingBarsPaneServices::GetQuickAccessPane(CQuickAccessToolbar& toolbar)
{
    return &toolbar;
}

void DockingBarsPaneServices::DeleteQuickAccessToolbar(CQuickAccessToolbar* toolbar)
{
    delete toolbar;
}

void DockingBarsPaneServices::RefreshQuickAccessButtons(CQuickAccessToolbar& toolbar)
{
    toolbar.ReapplyQuickAccessButtons();
}

bool DockingBarsPaneServices::IsQuickAccessDockSite(CDockSite& site)
{
    return dynamic_cast<CQuickAccessDockSite*>(&site) != nullptr;
}

CExternalToolBar* DockingBarsPaneServices::NewExternalToolBar()
{
    return new CExternalToolBar;
}

CMFCToolBar* DockingBarsPaneServices::GetToolBarOf(CExternalToolBar& toolbar)
{
    return &toolbar;
}

void DockingBarsPaneServices::ClearExternalToolImages(CExternalToolBar& toolbar, SIZE imageSize)
{
    toolbar.ClearImages(imageSize);
}

bool DockingBarsPaneServices::AddExternalToolButton(CExternalToolBar& toolbar, UINT command, HBITMAP picture,
                                                    const std::wstring& text)
{
    const int image = toolbar.AddImage(picture);
    if (image < 0)
        return false;
    return toolbar.InsertButton(CMFCToolBarButton(command, image, text.c_str(), FALSE, TRUE)) >= 0;
}

void DockingBarsPaneServices::GreyExternalToolImages(CExternalToolBar& toolbar, int luminancePercent)
{
    toolbar.GreyDisabledImages(luminancePercent);
}

void DockingBarsPaneServices::DeleteExternalToolBar(CExternalToolBar* toolbar)
{
    delete toolbar;
}
