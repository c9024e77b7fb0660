#include "frames/generic/HasFailedObject.h"

#include "objectmodel/SeriesBase_C.h"
#include "app/core/CViewContext.h"
#include "dicom/OnDemandLoadStatus.h"
#include "dicom/StoredObjectInterfaces.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"
#include "objectmodel/Image.h"

namespace frames {

bool HasFailedObject(CImageView& view)
{
    CBaseView* base = GetImageViewServices().AsBaseView(view);
    CViewContext* context = base != nullptr ? GetViewBaseServices().GetViewContext(*base) : nullptr;
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    const auto object = image ? image->GetDicomObject() : nullptr;
    return object && object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Failed;
}

}
