#include "presentation/states/PresentationStatesContainer_C.h"

void PresentationStatesContainer_C::ReadReferencedSeries(const ObjectPtr& /*object*/) {}

void PresentationStatesContainer_C::ReadSequenceModules(const ObjectPtr& /*object*/, const DcmTagKey& /*sequenceKey*/,
                                                        bool /*maskFlag*/)
{
}

void PresentationStatesContainer_C::ReadTopLevelModules(const ObjectPtr& /*object*/,
                                                        const std::vector<DcmTagKey>& /*keyList*/)
{
}

void PresentationStatesContainer_C::CollectReferencedImages(DcmItem& /*dataset*/, DcmSequenceOfItems* /*sequence*/,
                                                            bool /*maskFlag*/,
                                                            std::vector<ReferencedImageEntry>& entries)
{
    entries.clear();
}

void PresentationStatesContainer_C::RegisterModule(const StatePtr& /*state*/) {}
