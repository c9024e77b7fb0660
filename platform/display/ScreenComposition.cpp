/*
 * Blends the views into the target in list order, so later ones cover earlier ones. A layered
 * window's own picture is preferred to the view's back buffer, and a view with neither is skipped.
 * The shapes stay with the views until DeleteViewShapes frees them and nulls the handles, so
 * calling that twice does no harm.
 */
#include "platform/display/ScreenComposition.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LayerBlend.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/window/LayeredWindows.h"

namespace platform {

void ComposeViews(HBITMAP target, POINT origin, const std::vector<TopLevelView>& views)
{
    for (const TopLevelView& view : views) {
        const LayeredWindowState layer = GetLayeredWindowState(view.window);
        const HBITMAP source = layer.picture != nullptr ? layer.picture : view.backBuffer;
        if (source == nullptr)
            continue;
        const POINT at{view.rect.left - origin.x, view.rect.top - origin.y};
        if (view.shape != nullptr)
            OffsetRgn(view.shape, at.x, at.y);
        LayerBlending blending;
        if (layer.layered)
            blending = layer.blending;
        // A window destroyed meanwhile takes its buffer along: the blend then fails and the
        // window is simply not shown.
        BlendLayer(target, source, at, view.shape, blending);
        // Moved back so that the view's shape is unchanged and the same views can be composed
        // again with another origin.
        if (view.shape != nullptr)
            OffsetRgn(view.shape, -at.x, -at.y);
    }
}

void DeleteViewShapes(std::vector<TopLevelView>& views)
{
    for (TopLevelView& view : views) {
        if (view.shape != nullptr)
            DeleteObject(view.shape);
        view.shape = nullptr;
    }
}

}
