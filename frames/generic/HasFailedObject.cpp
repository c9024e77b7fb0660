#include "frames/generic/HasFailedObject.h"

#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "app/core/CViewContext.h"
#include "dicom/OnDemandLoadStatus.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"

namespace frames {

bool HasFailedObject(IFrameImageView& view)
{
    IFrameView* base = view.AsFrameView();
    CViewContext* context = base != nullptr ? base->GetViewContext() : nullptr;
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    const auto object = image ? image->GetDicomObject() : nullptr;
    return object && object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Failed;
}

}
