/*
 * Connects the presentation subsystem to its users by handing over factories and service objects,
 * then letting each module register its own maker.
 */
#include "presentation/RegisterPresentationServices.h"

#include "frames/neighbours/PresentationStates.h"
#include "presentation/PresentationViewServices.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "views/neighbours/PresentationStates.h"

#include <memory>

namespace presentation {

void RegisterPresentationServices()
{
    // The maker ignores the study it is given and returns a new container on each call, owned by
    // the caller.
    StudyContainerFactory::RegisterPresentationStates([](Study_C&) -> std::unique_ptr<IPresentationStatesContainer> {
        return std::make_unique<PresentationStatesContainer_C>();
    });
    // The qualifier matters: the unqualified call below installs a different service, the one for
    // the frames.
    views::SetPresentationStateServices(std::make_unique<PresentationViewServices>());
    SetPresentationStateServices(std::make_unique<kos::KeyObjectFrameServices>());
    RegisterWindowLevelModule();
    RegisterGraphicAnnotationModule();
    RegisterRotationModule();
    RegisterShutterModule();
    RegisterOverlayModule();
    RegisterDisplayedAreaModule();
    RegisterMaskSubtractionModule();
    RegisterKeyObjectSelections();
}

}
