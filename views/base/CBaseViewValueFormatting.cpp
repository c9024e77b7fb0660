// How a view writes the values it shows, and its value-units submenu.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SuvConverter.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/DicomSettings.h"
#include "views/menus/ValueFormatting.h"
#include "views/base/ViewSelection.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/ThreeDViews.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The popup template of the value-units submenu in the language pack; its first popup is used.
constexpr UINT kValueUnitsMenuTemplate = 752;

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The image whose rescale and value range decide the decimals: section and CPR transversal views
// take the first image of their series, the CPR view its reference image, the others the current
// image.
ImagePtr GetReferenceImage(CBaseView& view)
{
    const std::uint32_t type = view.GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::Section) ||
        frames::HasViewTypeBits(type, frames::ViewType::CprTransversal)) {
        const views::SeriesRef series = views::GetViewSeriesObject(view, false, false);
        return series != nullptr ? series->GetFirstImage() : nullptr;
    }
    if (frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation))
        return view.GetCprReferenceImage();
    if (auto* context = dynamic_cast<CViewContext*>(&view))
        return context->GetCurrentImage();
    return nullptr;
}

struct ValueScale {
    double step = 1;
    double magnitude = 0;
    double widthMagnitude = 0;
};

// False when the view has nothing to scale its values by.
bool GetValueScale(CBaseView& view, bool fromFused, ValueScale& scale)
{
    if (view.As3DView() != nullptr) {
        double fullScale = 0;
        if (!views::GetThreeDViewServices().GetVolumeValueScale(view, fromFused, scale.step, scale.magnitude,
                                                                fullScale))
            return false;
        scale.widthMagnitude = std::fabs(fullScale * scale.step);
        return true;
    }
    const ImagePtr image = GetReferenceImage(view);
    if (image == nullptr)
        return false;
    double slope = image->GetRescaleSlope();
    // A slope of 0 (hostile files) would make the step 0 / 0.
    if (slope == 0 || !std::isfinite(slope))
        slope = 1;
    scale.step = view.ToDisplayWidth(slope) / slope;
    const double lowest = image->GetMinStoredValue(false);
    const double highest = image->GetMaxStoredValue(false);
    scale.magnitude = std::max(std::fabs(view.ToDisplayCentre(lowest)), std::fabs(view.ToDisplayCentre(highest)));
    scale.widthMagnitude = std::fabs(highest * scale.step);
    return true;
}

// The view answers its converter read-only; the image it belongs to is not, and the menu lets it
// choose its displayed unit.
odm::SuvConverter* GetMutableSuvConverter(CBaseView& view)
{
    return const_cast<odm::SuvConverter*>(view.GetSuvConverter());
}

}

std::wstring CBaseView::FormatValue(double value, int digits, bool fixed, bool fromFused)
{
    if (fromFused && views::GetFusionServices().IsFusionView(*this)) {
        CBaseView* fused = views::GetFusionServices().GetFusedView(*this);
        return fused != nullptr ? fused->FormatValue(value, digits, fixed, false) : views::FormatGeneral(value);
    }
    ValueScale scale;
    if (!GetValueScale(*this, fromFused, scale))
        return views::FormatGeneral(value);
    return views::FormatNumberWithExponent(scale.step, value, scale.magnitude, digits, fixed);
}

std::wstring CBaseView::FormatPixelValue(double value, bool isWidth, int digits, bool fixed, bool fromFused)
{
    if (fromFused && views::GetFusionServices().IsFusionView(*this)) {
        CBaseView* fused = views::GetFusionServices().GetFusedView(*this);
        return fused != nullptr ? fused->FormatPixelValue(value, isWidth, digits, fixed, false)
                                : views::FormatGeneral(value);
    }
    ValueScale scale;
    if (!GetValueScale(*this, fromFused, scale))
        return views::FormatGeneral(value);
    return views::FormatNumberWithExponent(scale.step, value, isWidth ? scale.widthMagnitude : scale.magnitude, digits,
                                           fixed);
}

void CBaseView::AddValueUnitsMenu(CMenu* menu, int position)
{
    if (menu == nullptr || menu->GetSafeHmenu() == nullptr)
        return;
    odm::SuvConverter* converter = GetMutableSuvConverter(*this);
    std::vector<odm::SuvConverter::Unit> units;
    if (converter != nullptr && converter->GetAvailableUnits(units)) {
        const HMENU popup = views::TakeFirstSubmenu(kValueUnitsMenuTemplate);
        if (popup == nullptr)
            return;
        UINT at = 0;
        if (position < 0) {
            at = menu->GetMenuItemCount();
        } else if (menu->GetSubMenu(position) != nullptr) {
            at = static_cast<UINT>(position);
            menu->DeleteMenu(at, MF_BYPOSITION);
        } else {
            menu->InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_SEPARATOR);
            at = static_cast<UINT>(position) + 1;
        }
        if (!views::InsertPopupWithTitle(menu->GetSafeHmenu(), at, MF_BYPOSITION, popup, IDS_VALUE_UNITS))
            return;
        // Evaluate chooses the displayed unit only once; later calls keep the choice.
        converter->Evaluate();
        const std::int32_t current = converter->GetChosenUnit().kind;
        const bool showChecks = Settings::GetDisplayMsrValueUnits();
        CMenu* unitsMenu = CMenu::FromHandle(popup);
        for (std::size_t index = 0; index < units.size(); ++index) {
            UINT flags = MF_STRING;
            if (showChecks && units[index].kind == current)
                flags |= MF_CHECKED;
            unitsMenu->AppendMenu(flags, ID_MSR_VALUE_UNITS_FIRST + index, units[index].text.c_str());
        }
        return;
    }
    const int count = static_cast<int>(menu->GetMenuItemCount());
    const int at = position < 0 ? count - 1 : position;
    if (at < 0 || at >= count || menu->GetSubMenu(at) == nullptr)
        return;
    menu->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION);
    if (at > 0)
        menu->DeleteMenu(static_cast<UINT>(at - 1), MF_BYPOSITION);
}
