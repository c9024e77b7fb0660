/*
 * Registers the maker of graphic annotation modules with the presentation states container; no
 * module is built here, since the lambda runs only when the container calls it.
 */
#include "presentation/RegisterPresentationServices.h"

#include "presentation/annotations/CPresentationStateGraphicAnnots.h"
#include "presentation/states/PresentationStatesContainer_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <utility>

namespace presentation {

void RegisterGraphicAnnotationModule()
{
    // The container makes one module per referenced image of each annotation item, with the
    // item's index.
    PresentationStatesContainer_C::RegisterModuleMaker(
        DCM_GraphicAnnotationSequence,
        [](PresentationStatesContainer_C::ModuleArguments a) -> PresentationStatesContainer_C::StatePtr {
            // The arguments arrive by value, so the object, UIDs and frames can be moved on; the
            // index is simply copied.
            return PresentationStatesContainer_C::StatePtr(new CPresentationStateGraphicAnnots(
                std::move(a.object), std::move(a.referencedImageUid), std::move(a.referencedSeriesUid),
                std::move(a.sopClassUid), std::move(a.frames), a.itemIndex));
        });
}
}
