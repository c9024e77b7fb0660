/*
 * Finds the calling thread's touch frame and its active image view by casts that turn a missing or
 * different object into null, and copies a cine mode and interval to other views.
 */
#include "frames/touch/TouchPageContext.h"

#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/TouchPageView.h"

namespace touch {

CTouchModeFrameWnd* GetTouchFrame()
{
    return dynamic_cast<CTouchModeFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

IFrameImageView* GetActiveImageView(CTouchModeFrameWnd& frame)
{
    return frames::AsTouchImageView(frame.GetActiveView());
}

void PassCineToViews(const std::vector<IFrameView*>& views, const IFrameImageView* except, int mode, int interval)
{
    for (IFrameView* view : views) {
        IFrameImageView* imageView = frames::AsTouchImageView(view);
        // AsTouchImageView also gives null for a null entry, so the list may have gaps.
        if (imageView == nullptr || imageView == except)
            continue;
        imageView->SetCineMode(mode);
        imageView->SetCineSpeed(interval);
    }
}

}
