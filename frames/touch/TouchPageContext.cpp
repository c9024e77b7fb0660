#include "frames/touch/TouchPageContext.h"

#include "frames/neighbours/ImageViews.h"
#include "frames/touch/CTouchModeFrameWnd.h"

namespace touch {

CTouchModeFrameWnd* GetTouchFrame()
{
    return dynamic_cast<CTouchModeFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

CImageView* GetActiveImageView(CTouchModeFrameWnd& frame)
{
    CBaseView* view = frame.GetActiveView();
    return view != nullptr ? GetImageViewServices().AsImageView(*view) : nullptr;
}

void PassCineToViews(const std::vector<CBaseView*>& views, const CImageView* except, int mode, int interval)
{
    ImageViewServices& imageViews = GetImageViewServices();
    for (CBaseView* view : views) {
        CImageView* imageView = view != nullptr ? imageViews.AsImageView(*view) : nullptr;
        if (imageView == nullptr || imageView == except)
            continue;
        imageViews.SetCineMode(*imageView, mode);
        imageViews.SetCineSpeed(*imageView, interval);
    }
}

}
