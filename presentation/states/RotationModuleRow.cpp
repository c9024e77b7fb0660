#include "presentation/RegisterPresentationServices.h"

#include "presentation/states/CPresentationStateRotation.h"
#include "presentation/states/PresentationStatesContainer_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <utility>

namespace presentation {

void RegisterRotationModule()
{
    using Container = PresentationStatesContainer_C;
    Container::RegisterModuleMaker(std::vector<DcmTagKey>{DCM_ImageRotation, DCM_ImageHorizontalFlip},
                                   [](Container::ModuleArguments a) -> Container::StatePtr {
                                       return Container::StatePtr(new CPresentationStateRotation(
                                           std::move(a.object), std::move(a.referencedImageUid),
                                           std::move(a.referencedSeriesUid), std::move(a.sopClassUid),
                                           std::move(a.frames), a.itemIndex));
                                   });
}

}
