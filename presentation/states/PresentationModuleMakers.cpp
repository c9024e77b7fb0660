#include "presentation/states/PresentationStatesContainer_C.h"

void PresentationStatesContainer_C::RegisterModuleMaker(const DcmTagKey& /*sequenceKey*/, ModuleMaker /*maker*/) {}

void PresentationStatesContainer_C::RegisterModuleMaker(const std::vector<DcmTagKey>& /*keyList*/,
                                                        ModuleMaker /*maker*/)
{
}

void PresentationStatesContainer_C::ClearModuleMakers() {}

PresentationStatesContainer_C::StatePtr PresentationStatesContainer_C::CreateModule(
    const ObjectPtr& /*object*/, const std::string& /*referencedImageUid*/, const std::string& /*referencedSeriesUid*/,
    const std::string& /*sopClassUid*/, const std::vector<std::int32_t>& /*frames*/, std::int32_t /*itemIndex*/,
    const DcmTagKey* /*sequenceKey*/, const std::vector<DcmTagKey>* /*keyList*/)
{
    return nullptr;
}
