// Placeholder painting of the tab strip: the background only, until the strip's drawing lands.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"

void CThumbnailsTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle()));
}

void CThumbnailsTabCtrl::DestroyIcons()
{
    for (HICON* icon : {&m_kosIcon, &m_signOkIcon, &m_signFailedIcon}) {
        if (*icon != nullptr)
            ::DestroyIcon(*icon);
        *icon = nullptr;
    }
}

void CThumbnailsTabCtrl::OnApplicationLookChanged(UINT_PTR, UINT_PTR)
{
    DestroyIcons();
    Invalidate(FALSE);
}
