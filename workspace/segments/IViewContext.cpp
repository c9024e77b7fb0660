/*
 * Gets a view's image through a second interface its class may implement.
 */
#include "workspace/segments/IViewContext.h"

#include "objectmodel/Image.h"
#include "workspace/segments/ISegmentView.h"

utility::intrusive_ptr<odm::Image> GetContextImageOfView(const ISegmentView& view)
{
    // Cross-cast between unrelated bases; the pointer form yields null instead of throwing.
    const auto* context = dynamic_cast<const IViewContext*>(&view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}
