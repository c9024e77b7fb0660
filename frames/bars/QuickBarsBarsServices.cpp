// The bars services of the quick-access and external-tools toolbars: the main frame makes,
// fills and refreshes the program's own bars through them.
#include "frames/bars/CExternalToolBar.h"
#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessToolbar.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"

namespace {

// The bars made before these services were registered are the stand-in's toolbars, which stand
// behind the same pointer types; both are class-library toolbars at the object's start, so the
// toolbar's own type tells which it is: the bar when it is one of ours, else null.
template <class Bar>
Bar* OwnBar(Bar& toolbar)
{
    return dynamic_cast<Bar*>(reinterpret_cast<CMFCToolBar*>(&toolbar));
}

}

CQuickAccessToolbar* DockingBarsPaneServices::CreateQuickAccessToolbar(CGenericFrameWnd& frame)
{
    return CQuickAccessToolbar::CreateQuickAccessToolbar(frame);
}

CBasePane* DockingBarsPaneServices::GetQuickAccessPane(CQuickAccessToolbar& toolbar)
{
    if (CQuickAccessToolbar* own = OwnBar(toolbar))
        return own;
    return BarsPaneStandIn::GetQuickAccessPane(toolbar);
}

void DockingBarsPaneServices::DeleteQuickAccessToolbar(CQuickAccessToolbar* toolbar)
{
    if (toolbar == nullptr)
        return;
    if (CQuickAccessToolbar* own = OwnBar(*toolbar))
        delete own;
    else
        BarsPaneStandIn::DeleteQuickAccessToolbar(toolbar);
}

void DockingBarsPaneServices::RefreshQuickAccessButtons(CQuickAccessToolbar& toolbar)
{
    if (CQuickAccessToolbar* own = OwnBar(toolbar))
        own->ReapplyQuickAccessButtons();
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
    if (CExternalToolBar* own = OwnBar(toolbar))
        return own;
    return BarsPaneStandIn::GetToolBarOf(toolbar);
}

void DockingBarsPaneServices::ClearExternalToolImages(CExternalToolBar& toolbar, SIZE imageSize)
{
    if (CExternalToolBar* own = OwnBar(toolbar))
        own->ClearImages(imageSize);
    else
        BarsPaneStandIn::ClearExternalToolImages(toolbar, imageSize);
}

bool DockingBarsPaneServices::AddExternalToolButton(CExternalToolBar& toolbar, UINT command, HBITMAP picture,
                                                    const std::wstring& text)
{
    CExternalToolBar* own = OwnBar(toolbar);
    if (own == nullptr)
        return BarsPaneStandIn::AddExternalToolButton(toolbar, command, picture, text);
    const int image = own->AddImage(picture);
    if (image < 0)
        return false;
    return own->InsertButton(CMFCToolBarButton(command, image, text.c_str(), FALSE, TRUE)) >= 0;
}

void DockingBarsPaneServices::GreyExternalToolImages(CExternalToolBar& toolbar, int luminancePercent)
{
    if (CExternalToolBar* own = OwnBar(toolbar))
        own->GreyDisabledImages(luminancePercent);
    else
        BarsPaneStandIn::GreyExternalToolImages(toolbar, luminancePercent);
}

void DockingBarsPaneServices::DeleteExternalToolBar(CExternalToolBar* toolbar)
{
    if (toolbar == nullptr)
        return;
    if (CExternalToolBar* own = OwnBar(*toolbar))
        delete own;
    else
        BarsPaneStandIn::DeleteExternalToolBar(toolbar);
}
