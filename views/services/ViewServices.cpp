/*
 * Gives access to the one ViewServices slot and defines base-class answers that need real code.
 * The setter hands ownership to the slot and the getter reads from it. Drawer answers forward to
 * the drawers' factory and metrics, while the curve answer copies the shown image's curves into
 * plain structs, so a derived service inherits working versions of both.
 */
#include "views/services/ViewServices.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ServiceSlot.h"
#include "objectmodel/Curve_C.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerFactory.h"
#include "views/drawers/DrawerMetrics.h"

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
    // A view that is no CViewContext ends here too, with an empty list.
    if (!image)
        return curves;
    for (std::int32_t i = 0; i < image->GetCurveCount(); ++i) {
        const odm::Curve_C* curve = image->GetCurve(i);
        // Skipped curves leave no gap, so an index in the result can be lower than the image's
        // own.
        if (curve == nullptr)
            continue;
        ImageCurve answer;
        answer.typeOfData = curve->typeOfData;
        answer.dimensions = curve->dimensionCount;
        answer.points = curve->pointCount;
        // The axes are the first two dimensions; a missing one ends them (the curve is not drawn).
        for (std::int32_t d = 0; d < 2; ++d) {
            const odm::Curve_C::CurveDimension* dimension = curve->GetDimension(d);
            // With only dimension 0 present, axes holds one entry whatever dimensions says; check
            // its size before reading axes[1].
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

// --- The drawers: views' own code, which a later folder's registered services inherit.

std::unique_ptr<CDrawer> ViewServices::CreateDrawer(DrawerKind kind, CBaseView& view)
{
    return MakeDrawerOfKind(kind, view);
}

ViewServices::DrawerKind ViewServices::GetDrawerKind(const CDrawer& drawer)
{
    return KindOfDrawer(drawer);
}

void* ViewServices::GetDrawerAccessibleChild(CDrawer& drawer)
{
    // The void pointer carries the CAccessibleChild address, which may differ from the CDrawer
    // one, so cast it back to CAccessibleChild only.
    return static_cast<CAccessibleChild*>(&drawer);
}

int ViewServices::GetLineWidthForView(CBaseView& view)
{
    // Unqualified, the name would find this member, which hides the namespace function.
    return views::GetLineWidthForView(&view);
}

int ViewServices::GetShadowOffsetForView(CBaseView& view)
{
    return GetThinLineWidthForView(&view);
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
