// The frames' cine commands answered by the image views' own cine operations.
#include "app/core/CQuenryApp.h"
#include "views/image/CImageView.h"
#include "views/services/FrameViewServices.h"

#include <cmath>
#include <mutex>

namespace views {

void FrameImageViewServices::StopCine(CImageView& view, bool returnToStart)
{
    view.StopCine(returnToStart);
}

void FrameImageViewServices::CopyCineState(CImageView& target, CImageView& source)
{
    target.CopyCineState(source);
}

void FrameImageViewServices::RegisterWithCineThreads(CImageView& view)
{
    // Without an application object the registration is skipped silently, so the caller gets no
    // sign that the view was left out.
    if (CQuenryApp* app = CQuenryApp::Get())
        app->RegisterCineView(&view);
}

void FrameImageViewServices::PlayCineForward(CImageView& view)
{
    view.PlayCineForward(false);
}

void FrameImageViewServices::PlayCineBackward(CImageView& view)
{
    view.PlayCineBackward(false);
}

void FrameImageViewServices::ToggleCine(CImageView& view)
{
    view.ToggleCine();
}

int FrameImageViewServices::GetCineMode(CImageView& view)
{
    // The reference is to the view's live cine state, so the mode is copied out while cineLock is
    // held; the guard lets go only after the return value is made.
    CImageView::CineState& cine = view.GetCineState();
    const std::lock_guard lock(cine.cineLock);
    return cine.sweepMode;
}

void FrameImageViewServices::SetCineMode(CImageView& view, int mode)
{
    view.SetCineMode(mode);
}

int FrameImageViewServices::GetCineInterval(CImageView& view)
{
    CImageView::CineState& cine = view.GetCineState();
    const std::lock_guard lock(cine.cineLock);
    // A period of -1.0 comes out as -1. Other periods are rounded to the nearest whole number,
    // halves away from zero: 33.3 gives 33 and 66.5 gives 67.
    if (cine.framePeriod == -1.0)
        return -1;
    return static_cast<int>(std::lround(cine.framePeriod));
}

void FrameImageViewServices::SetCineSpeed(CImageView& view, int interval)
{
    view.SetCineSpeed(interval);
}

}
