#include "frames/generic/CGenericFrameWnd.h"

void CGenericFrameWnd::InvertActiveView() {}

void CGenericFrameWnd::GetWorkingAreas(std::vector<CWorkingAreaWnd*>& areas, bool)
{
    areas.clear();
    if (m_workingArea != nullptr)
        areas.push_back(m_workingArea);
}

int CGenericFrameWnd::GetWorkingAreaCount(bool)
{
    return m_workingArea != nullptr ? 1 : 0;
}

CBaseView* CGenericFrameWnd::GetActiveView()
{
    return nullptr;
}

CMultipleViewPane* CGenericFrameWnd::GetActivePane()
{
    return nullptr;
}

void CGenericFrameWnd::GetPanes(std::vector<CMultipleViewPane*>& panes)
{
    panes.clear();
}

CBaseView* CGenericFrameWnd::GetActiveSeriesView(bool)
{
    return nullptr;
}

CGenericFrameWnd::StudyPtr CGenericFrameWnd::GetCurrentStudy()
{
    return nullptr;
}

int CGenericFrameWnd::ValidateZoomMode(int mode)
{
    return mode;
}

void CGenericFrameWnd::OnViewActivated(CBaseView*) {}

void CGenericFrameWnd::OnViewImageChanged(CBaseView*) {}

void CGenericFrameWnd::SyncLinkedViewsDisplay(CImageView*) {}

BOOL CGenericFrameWnd::SetFrameViewMode(int mode)
{
    m_lastViewMode = m_viewMode;
    m_viewMode = mode;
    return FALSE;
}

bool CGenericFrameWnd::CanDisplaySeries(const SeriesPtr&, int)
{
    return true;
}

void CGenericFrameWnd::ShowSeriesInActiveView(SeriesPtr, UINT) {}

bool CGenericFrameWnd::ShowSeriesInView(CBaseView*, SeriesPtr, UINT, bool)
{
    return false;
}

void CGenericFrameWnd::ShowMeasurement(CMeasurement*) {}

void CGenericFrameWnd::ScrollImages(int, int, int) {}

bool CGenericFrameWnd::DisplayImage(CBaseView*, const utility::intrusive_ptr<odm::Image>&, const SeriesPtr&, int)
{
    return false;
}
