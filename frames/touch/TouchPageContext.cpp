#include "frames/touch/TouchPageContext.h"

#include "frames/neighbours/ImageViews.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/TouchPageView.h"

namespace touch {

CTouchModeFrameWnd* GetTouchFrame()
{
    return dynamic_cast<CTouchModeFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

CImageView* GetActiveImageView(CTouchModeFrameWnd& frame)
{
    return frames::AsTouchImageView(frame.GetActiveView());
}

void PassCineToViews(const std::vector<CBaseView*>& views, const CImageView* except, int mode, int interval)
{
    ImageViewServices& imageViews = GetImageViewServices();
    for (CBaseView* view : views) {
        CImageView* imageView = frames::AsTouchImageView(view);
        if (imageView == nullptr || imageView == except)
            continue;
        imageViews.SetCineMode(*imageView, mode);
        imageViews.SetCineSpeed(*imageView, interval);
    }
}

}
