#include "views/CineThreadMakers.h"

#include "app/core/CineThreads.h"
#include "platform/base/SystemInfo.h"
#include "views/CCineDrawThread.h"
#include "views/CCineThread.h"

#include <memory>

namespace views {

namespace {

// FIXME: steps nothing until the image view's own cine tick is called here; until then a
// playing view computes no frames.
void StepCineView(CImageView* /*view*/) {}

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
