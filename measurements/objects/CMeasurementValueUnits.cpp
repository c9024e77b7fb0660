// The units a measurement's labels show: lengths in the unit asked where a pixel size is known
// on the view, else in pixels, and the converter that pixel values are shown through.
#include "measurements/objects/CMeasurement.h"

#include "frames/neighbours/ViewTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementOwnerImage.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"

namespace {

const wchar_t* const kPixelUnit = L"px";

// Negative spacings are a pixel aspect ratio, not a size.
bool HasPixelSpacing(const odm::Image* image)
{
    return image != nullptr && image->GetHorizontalSpacing() > 0 && image->GetVerticalSpacing() > 0;
}

}

utility::intrusive_ptr<odm::Image> GetFirstGroupImage(const CMeasurement& measurement)
{
    const CMeasurementPointGroup* group = measurement.GetGroup(0);
    if (group == nullptr)
        return nullptr;
    if (utility::intrusive_ptr<odm::Image> image = group->GetImage())
        return image;
    return group->GetReferenceImages()[1];
}

std::wstring CMeasurement::GetLengthUnit(CBaseView* view, const std::wstring& unit) const
{
    // Tested in this order: an image view or a section view answers for what it shows even when
    // the measurement belongs to a transversal view.
    if (dynamic_cast<CImageView*>(view) != nullptr)
        return HasOwnCalibration() || HasPixelSpacing(LabelView::GetShownImage(view).get()) ? unit : kPixelUnit;
    // A section is cut from a volume in millimetres.
    if ((view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Section)) ||
        m_groups.empty())
        return unit;
    if (IsBoundToView(view))
        return GetViewPlaneGeometry(static_cast<CBitmapView*>(view)) != nullptr ? unit : kPixelUnit;
    return HasOwnCalibration() || HasPixelSpacing(GetFirstGroupImage(*this).get()) ? unit : kPixelUnit;
}

const odm::SuvConverter* CMeasurement::GetValueConverter(CBaseView* view) const
{
    if (view != nullptr)
        return view->GetSuvConverter();
    // The group keeps its image alive, and with it the image's converter.
    const utility::intrusive_ptr<odm::Image> image = GetFirstGroupImage(*this);
    return image ? &image->GetSuvConverter() : nullptr;
}
