// The fusion page reads its target view's fusion into its state and sets its controls from it,
// each control written only when it changes.
#include "toolspanel/pages/CToolsFusionTab.h"

#include "app/core/CViewContext.h"
#include "app/core/LanguagePacks.h"
#include "app/core/OpenStudies.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesHistogram.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudiesContainer_C.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SeriesPrompt.h"
#include "toolspanel/pages/FusionCandidates.h"
#include "views/base/ViewSelection.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>

namespace {

using SeriesPtr = FusionPageState::SeriesPtr;

// Item data of the type choice's contour row. UpdateFromView matches item data against the state's
// fusion type, so this number has to agree with the fusion method numbers.
constexpr DWORD_PTR kContourType = 5;

// Asks whether a volume for the fusion image view can be built from the whole series. It tests the
// view's base series and also filters the base selector's list, so the two agree on what may be a
// base; a null series does not pass.
bool FusionImageViewCanShow(const SeriesPtr& series)
{
    if (!series)
        return false;
    odm::SeriesSubset whole;
    whole.series = series;
    return workspace::GetSectionServices().CanBuildVolumeFromSelection(
        static_cast<std::int32_t>(frames::ToKind(frames::ViewType::FusionImage)), whole);
}

browser::SeriesRefList OpenSeries()
{
    IOpenStudies* open = GetOpenStudies();
    StudiesContainer_C* container = open != nullptr ? open->GetStudiesContainer() : nullptr;
    return container != nullptr ? container->GetAllSeries(true) : browser::SeriesRefList{};
}

// A range whose unset ends take the histogram's smallest and largest value.
FusionPageState::ValueRange Completed(std::pair<std::int32_t, std::int32_t> range,
                                      const odm::SeriesHistogram* histogram)
{
    // Each end is completed on its own: an unset first end with a second of 300, over a histogram
    // from 0 to 1200, becomes 0 to 300. Without a histogram the unset marks stay in the result.
    if (histogram != nullptr) {
        if (range.first == FusionPageState::kUnsetRange.first)
            range.first = histogram->GetSmallest();
        if (range.second == FusionPageState::kUnsetRange.second)
            range.second = histogram->GetLargest();
    }
    return range;
}

}

// Builds the state in layers, later ones overriding earlier ones: the view's own series, the
// segment's fusion settings, the shared colour map and lock cases, then the 3D case. The finished
// state goes to the controls through UpdateFromView.
void CToolsFusionTab::ReadViewState()
{
    // Reset ahead of the window test, so a page without a window is left with a default state and
    // no histogram pointers from an earlier view.
    m_state = FusionPageState{};
    m_firstHistogram = nullptr;
    m_secondHistogram = nullptr;
    if (m_hWnd == nullptr)
        return;

    IFrameView* view = FindTargetView();
    auto* segment = view != nullptr ? dynamic_cast<CSegment*>(view->GetFrameSegment()) : nullptr;
    if (view != nullptr && view->GetViewContext() != nullptr)
        m_state.baseSeries = segment != nullptr ? segment->GetSeries() : view->GetCurrentSeriesBase();

    C3DView* threeD = view != nullptr ? view->As3DView() : nullptr;
    // A 3D view counts even when it does not call itself a fusion view. True also means that view
    // and segment are not null, which the blocks below rely on.
    const bool carriesFusion = view != nullptr && segment != nullptr && (view->IsFusionView() || threeD != nullptr);
    FusionSettings settings;
    if (carriesFusion) {
        settings = segment->GetFusionSettings();
        m_state.baseSeries = settings.GetBaseSeries().series;
        m_state.fusedSeries = settings.GetFusedSeries().series;
        m_state.thirdSeries = settings.GetThirdSeries().series;
    }
    // Must come before hasBase is taken: a base that the fusion image view cannot show is dropped,
    // and the flags derived from hasBase just below then turn off, though the fused series stays
    // in the state.
    if (!FusionImageViewCanShow(m_state.baseSeries))
        m_state.baseSeries = nullptr;

    const bool hasBase = m_state.baseSeries != nullptr;
    const bool hasFused = m_state.fusedSeries != nullptr;
    // Each choice opens the next: with only a base, the fused selector is on while the third
    // selector and the colour maps are off; adding a fused series turns both on. Later blocks may
    // still override these.
    m_state.colorMapsEnabled = hasBase && hasFused;
    m_state.baseSelectorEnabled = true;
    m_state.fusedSelectorEnabled = hasBase;
    m_state.thirdSelectorEnabled = hasBase && hasFused;

    if (carriesFusion && settings.IsCorrelationValid()) {
        m_state.typeChoiceEnabled = true;
        m_state.regionButtonsEnabled = true;
        m_state.fusionType = settings.GetFusionMethod();
        m_state.displayType = settings.GetDisplayType();
        m_state.flip = settings.GetAlternateSide();
        m_state.editRegion = settings.IsRegionEditing();
        const auto* fusion = dynamic_cast<const IFusionView*>(workspace::SegmentViewOf(*view));
        m_state.sharedColorMapMode = fusion != nullptr && fusion->FollowsSharedColorMap();
        SetLevelPosition(settings.GetTranslucency());
        if (segment->IsLinkedPair()) {
            CEmbeddedWorkingAreaWnd* area = GetWorkingAreaServices().GetEmbeddedWorkingAreaOfView(*view);
            m_state.selectorsLocked =
                area != nullptr && area->GetKind() == CEmbeddedWorkingAreaWnd::kKindManualRegistration;
        }
        // The histograms are taken as a pair or not at all. With a fused series but no third one,
        // both pointers stay null and Completed leaves unset range ends as they are.
        if (m_state.fusedSeries && m_state.thirdSeries) {
            const odm::SeriesHistogram* first = m_state.fusedSeries->GetHistogram(nullptr);
            const odm::SeriesHistogram* second = m_state.thirdSeries->GetHistogram(nullptr);
            if (first != nullptr && second != nullptr) {
                m_firstHistogram = first;
                m_secondHistogram = second;
            }
        }
        m_state.firstRange = Completed(settings.GetFusedValueRange(), m_firstHistogram);
        // The fusion record keeps the base value range in its second (third-series) range.
        m_state.secondRange = Completed(settings.GetThirdValueRange(), m_secondHistogram);
        // Comes after the ranges are completed, because DropThirdSeries clears the histogram
        // pointers; the ends already filled in from them stay in the state.
        if (m_state.sharedColorMapMode) {
            DropThirdSeries();
            m_state.colorMapsEnabled = true;
            m_state.baseSelectorEnabled = m_state.fusedSelectorEnabled = m_state.thirdSelectorEnabled = false;
            m_state.typeChoiceEnabled = m_state.regionButtonsEnabled = false;
            m_state.displayType = FusionSettings::kTypeWholeView;
        }
        if (m_state.selectorsLocked)
            m_state.baseSelectorEnabled = m_state.fusedSelectorEnabled = m_state.thirdSelectorEnabled = false;
    }

    // Runs after the settings are read so that a 3D view overrides them: no third series, no
    // region choice, no change of base. The type choice is switched off first and comes back only
    // when fusion is available.
    if (threeD != nullptr) {
        ThreeDViewServices& views3D = GetThreeDViewServices();
        m_state.is3DView = true;
        DropThirdSeries();
        m_state.typeChoiceEnabled = m_state.regionButtonsEnabled = false;
        m_state.displayType = 0;
        m_state.baseSelectorEnabled = m_state.thirdSelectorEnabled = false;
        m_state.fusedSelectorEnabled = m_state.baseSeries != nullptr;
        if (views3D.IsFusionAvailable(*threeD, false)) {
            m_state.colorMapsEnabled = m_state.fusedSeries && m_state.baseSeries && views3D.HasVolumeData(*threeD, 1);
            m_state.typeChoiceEnabled = true;
            m_state.displayType = FusionSettings::kTypeWholeView;
        }
    }

    // A fused intensity projection has no contour to show.
    const bool projection = threeD != nullptr && (GetThreeDViewServices().GetDisplayFlags(*threeD) &
                                                  (frames::kProjectionShown | frames::kFusedSeriesShown)) ==
                                                     (frames::kProjectionShown | frames::kFusedSeriesShown);
    // The contour row is found by its item data, not by position. The list is settled before
    // UpdateFromView searches it: with the choice enabled, fusion type 5 and a fused projection,
    // the row is gone, nothing matches and the selection becomes -1.
    int contour = -1;
    for (int index = 0; index < m_typeChoice.GetCount(); ++index) {
        if (m_typeChoice.GetItemData(index) == kContourType)
            contour = index;
    }
    if (projection && contour >= 0)
        m_typeChoice.DeleteString(contour);
    else if (!projection && contour < 0)
        m_typeChoice.AddItem(LoadResourceStringPart(IDS_FUSION_CONTOUR, -1), kContourType);

    UpdateFromView();
}

void CToolsFusionTab::DropThirdSeries()
{
    // The histograms belong to the series: neither outlives the third one's leaving.
    m_state.thirdSeries = nullptr;
    m_firstHistogram = nullptr;
    m_secondHistogram = nullptr;
}

// Writes the state to the controls in a fixed order. The selector lists are filled before the
// selectors are enabled, because FillSeriesSelectors clears the flag of a selector whose list came
// out empty. UpdateRegionChecks runs before UpdateRegionButtons, which may still clear the flip
// check.
void CToolsFusionTab::UpdateFromView()
{
    if (m_hWnd == nullptr || m_typeChoice.m_hWnd == nullptr)
        return;
    if (m_state.typeChoiceEnabled) {
        int selection = -1;
        for (int index = 0; index < m_typeChoice.GetCount(); ++index) {
            if (m_typeChoice.GetItemData(index) == static_cast<DWORD_PTR>(m_state.fusionType))
                selection = index;
        }
        if (m_typeChoice.GetCurSel() != selection)
            m_typeChoice.SetCurSel(selection);
    } else if (m_typeChoice.GetCurSel() != 1) {
        m_typeChoice.SetCurSel(1);
    }
    toolspanel::SetEnabledWhenDifferent(m_typeChoice, m_state.typeChoiceEnabled);
    toolspanel::SetEnabledWhenDifferent(m_typeSeparator, m_state.typeChoiceEnabled);

    FillSeriesSelectors();
    UpdateGraph();
    UpdateColorMapSelectors();

    toolspanel::SetEnabledWhenDifferent(m_baseSelector, m_state.baseSelectorEnabled);
    toolspanel::SetEnabledWhenDifferent(m_fusedSelector, m_state.fusedSelectorEnabled);
    toolspanel::SetEnabledWhenDifferent(m_thirdSelector, m_state.thirdSelectorEnabled);
    toolspanel::SetEnabledWhenDifferent(m_baseSeparator, m_state.baseSelectorEnabled);
    toolspanel::SetEnabledWhenDifferent(m_fusedSeparator, m_state.fusedSelectorEnabled);

    UpdateRegionChecks();
    UpdateRegionButtons();
    UpdateLevelControls();
    UpdateData(FALSE);
}

void CToolsFusionTab::FillSeriesSelectors()
{
    CSeriesSelectionCtrl* selectors[] = {&m_baseSelector, &m_fusedSelector, &m_thirdSelector};
    // The buttons keep showing the chosen series while their lists are made anew.
    for (CSeriesSelectionCtrl* selector : selectors) {
        const std::wstring text = selector->GetLBText(selector->GetCurSel());
        if (!text.empty())
            selector->SetCaption(text);
        selector->ResetContent();
    }

    // With the series fixed, the base and fused lists hold just the current series and the third
    // stays empty. A null series adds no row, so its selector ends up disabled below.
    if (m_state.sharedColorMapMode || m_state.selectorsLocked) {
        const auto single = [](CSeriesSelectionCtrl& selector, const SeriesPtr& series) {
            if (!series)
                return;
            selector.SetCurSel(selector.InsertSeriesItem(0, series->GetListText(false), series));
        };
        single(m_baseSelector, m_state.baseSeries);
        single(m_fusedSelector, m_state.fusedSeries);
    } else {
        m_baseSelector.FillSeries(OpenSeries, FusionImageViewCanShow, m_state.baseSeries, -1);

        const SeriesPtr base = m_state.baseSeries;
        views::SeriesRefList candidates;
        if (m_state.fusedSeries && base && views::ListFusableSeries(base, candidates))
            m_fusedSelector.InsertSeriesItem(0, LoadResourceStringPart(IDS_NONE_SERIES, -1), nullptr);
        m_fusedSelector.FillSeries(
            OpenSeries, [base](const SeriesPtr& series) { return toolspanel::CanFuseWith(base, series); },
            m_state.fusedSeries, -1);

        // In a 3D view or without a fused series the third list stays empty, and the count test at
        // the end then disables its selector.
        if (!m_state.is3DView && m_state.fusedSeries) {
            const SeriesPtr fused = m_state.fusedSeries;
            if (views::ListFusionPartners(fused, candidates))
                m_thirdSelector.InsertSeriesItem(0, LoadResourceStringPart(IDS_NONE_SERIES, -1), nullptr);
            m_thirdSelector.FillSeries(
                OpenSeries, [this, fused](const SeriesPtr& series) { return IsThirdSeriesCandidate(fused, series); },
                m_state.thirdSeries, -1);
        }
    }

    const std::wstring prompt = toolspanel::SeriesPromptCaption();
    // Pointers into the state in the same order as selectors, so one index serves both. The flags
    // are only cleared here, never set, so a selector disabled earlier stays disabled even when
    // its list has rows.
    bool* enabled[] = {&m_state.baseSelectorEnabled, &m_state.fusedSelectorEnabled, &m_state.thirdSelectorEnabled};
    for (std::size_t index = 0; index < std::size(selectors); ++index) {
        selectors[index]->SetCaption(prompt);
        if (selectors[index]->GetCount() == 0)
            *enabled[index] = false;
    }
}

bool CToolsFusionTab::IsThirdSeriesCandidate(const SeriesPtr& fused, const SeriesPtr& candidate)
{
    // The series the views' menu offers as the third.
    return views::IsFusionPartnerOf(fused, candidate);
}

void CToolsFusionTab::UpdateRegionChecks()
{
    const int type = m_state.displayType;
    toolspanel::SetCheckWhenDifferent(m_vertical, type == FusionSettings::kTypeVertical);
    toolspanel::SetCheckWhenDifferent(m_horizontal, type == FusionSettings::kTypeHorizontal);
    toolspanel::SetCheckWhenDifferent(m_rectangle, type == FusionSettings::kTypeRectangle);
    // Flip belongs to the partial regions, so a type outside the range from vertical to rectangle
    // resets it in the state before the flip button is written.
    if (type < FusionSettings::kTypeVertical || type > FusionSettings::kTypeRectangle)
        m_state.flip = false;
    toolspanel::SetCheckWhenDifferent(m_wholeView, type == 4 || type == 5);
    toolspanel::SetCheckWhenDifferent(m_flipButton, m_state.flip);
    // Reads the checks just written into the page's bound members, so that the UpdateData(FALSE)
    // at the end of UpdateFromView does not write back older values.
    UpdateData(TRUE);
}

void CToolsFusionTab::UpdateRegionButtons()
{
    for (CWnd* control :
         {static_cast<CWnd*>(&m_vertical), static_cast<CWnd*>(&m_horizontal), static_cast<CWnd*>(&m_rectangle),
          static_cast<CWnd*>(&m_wholeView), static_cast<CWnd*>(&m_displaySeparator)})
        toolspanel::SetEnabledWhenDifferent(*control, m_state.regionButtonsEnabled);
    const bool partial = m_state.regionButtonsEnabled && m_state.displayType != 0 &&
                         m_state.displayType != FusionSettings::kTypeWholeView;
    toolspanel::SetEnabledWhenDifferent(m_flipButton, partial);
    toolspanel::SetEnabledWhenDifferent(m_editButton, partial);
    if (!partial) {
        toolspanel::SetCheckWhenDifferent(m_flipButton, false);
        // The member is cleared along with the check, since UpdateRegionChecks may have read it as
        // set before this point.
        m_flip = 0;
    }
    toolspanel::SetCheckWhenDifferent(m_editButton, m_state.editRegion);
}
