#include "presentation/RegisterPresentationServices.h"

#include "app/state/StateMembers.h"
#include "frames/neighbours/ScreenSegments.h"
#include "presentation/keyobjects/Container.h"
#include "presentation/keyobjects/PresentationScreenSegmentServices.h"

#include <memory>

namespace presentation {

void RegisterKeyObjectSelections()
{
    state::MemberMaker<state::KeyObjectSelections>::Register(
        []() -> std::unique_ptr<state::KeyObjectSelections> { return std::make_unique<kos::Container>(); });
    // In place of the workspace's own answers, which the program installs before this.
    SetScreenSegmentServices(std::make_unique<PresentationScreenSegmentServices>());
}
}
