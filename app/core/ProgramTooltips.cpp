/*
 * Builds one tooltip look and hands it, with the registered control class, to the calling thread's
 * tooltip manager. The class is read at that moment, so a thread served before the registration
 * passes null until the tooltips are applied again.
 */
#include "app/core/ProgramTooltips.h"

#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinThread.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<const CRuntimeClass*> g_tooltipClass{nullptr};

}

CMFCToolTipInfo ProgramTooltipInfo()
{
    CMFCToolTipInfo info;
    info.m_bBoldLabel = FALSE;
    info.m_bDrawDescription = TRUE;
    info.m_bDrawIcon = TRUE;
    info.m_bRoundedCorners = FALSE;
    info.m_bDrawSeparator = TRUE;
    info.m_bBalloonTooltip = TRUE;
    info.m_bVislManagerTheme = TRUE;
    // Rounded to the nearest pixel: a scale of 1.25 gives 250, and 1.128 gives 226 from 225.6.
    info.m_nMaxDescrWidth = static_cast<int>(std::lround(200.0 * GetGlobalData().GetImageScale()));
    return info;
}

void RegisterProgramTooltipClass(const CRuntimeClass* toolTipClass)
{
    g_tooltipClass.store(toolTipClass);
}

void ApplyProgramTooltips()
{
    CTooltipManager* manager = AfxGetTooltipManager();
    if (manager == nullptr)
        return;
    const CMFCToolTipInfo info = ProgramTooltipInfo();
    manager->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, g_tooltipClass.load(), &info);
}
