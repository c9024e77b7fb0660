// The fusion page's colour maps and its histogram graph. The selectors offer the maps with the
// modality's default entry first, or in the shared mode the fixed pairs of the fusion maps; the
// graph grows the page while a third series with both value histograms takes part.
#include "toolspanel/pages/CToolsFusionTab.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/Registration.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "imagedata/ViewDataProvider.h"
#include "objectmodel/FusionSettings.h"
#include "settings/FusionSettings.h"
#include "settings/ModalitySettings.h"
#include "toolspanel/base/ControlWrites.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <utility>
#include <vector>

namespace {

// Selects the view's map, marked as the default choice only when the stored map is a default
// and the view shows it in map and form.
void SelectShownMap(CColorMapSelector& selector, const ColorMaps::ColorMap& shown,
                    const std::pair<ColorMaps::ColorMap, bool>& stored)
{
    selector.SelectColorMap(shown, stored.second && shown && shown == stored.first);
}

}

std::pair<ColorMaps::ColorMap, bool> CToolsFusionTab::GetBaseColorMapSetting() const
{
    const Modalities modalities = ReadModalities();
    ColorMaps::ColorMap map;
    bool isDefault = false;
    if (m_state.fusedSeries) {
        map = ColorMaps::FromSettingsColorMap(
            Settings::GetFusionBaseColorMap(modalities.base, modalities.fused, modalities.third, isDefault));
    } else {
        map = ColorMaps::FromSettingsColorMap(Settings::GetModalityBaseColorMap(modalities.base));
    }
    if (!map) {
        map = ColorMaps::FromSettingsColorMap(Settings::GetModalityDefaultColorMap(modalities.base));
        isDefault = true;
    }
    return {map, isDefault};
}

std::pair<ColorMaps::ColorMap, bool> CToolsFusionTab::GetFusedColorMapSetting() const
{
    if (!m_state.fusedSeries)
        return {};
    const Modalities modalities = ReadModalities();
    bool isDefault = false;
    ColorMaps::ColorMap map = ColorMaps::FromSettingsColorMap(
        Settings::GetFusionColorMap(modalities.base, modalities.fused, modalities.third, isDefault));
    if (map)
        return {map, isDefault};
    if (m_state.thirdSeries)
        return {ColorMaps::GetColorMap(kThirdSeriesFusedColorMap), false};
    return {ColorMaps::FromSettingsColorMap(Settings::GetModalityDefaultColorMap(modalities.fused)), true};
}

void CToolsFusionTab::UpdateColorMapSelectors()
{
    if (m_baseMapSelector.m_hWnd == nullptr || m_fusedMapSelector.m_hWnd == nullptr)
        return;
    IFrameView* view = FindTargetView();
    // The maps as the view draws them, each with its inversion.
    ImageData::ViewDataProvider* provider = view != nullptr ? view->GetDataProvider() : nullptr;
    const auto [baseShown, fusedShown] =
        provider != nullptr ? provider->GetColorMaps(nullptr) : std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap>{};
    const Modalities modalities = ReadModalities();

    for (CColorMapSelector* selector : {&m_baseMapSelector, &m_fusedMapSelector}) {
        toolspanel::SetEnabledWhenDifferent(*selector, m_state.colorMapsEnabled);
        selector->pairMode = m_state.sharedColorMapMode;
    }
    if (!m_state.colorMapsEnabled) {
        m_baseMapSelector.SelectColorMap({}, false);
        m_fusedMapSelector.SelectColorMap({}, false);
        return;
    }

    if (m_state.sharedColorMapMode) {
        m_baseMapSelector.SetColorMaps(m_sharedBaseMaps, false);
        m_fusedMapSelector.SetColorMaps(m_sharedFusedMaps, false);
        if (view != nullptr && view->IsFusionView() && view->AsFrameBitmapView() != nullptr &&
            GetRegistrationServices().ShowsFusion(*view)) {
            m_baseMapSelector.SelectColorMap(baseShown, false);
            m_fusedMapSelector.SelectColorMap(fusedShown, false);
        }
        return;
    }

    m_baseMapSelector.SetColorMaps(ColorMaps::WithDefaultEntry(ColorMaps::FromSettingsColorMap(
                                       Settings::GetModalityDefaultColorMap(modalities.base))),
                                   true);
    SelectShownMap(m_baseMapSelector, baseShown, GetBaseColorMapSetting());

    if (m_state.thirdSeries) {
        // The maps meant for a third series first, apart from the rest.
        std::vector<ColorMaps::ColorMap> maps = ColorMaps::GetSubFusionColorMapList();
        maps.emplace_back();
        for (const ColorMaps::ColorMap& map : ColorMaps::GetColorMapList())
            maps.push_back(map);
        m_fusedMapSelector.SetColorMaps(maps, false);
    } else {
        m_fusedMapSelector.SetColorMaps(ColorMaps::WithDefaultEntry(ColorMaps::FromSettingsColorMap(
                                            Settings::GetModalityDefaultColorMap(modalities.fused))),
                                        true);
    }
    if (baseShown)
        SelectShownMap(m_fusedMapSelector, fusedShown, GetFusedColorMapSetting());
    else
        m_fusedMapSelector.SelectColorMap({}, false);
}

void CToolsFusionTab::OnBaseColorMapChosen()
{
    const ColorMaps::ColorMap chosen = m_baseMapSelector.GetSelectedColorMap();
    if (m_state.sharedColorMapMode) {
        // The base selector offers the fused maps' partners; the fusion shares the fused one.
        CSegment::SetSharedColorMap(ColorMaps::GetPartnerColorMap(chosen.GetIdentifier()));
        return;
    }
    IFrameView* view = ActivateTargetView();
    auto* segment = view != nullptr ? dynamic_cast<CSegment*>(view->GetFrameSegment()) : nullptr;
    if (segment != nullptr)
        segment->SetColorMap(workspace::SegmentViewOf(*view), chosen);
}

void CToolsFusionTab::OnFusedColorMapChosen()
{
    const ColorMaps::ColorMap chosen = m_fusedMapSelector.GetSelectedColorMap();
    if (m_state.sharedColorMapMode) {
        CSegment::SetSharedColorMap(chosen);
        return;
    }
    IFrameView* view = ActivateTargetView();
    auto* segment = view != nullptr ? dynamic_cast<CSegment*>(view->GetFrameSegment()) : nullptr;
    if (segment != nullptr)
        segment->SetFusionColorMap(workspace::SegmentViewOf(*view), chosen);
}

void CToolsFusionTab::UpdateGraph()
{
    const bool wanted =
        m_state.fusedSeries && m_state.thirdSeries && m_firstHistogram != nullptr && m_secondHistogram != nullptr;
    if (!wanted) {
        if (m_graph) {
            if (m_graph->GetSafeHwnd() != nullptr)
                m_graph->DestroyWindow();
            m_graph.reset();
            CRect window;
            GetWindowRect(&window);
            SetWindowPos(nullptr, 0, 0, window.Width(), m_heightWithoutGraph,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_heightWithoutGraph = -1;
        }
        return;
    }
    if (!m_graph) {
        CRect client;
        GetClientRect(&client);
        CRect window;
        GetWindowRect(&window);
        const int width = client.Width();
        auto graph = std::make_unique<CAdjustableGraphWnd>();
        const CRect place(4, client.bottom, width - 4, client.bottom + width / 2);
        // The page grows only around a graph that exists, so that a failed one leaves it as it was.
        if (!graph->Create(this, place, 0))
            return;
        graph->ModifyStyle(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        m_graph = std::move(graph);
        m_heightWithoutGraph = window.Height();
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 2 + width / 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_graph->SetHistograms(m_firstHistogram, m_secondHistogram);
    m_graph->SetRanges(m_state.firstRange.first, m_state.firstRange.second, m_state.secondRange.first,
                       m_state.secondRange.second);
    if (m_graph->IsWindowVisible() == FALSE)
        m_graph->ShowWindow(SW_SHOW);
    m_graph->Invalidate(FALSE);
}

void CToolsFusionTab::OnGraphRangesChanged()
{
    if (!m_graph)
        return;
    IFrameView* view = FindTargetView();
    auto* own = view != nullptr ? dynamic_cast<CSegment*>(view->GetFrameSegment()) : nullptr;
    if (own == nullptr || own->GetLinkNumber() == -1)
        return;
    CGenericFrameWnd* frame = MainFrame();
    auto* manager = frame != nullptr ? dynamic_cast<CSegmentManager*>(frame->GetSegmentManager()) : nullptr;
    if (manager == nullptr)
        return;
    // The graph's first range is the fused series' value window, its second the third's.
    const int firstLow = m_graph->GetBaseModel().GetRangeLow();
    const int firstHigh = m_graph->GetBaseModel().GetRangeHigh();
    const int secondLow = m_graph->GetFusionModel().GetRangeLow();
    const int secondHigh = m_graph->GetFusionModel().GetRangeHigh();
    for (CSegment* segment : manager->GetSegments()) {
        if (segment == own || segment->GetLinkNumber() != own->GetLinkNumber())
            continue;
        ISegmentView* shown = segment->GetViewAtOrAfter(false, nullptr);
        IFrameView* frameView = shown != nullptr ? workspace::GetViewServices().AsFrameView(*shown) : nullptr;
        if (frameView == nullptr || !frameView->IsFusionView())
            continue;
        segment->SetFusedValueRange(firstLow, firstHigh);
        segment->SetBaseValueRange(secondLow, secondHigh);
    }
}
