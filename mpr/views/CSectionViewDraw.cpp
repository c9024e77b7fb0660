// The section view's picture until its own painting comes: the graph's output frame where the
// view transformation puts the image, the background around it.
#include "mpr/views/CSectionView.h"

#include "imagedata/Graph.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

#include <cmath>

HRESULT CSectionView::DrawBitmap(CDC* dc)
{
    if (dc == nullptr)
        return E_POINTER;
    CRect target;
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&target);
    // A view that is not ready (its data still loading) shows no frame, but the background is
    // filled all the same: the back buffer keeps no picture of a former section under it.
    ImageData::Graph* graph = GetGraph(true);
    if (::IsWindow(m_hWnd) == FALSE) {
        if (graph == nullptr)
            return E_FAIL;
        target.SetRect(0, 0, static_cast<int>(graph->GetOutputWidth()), static_cast<int>(graph->GetOutputHeight()));
    }
    if (const PAINTSTRUCT* paint = GetCurrentPaint())
        target.IntersectRect(&target, &paint->rcPaint);

    CRect bitmap;
    if (graph != nullptr && GetDrawState() == views::kDrawStateReady) {
        const ImageData::FrameData frame = graph->GetOutputFrame();
        if (frame.IsValid() && graph->GetOutput() != nullptr) {
            // The offsets are those of the zoom's placement and may fall a rounding error short of
            // a whole pixel: rounded, the frame lies where the view transformation puts the image.
            const auto left = static_cast<LONG>(std::floor(graph->GetStageOffsetX(0) + 0.5));
            const auto top = static_cast<LONG>(std::floor(graph->GetStageOffsetY(0) + 0.5));
            const auto width = static_cast<int>(graph->GetOutputWidth());
            const auto height = static_cast<int>(graph->GetOutputHeight());
            bitmap.SetRect(left, top, left + width, top + height);
            bitmap.IntersectRect(&bitmap, &target);
            // The whole frame goes out: the renderer clips, a partial blit would cut its rows.
            if (!bitmap.IsRectEmpty() &&
                !BlitBitmap(dc, left, top, width, height,
                            reinterpret_cast<const BITMAPINFO*>(graph->GetDisplayBitmapInfo(true)), frame.pixels))
                bitmap.SetRectEmpty();
        }
    }
    FillBackground(dc, target, bitmap, GetBackgroundColor());
    return S_OK;
}
