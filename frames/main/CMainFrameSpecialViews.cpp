/*
 * Answers the special-view requests without changing anything: the view passed in comes back as it
 * is, no extra working area is made, and closing an analysis area does nothing.
 */
#include "frames/main/CMainFrame.h"

CBaseView* CMainFrame::ShowIn3DView(CBaseView* view, const std::shared_ptr<CImageSelection>&,
                                    const ImageData::ViewSettings*, int)
{
    return view;
}

CBaseView* CMainFrame::ShowProjection(CBaseView* view, utility::intrusive_ptr<odm::SeriesBase_C>,
                                      const ImageData::ViewSettings*)
{
    return view;
}

CWorkingAreaWnd* CMainFrame::OpenExtraWorkingArea(bool)
{
    return nullptr;
}

void CMainFrame::CloseAnalysisWorkingArea(const std::string&) {}
