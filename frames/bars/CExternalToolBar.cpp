/*
 * Limits where the external-tools bar docks and fills its two image lists. The caller empties them
 * with ClearImages, adds pictures one by one, then greys the disabled list, which must come last
 * to cover them all.
 */
#include "frames/bars/CExternalToolBar.h"

#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"

const CRuntimeClass CExternalToolBar::kRuntimeClass =
    RuntimeClassFor<CExternalToolBar, CQuickToolBar>("CExternalToolBar");

BOOL CExternalToolBar::CanBeDocked(CBasePane* dockBar) const
{
    if (dockBar == nullptr)
        return FALSE;
    if (dynamic_cast<CQuickAccessMainDockSite*>(dockBar) != nullptr)
        return TRUE;
    return dynamic_cast<CAutoHidePaneFrameWnd*>(dockBar->GetParent()) != nullptr ? TRUE : FALSE;
}

void CExternalToolBar::ClearImages(SIZE size)
{
    const CSize image(size.cx, size.cy);
    m_ImagesLocked.Clear();
    m_DisabledImagesLocked.Clear();
    m_DisabledImagesLocked.SetImageSize(image);
    // The button is 6 larger than its image each way: 16 by 16 gives 22 by 22.
    SetLockedSizes(CSize(image.cx + 6, image.cy + 6), image);
}

int CExternalToolBar::AddImage(HBITMAP picture)
{
    const int index = m_ImagesLocked.GetCount();
    // Exactly one image must be added, or the returned index would not stand for the whole
    // picture.
    if (m_ImagesLocked.AddBitmap(picture, TRUE) == FALSE || m_ImagesLocked.GetCount() != index + 1)
        return -1;
    m_DisabledImagesLocked.AddBitmap(picture, TRUE);
    return index;
}

void CExternalToolBar::GreyDisabledImages(int luminancePercent)
{
    m_ImagesLocked.CopyTo(m_DisabledImagesLocked);
    m_DisabledImagesLocked.GrayImages(luminancePercent);
}
