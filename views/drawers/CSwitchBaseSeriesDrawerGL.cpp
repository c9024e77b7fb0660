// The base-series button drawn into a 3D view's OpenGL context.
#include "views/drawers/CSwitchBaseSeriesDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/gdi/GdiHandle.h"
#include "views/base/CBaseView.h"
#include "views/drawers/PixelsBlitGL.h"

#include <cstdint>

namespace views {

void CSwitchBaseSeriesDrawer::DrawAtGL(CDC* dc, const RECT& rect)
{
    if (m_view == nullptr || !frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::ThreeD))
        return;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    std::uint32_t* pixels = nullptr;
    const platform::GdiHandle<HBITMAP> bitmap(RenderToBitmap(dc, rect, &pixels));
    if (!bitmap || pixels == nullptr)
        return;
    // The button is opaque: its pixels replace the scene's.
    DrawPixelsAtGL(rect, rect.right - rect.left, rect.bottom - rect.top, pixels, PixelsOverScene::Replacing);
}

}
