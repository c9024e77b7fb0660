#include "presentation/RegisterPresentationServices.h"

#include "presentation/states/CPresentationStateDSA.h"
#include "presentation/states/PresentationStatesContainer_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <utility>

namespace presentation {

void RegisterMaskSubtractionModule()
{
    using Container = PresentationStatesContainer_C;
    Container::RegisterModuleMaker(
        DCM_MaskSubtractionSequence, [](Container::ModuleArguments a) -> Container::StatePtr {
            return Container::StatePtr(new CPresentationStateDSA(
                std::move(a.object), std::move(a.referencedImageUid), std::move(a.referencedSeriesUid),
                std::move(a.sopClassUid), std::move(a.frames), a.itemIndex));
        });
}

}
