// The colour-map menu of a right click on a bar: the maps offered for the followed view's kind
// and the bar, shown as colour bars, and what choosing one does.
#include "views/palette/CColorPaletteView.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "settings/ModalitySettings.h"
#include "ui/controls/ColorBarPainting.h"
#include "ui/menus/ColorMapMenuItemText.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/ThreeDViews.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IFusionView.h"

#include <mutex>
#include <string>

namespace {

using ColorMaps::ColorMap;

ColorMap DefaultColorMapOf(const std::string& modality)
{
    return ColorMaps::FromSettingsColorMap(Settings::GetModalityDefaultColorMap(modality));
}

// The modality of the series the view context shows, read under the series' lock; empty
// without one.
std::string ContextModality(CViewContext& context)
{
    const utility::intrusive_ptr<odm::Series> series = context.GetShownObject(false);
    if (!series)
        return {};
    const std::lock_guard lock(series->GetLock());
    return series->GetModality();
}

// The fusion side of a fusion view; a 3D view carries one too but is no fusion view.
IFusionView* FusionViewOf(CBaseView& view)
{
    auto* fusion = dynamic_cast<IFusionView*>(&view);
    return fusion != nullptr && fusion->IsFusionView() ? fusion : nullptr;
}

void AppendColorMapList(std::vector<ColorMap>& maps)
{
    const std::vector<ColorMap> list = ColorMaps::GetColorMapList();
    maps.insert(maps.end(), list.begin(), list.end());
}

}

CColorPaletteView::ColorMapOffer CColorPaletteView::BuildColorMapOffer(CBaseView& view, bool secondBar)
{
    ColorMapOffer offer;
    const auto defaultThenList = [&offer](ColorMap first) {
        offer.maps.push_back(std::move(first));
        AppendColorMapList(offer.maps);
        offer.hasDefaultEntry = true;
    };
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::ThreeD)) {
        // The first and the second volume of a 3D view, whatever its fusion settings.
        const views::ThreeDViewServices::ColorMapSources sources =
            views::GetThreeDViewServices().GetThreeDColorMapSources(view);
        defaultThenList(DefaultColorMapOf(secondBar ? sources.fusedModality : sources.shownModality));
    } else if (IFusionView* fusion = FusionViewOf(view)) {
        if (fusion->FollowsSharedColorMap()) {
            offer.maps = ColorMaps::GetFusionColorMapList();
            offer.partners = ColorMaps::GetFusedColorMapList();
        } else if (secondBar && fusion->HasThirdSeries()) {
            offer.maps = ColorMaps::GetSubFusionColorMapList();
            offer.maps.emplace_back();
            AppendColorMapList(offer.maps);
        } else {
            const FusionSettings& settings = fusion->GetFusionSettings();
            const FusionSettings::SeriesPtr series =
                secondBar ? settings.GetFusedSeries().series : settings.GetBaseSeries().series;
            defaultThenList(DefaultColorMapOf(FusionSettings::ModalityOf(series)));
        }
    } else if (auto* context = dynamic_cast<CViewContext*>(&view)) {
        if (const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage()) {
            // An image view's image with a palette of its own offers that palette first.
            ColorMap own;
            if (dynamic_cast<CImageView*>(&view) != nullptr)
                own = image->GetPaletteColorMap();
            defaultThenList(own ? std::move(own) : DefaultColorMapOf(ContextModality(*context)));
        }
    }
    offer.partners.resize(offer.maps.size());
    return offer;
}

void CColorPaletteView::OnRButtonUp(UINT, POINT point)
{
    // The window manager turns no button release into a context-menu request: the palette
    // asks itself, as the release of the right button would.
    POINT screen = point;
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
}

void CColorPaletteView::OnContextMenu(HWND, POINT point)
{
    if (!m_firstColorMap) {
        Default();
        return;
    }
    CRect window;
    GetWindowRect(&window);
    bool secondBar = false;
    if (m_secondColorMap) {
        CRect firstHalf = window;
        CRect secondHalf = window;
        if (IsVertical()) {
            firstHalf.bottom = secondHalf.top = window.top + window.Height() / 2;
        } else {
            firstHalf.right = secondHalf.left = window.left + window.Width() / 2;
        }
        secondBar = secondHalf.PtInRect(point) != FALSE;
        if (!secondBar && firstHalf.PtInRect(point) == FALSE) {
            Default();
            return;
        }
    } else if (window.PtInRect(point) == FALSE) {
        Default();
        return;
    }
    CBaseView* view = GetFollowedView();
    // The offer (and the maps its items name) lives until the menu has returned.
    const ColorMapOffer offer = view != nullptr ? BuildColorMapOffer(*view, secondBar) : ColorMapOffer{};
    if (offer.maps.empty()) {
        Default();
        return;
    }

    // The items' standard width, at the interface's scale.
    const int width = static_cast<int>(menus::kDefaultColorMapItemWidth * GetGlobalData().GetInterfaceScale());
    menus::RegisterColorMapMenuButton();
    UINT command = 0;
    {
        CMenu menu;
        menu.CreatePopupMenu();
        std::size_t next = 0;
        if (offer.hasDefaultEntry) {
            const std::wstring name = platform::Utf8ToWide(offer.maps[0].GetDisplayName());
            const std::wstring text = (name.empty() ? L"" : L"* ") +
                                      menus::BuildColorMapMenuItemText(name, offer.maps[0], offer.partners[0], width);
            menu.AppendMenu(MF_STRING, kFirstColorMapCommand, text.c_str());
            menu.AppendMenu(MF_SEPARATOR);
            next = 1;
        }
        for (std::size_t i = next; i < offer.maps.size(); ++i) {
            if (!offer.maps[i]) {
                menu.AppendMenu(MF_SEPARATOR);
                continue;
            }
            const std::wstring text = menus::BuildColorMapMenuItemText(GetColorMapLabel(offer.maps[i]), offer.maps[i],
                                                                       offer.partners[i], width);
            menu.AppendMenu(MF_STRING, kFirstColorMapCommand + static_cast<UINT>(i), text.c_str());
        }
        command = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), point.x, point.y, this);
    }
    // The menu ran the thread's messages: the choice goes only to the view it was made for, and
    // only while that view is still the one followed.
    if (command >= kFirstColorMapCommand && command - kFirstColorMapCommand < offer.maps.size() &&
        GetFollowedView() == view)
        ApplyColorMapChoice(*view, offer, command - kFirstColorMapCommand, secondBar);
    Default();
}

void CColorPaletteView::ApplyColorMapChoice(CBaseView& view, const ColorMapOffer& offer, std::size_t index,
                                            bool secondBar)
{
    // A view in the paired-colour mode shows the shared fusion map: the partner of the chosen
    // fusion map becomes it. An offer without partners (a 3D view's maps) has none to share, and
    // goes to the bar as any other choice.
    if (const auto* fusion = dynamic_cast<const IFusionView*>(&view);
        fusion != nullptr && fusion->FollowsSharedColorMap() && offer.partners[index]) {
        CSegment::SetSharedColorMap(offer.partners[index]);
        return;
    }
    CSegment* segment = view.GetSegment();
    if (segment == nullptr)
        return;
    if (secondBar) {
        segment->SetFusionColorMap(&view, offer.maps[index]);
        return;
    }
    // Choosing the default entry, or the map it names, returns the view to its default.
    const bool toDefault = offer.hasDefaultEntry && (index == 0 || offer.maps[index] == offer.maps[0]);
    segment->SetColorMap(&view, toDefault ? ColorMap{} : offer.maps[index]);
}
