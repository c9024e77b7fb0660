// A text drawer's shared bitmap drawn into a 3D view's OpenGL context.
#include "views/drawers/CTextDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/CBaseView.h"
#include "views/drawers/PixelsBlitGL.h"
#include "views/drawers/SharedTextState.h"

#include <cstdint>
#include <mutex>

namespace views {

void CTextDrawer::DrawAtGL(CDC* dc, const RECT& rect)
{
    if (m_view == nullptr || !frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::ThreeD))
        return;
    if (rect.right <= rect.left || rect.bottom <= rect.top || !IsVisible())
        return;
    GetTextBitmap(dc, rect);
    const SHAREDTEXT* entry = m_sharedText;
    if (entry == nullptr)
        return;
    const std::uint32_t* pixels = nullptr;
    {
        // Stored once under the lock, by whichever thread rendered the entry first.
        const std::lock_guard guard(TheSharedTextState().bitmapLock);
        pixels = entry->pixels;
    }
    if (pixels == nullptr)
        return;
    DrawPixelsAtGL(rect, entry->width, entry->height, pixels);
}

}
