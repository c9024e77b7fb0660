// The user's changes on the fusion page: the series, the fusion type, the display type, flip and
// region editing. Each goes to the target view's segments, the frame's segment manager or the
// settings, and the page reads the view again afterwards.
#include "toolspanel/pages/CToolsFusionTab.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/FusionRegion.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/WaitCursor.h"
#include "settings/FusionSettings.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <algorithm>

std::vector<CSegment*> CToolsFusionTab::SegmentsOf(IFrameView& view)
{
    auto* own = dynamic_cast<CSegment*>(view.GetFrameSegment());
    if (own == nullptr)
        return {};
    std::vector<CSegment*> segments{own};
    if (!own->IsLinked() || own->GetLinkNumber() == -1)
        return segments;
    CGenericFrameWnd* frame = MainFrame();
    auto* manager = frame != nullptr ? dynamic_cast<CSegmentManager*>(frame->GetSegmentManager()) : nullptr;
    if (manager == nullptr)
        return segments;
    for (CSegment* segment : manager->GetSegments()) {
        if (segment != own && segment->GetLinkNumber() == own->GetLinkNumber())
            segments.push_back(segment);
    }
    return segments;
}

CToolsFusionTab::Modalities CToolsFusionTab::ReadModalities() const
{
    return {FusionSettings::ModalityOf(m_state.baseSeries), FusionSettings::ModalityOf(m_state.fusedSeries),
            FusionSettings::ModalityOf(m_state.thirdSeries)};
}

void CToolsFusionTab::OnSeriesChosen(int id)
{
    CSeriesSelectionCtrl& selector = id == IDC_SERIES_BASE     ? m_baseSelector
                                     : id == IDC_SERIES_FUSION ? m_fusedSelector
                                                               : m_thirdSelector;
    const FusionPageState::SeriesPtr series = selector.GetSeriesAt(selector.GetCurSel());
    bool replaced = false;
    IFrameView* view = ActivateTargetView(&replaced);
    CGenericFrameWnd* frame = MainFrame();
    if (view == nullptr || frame == nullptr)
        return;
    const FusionPageState::SeriesPtr& shown = id == IDC_SERIES_BASE     ? m_state.baseSeries
                                              : id == IDC_SERIES_FUSION ? m_state.fusedSeries
                                                                        : m_state.thirdSeries;
    if (view->IsFusionView() && shown == series && !replaced)
        return;
    auto* manager = dynamic_cast<CSegmentManager*>(frame->GetSegmentManager());
    if (manager == nullptr)
        return;
    {
        const platform::WaitCursor wait;
        if (id == IDC_SERIES_BASE)
            manager->ShowSeriesInView(*view, series, false);
        else if (ISegmentView* shownIn = workspace::SegmentViewOf(*view); shownIn == nullptr)
            return;
        else if (id == IDC_SERIES_FUSION)
            (void)manager->ShowFusedSeriesInView(shownIn, series);
        else
            (void)manager->ShowThirdSeriesInView(shownIn, series);
    }
    ReadViewState();
}

void CToolsFusionTab::OnFusionTypeChosen()
{
    const platform::WaitCursor wait;
    const int type = m_typeChoice.GetCurSel() + 1;
    IFrameView* view = ActivateTargetView();
    if (view == nullptr || type == m_state.fusionType)
        return;
    m_state.fusionType = type;
    m_levelText = FormatLevelText(m_slider.IsWindowEnabled() != FALSE ? m_slider.GetPos() : -1);
    const Modalities modalities = ReadModalities();
    (void)Settings::SetFusionTypeFusion(modalities.base, modalities.fused, modalities.third, type);
    for (CSegment* segment : SegmentsOf(*view))
        segment->SetFusionMode(type);
    ReadViewState();
}

void CToolsFusionTab::SetDisplayType(int type)
{
    IFrameView* view = ActivateTargetView();
    if (view == nullptr || !view->IsFusionView())
        return;
    const int displayType = type >= FusionSettings::kTypeVertical && type <= FusionSettings::kTypeWholeView
                                ? type
                                : FusionSettings::kTypeWholeView;
    if (displayType == m_state.displayType)
        return;
    const Modalities modalities = ReadModalities();
    (void)Settings::SetFusionDisplayType(modalities.base, modalities.fused, modalities.third,
                                         SettingFromDisplayType(displayType));
    for (CSegment* segment : SegmentsOf(*view)) {
        // Each segment goes back to the region it last had for the type.
        FusionRegion region;
        if (!segment->GetFusionSettings().GetStoredRegion(displayType, region))
            region = MakeFusionRegion(displayType);
        segment->SetFusionDisplayType(displayType, region, m_flip);
    }
    ReadViewState();
}

void CToolsFusionTab::OnFlip()
{
    IFrameView* view = ActivateTargetView();
    if (view == nullptr)
        return;
    UpdateData(TRUE);
    for (CSegment* segment : SegmentsOf(*view))
        segment->SetFusionRegionOption(m_flip != 0 ? 1 : 0);
    ReadViewState();
}

void CToolsFusionTab::OnEditRegion()
{
    IFrameView* view = ActivateTargetView();
    if (view == nullptr || !view->IsFusionView())
        return;
    // The region is dragged on one view: the linked segments keep theirs.
    if (auto* segment = dynamic_cast<CSegment*>(view->GetFrameSegment()))
        segment->SetFusionTrackerOption(m_state.editRegion ? 0 : 1);
    ReadViewState();
}
