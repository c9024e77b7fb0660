/*
 * Answers the layout's question for a size and records in the same step whether room was reserved,
 * so IsShown is only as fresh as the last GetSize call. The icon's bitmaps are held from
 * construction to destruction.
 */
#include "views/drawers/CIconDrawer.h"

#include "app/core/CViewContext.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "views/base/CBaseView.h"

namespace views {

CIconDrawer::CIconDrawer()
    : m_icon(static_cast<HICON>(
          LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)))
{
    // GetIconInfo creates bitmaps that the caller must delete, even for a shared icon. On failure
    // the zeroed structure gives the destructor nothing to delete.
    if (m_icon != nullptr && GetIconInfo(m_icon, &m_iconInfo) == FALSE)
        m_iconInfo = ICONINFO{};
}

CIconDrawer::~CIconDrawer()
{
    if (m_iconInfo.hbmMask != nullptr)
        DeleteObject(m_iconInfo.hbmMask);
    if (m_iconInfo.hbmColor != nullptr)
        DeleteObject(m_iconInfo.hbmColor);
}

void CIconDrawer::GetSize(RECT& size, CDC*)
{
    // Both results are cleared first, so each early return below means no room and not shown.
    size = RECT{0, 0, 0, 0};
    m_shown = false;
    if (m_view == nullptr || !IsVisible())
        return;
    const int mode = m_view->GetViewMode();
    if (mode != frames::VM_MOVE && mode != frames::VM_ACTIVE_MOVE)
        return;
    if (!frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::Image))
        return;
    auto* context = dynamic_cast<CViewContext*>(m_view);
    if (context == nullptr || context->GetCurrentImage() == nullptr)
        return;
    m_shown = true;
    size = RECT{0, 0, 32, 32};
}

}
