#include "workspace/segments/IFusionView.h"

#include "objectmodel/CorrelationBase_C.h"

utility::intrusive_ptr<odm::CorrelationBase_C> IFusionView::GetFusionTransformation() const
{
    return nullptr;
}
