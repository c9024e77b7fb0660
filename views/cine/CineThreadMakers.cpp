#include "views/cine/CineThreadMakers.h"

#include "app/core/CineThreads.h"
#include "platform/base/SystemInfo.h"
#include "views/cine/CCineDrawThread.h"
#include "views/cine/CCineThread.h"
#include "views/image/CImageView.h"

#include <memory>

namespace views {

namespace {

// Each registered view takes its tick: it chooses the frame due and computes it ahead.
void StepCineView(CImageView* view)
{
    view->OnCineTick();
}

std::unique_ptr<ICineThread> MakeViewsCineThread()
{
    return std::make_unique<CCineThread>(&GetTickCount, &StepCineView);
}

std::unique_ptr<ICineDrawThread> MakeViewsCineDrawThread()
{
    return std::make_unique<CCineDrawThread>(&GetTickCount);
}

}

void RegisterCineThreadMakersOfViews()
{
    RegisterCineThreadMakers(&MakeViewsCineThread, &MakeViewsCineDrawThread);
}

}
