#include "views/services/ViewServices.h"

#include "app/core/CViewContext.h"
#include "app/core/ServiceSlot.h"
#include "objectmodel/Curve_C.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"

namespace views {

namespace {

frames::ServiceSlot<ViewServices, ViewServices>& Slot()
{
    static frames::ServiceSlot<ViewServices, ViewServices> slot;
    return slot;
}

}

std::vector<ViewServices::ImageCurve> ViewServices::GetCurvesOfShownImage(CBaseView& view)
{
    std::vector<ImageCurve> curves;
    auto* context = dynamic_cast<CViewContext*>(&view);
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (!image)
        return curves;
    for (std::int32_t i = 0; i < image->GetCurveCount(); ++i) {
        const odm::Curve_C* curve = image->GetCurve(i);
        if (curve == nullptr)
            continue;
        ImageCurve answer;
        answer.typeOfData = curve->typeOfData;
        answer.dimensions = curve->dimensionCount;
        answer.points = curve->pointCount;
        // The axes are the first two dimensions; a missing one ends them (the curve is not drawn).
        for (std::int32_t d = 0; d < 2; ++d) {
            const odm::Curve_C::CurveDimension* dimension = curve->GetDimension(d);
            if (dimension == nullptr)
                break;
            ImageCurve::Axis axis;
            axis.start = dimension->startValue;
            axis.step = static_cast<std::uint32_t>(dimension->stepValue);
            axis.kind = dimension->dataDescriptor;
            axis.values = dimension->values;
            answer.axes.push_back(std::move(axis));
        }
        curves.push_back(std::move(answer));
    }
    return curves;
}

void SetViewServices(std::unique_ptr<ViewServices> services)
{
    Slot().Set(std::move(services));
}

ViewServices& GetViewServices()
{
    return Slot().Get();
}

}
