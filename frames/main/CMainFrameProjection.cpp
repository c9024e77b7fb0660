#include "frames/main/CMainFrame.h"

bool CMainFrame::UpdateMIPCreateInfo(CMIPCreateInfo&, CBaseView*, utility::intrusive_ptr<odm::SeriesBase_C>)
{
    return false;
}
