/*
 * Shows an object in one of the pane's views, trying the segment manager first and falling back to
 * the view itself. When the view cannot take the object, a new image view replaces it in the same
 * cell, and a running cine is held while the object changes.
 */
#include "workspace/panes/CMultipleViewPane.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/segments/SegmentShowing.h"

namespace {

// Refresh mask of every part of an image view's state.
constexpr std::uint32_t kRefreshEverything = 0xFFFF;

}

bool CMultipleViewPane::ShowObjectInView(ISegmentView* view, const utility::intrusive_ptr<odm::Image>& object,
                                         std::uint32_t frame, bool keepViewSettings, bool passThrough)
{
    const std::int32_t cell = view != nullptr ? FindView(view) : -1;
    if (cell < 0 || !object)
        return false;

    if (CSegmentManager* manager = GetSegmentManager()) {
        if (manager->ShowObjectInView(view, object, static_cast<std::int32_t>(frame), keepViewSettings, passThrough))
            return true;
    }

    const bool isFusion = dynamic_cast<const IFusionView*>(view) != nullptr;
    // A fusion view qualifies only if the object correlates with its image; other image views
    // always do.
    const bool viewTakesObject = dynamic_cast<ISegmentImageView*>(view) != nullptr &&
                                 (!isFusion || segmentshowing::HasCorrelationWithImage(*view, object));
    ISegmentView* const target = viewTakesObject ? view : ReplaceWithNewImageView(cell);
    if (target == nullptr)
        return false;

    // Cast again because the target may be the replacement rather than the view passed in.
    auto* imageView = dynamic_cast<ISegmentImageView*>(target);
    if (imageView == nullptr)
        return true;
    // No cine frame may be drawn while the view takes its new object.
    const bool suspended = imageView->IsCinePlaying() && imageView->IsCineRunning();
    // A cine that is playing but not running is left alone, so it is not started by the resume
    // below.
    if (suspended)
        imageView->SuspendCine(false);

    imageView->ShowObjectAtFrame(object, static_cast<std::int32_t>(frame), keepViewSettings, passThrough);
    if (!keepViewSettings)
        imageView->Refresh(kRefreshEverything);

    if (suspended) {
        imageView->ShowObject(object, PackedPosition::None(), 0);
        imageView->ResumeCine();
    }
    return true;
}
