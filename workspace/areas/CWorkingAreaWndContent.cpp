// What the new cells of an applied screen show: the three linked section panes of an embedded
// area change places with the new panes, or the views of the old panes move into the new cells
// that fit them best and every other cell gets the view its content kind asks for.
#include "workspace/areas/CWorkingAreaWnd.h"

#include "frames/main/CMainFrame.h"
#include "imagedata/ColorMap.h"
#include "imagedata/ViewSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/SectionLineSettings.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/neighbours/CurvedReformation.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/neighbours/QuantitativeAnalysis.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/ThreeDViews.h"
#include "workspace/neighbours/Views.h"
#include "workspace/neighbours/Waveforms.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/FusionViewKind.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SectionPlanes.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/layouts/LayoutContent.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Content kinds of a layout's view slot.
constexpr std::int32_t kContentFirstSection = 1;
constexpr std::int32_t kContentLastSection = 3;
constexpr std::int32_t kContent3D = 4;
constexpr std::int32_t kContentProjection = 5;
constexpr std::int32_t kContentAnalysis = 6;
constexpr std::int32_t kContentFirstFusion = 7;
constexpr std::int32_t kContentLastFusion = 9;
constexpr std::int32_t kContentCurved = 10;
constexpr std::int32_t kContentCurvedCentred = 11;
constexpr std::int32_t kContentWaveform = 12;

// The segment flags of the section views an embedded area builds.
constexpr std::int32_t kEmbeddedSectionFlags = 7;

// Candidate ranks: any fitting view, one that shows the selection, one that shows it as asked.
constexpr std::int32_t kRankFits = 1;
constexpr std::int32_t kRankShowsSelection = 2;
constexpr std::int32_t kRankExact = 3;

bool IsFusionKind(std::int32_t kind)
{
    return kind >= kContentFirstFusion && kind <= kContentLastFusion;
}

bool IsSectionKind(std::int32_t kind)
{
    return (kind >= kContentFirstSection && kind <= kContentLastSection) || IsFusionKind(kind);
}

// The standard orientation a section or fusion kind shows: 7 the first, 8 the third, 9 the second.
std::int32_t SectionOrientationOf(std::int32_t kind)
{
    switch (kind) {
    case 7:
        return 1;
    case 8:
        return 3;
    case 9:
        return 2;
    default:
        return kind;
    }
}

using fusionviewkind::IsFusionSectionView;
using segmentshowing::IsSectionView;

// Flags of a view's segment; a view without a segment counts as ordinary.
std::int32_t SegmentFlagsOf(const ISegmentView* view)
{
    const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    return segment != nullptr ? segment->GetLinkFlags() : 0;
}

// One cell of a pane, found again after the view in it was replaced.
struct ContentCell {
    CMultipleViewPane* pane = nullptr;
    std::int32_t index = -1;

    ISegmentView* View() const { return pane != nullptr ? pane->GetView(index) : nullptr; }
};

ContentCell CellOf(ISegmentView* view)
{
    auto* pane = view != nullptr ? dynamic_cast<CMultipleViewPane*>(view->GetPane()) : nullptr;
    return pane != nullptr ? ContentCell{pane, pane->FindView(view)} : ContentCell{};
}

// Up to three section views to be linked, in the order they were built.
class LinkedSections {
public:
    std::size_t size() const { return m_count; }
    static constexpr std::size_t max_size() { return 3; }
    void push_back(ISectionView* view) { m_views[m_count++] = view; }
    ISectionView* operator[](std::size_t index) const { return m_views[index]; }

private:
    std::array<ISectionView*, 3> m_views{};
    std::size_t m_count = 0;
};

// Distributes a content over the new views (the general case of choosing the cells' content).
class ContentDistribution {
public:
    ContentDistribution(const LayoutContent& content, std::int32_t hostMode) : m_content(content), m_hostMode(hostMode)
    {
    }

    // `keepOrthogonal` answers the mode the linked sections start with.
    void Run(const std::vector<std::unique_ptr<CMultipleViewPane>>& oldPanes, CWorkingAreaWnd::ContentMap& contentMap,
             const std::function<bool()>& keepOrthogonal)
    {
        CollectReusableViews(oldPanes);
        LinkedSections linked;
        // Equal ranks keep their insertion order; walked backwards the ranking gives the highest
        // rank first and, within a rank, the entry added last first.
        std::multimap<std::int32_t, ISegmentView*> ranking;
        for (auto& [view, cell] : contentMap) {
            AddCandidates(view, cell);
            ranking.emplace(0, view);
            for (const auto& [rank, candidates] : cell.candidates)
                if (!candidates.empty())
                    ranking.emplace(rank, view);
        }
        std::set<ISegmentView*> handled;
        for (auto entry = ranking.rbegin(); entry != ranking.rend(); ++entry) {
            const auto [rank, view] = *entry;
            if (handled.count(view) != 0)
                continue;
            const CWorkingAreaWnd::CellContent& cellContent = contentMap.at(view);
            const ContentCell cell = CellOf(view);
            if (cell.pane == nullptr || cell.index < 0)
                continue;
            if (rank >= kRankFits && !MoveCandidateInto(cellContent, rank, view, cell))
                continue;
            // The segment that shows the cell now: after a move the candidate's, not the one of
            // the old pane that took the new view and goes with it.
            const ISegmentView* shown = cell.View();
            if (CSegment* segment = shown != nullptr ? shown->GetSegment() : nullptr)
                segment->SetLinkFlags(m_hostMode == CWorkingAreaWnd::kEmbeddedHostMode ? kEmbeddedSectionFlags : 0);
            handled.insert(view);
            if (rank != kRankExact)
                ShowKind(cellContent.kind, rank, cell);
            if (m_hostMode == CWorkingAreaWnd::kEmbeddedHostMode && IsFusionKind(cellContent.kind) &&
                linked.size() < linked.max_size())
                if (auto* section = dynamic_cast<ISectionView*>(cell.View()))
                    linked.push_back(section);
        }
        // The first three sections of kinds 7 to 9 an embedded area built (in walking order) are
        // linked as orthogonal views; the linker itself finds their roles or declines.
        if (linked.size() == linked.max_size())
            CreateOrthogonaler(linked[0], linked[1], linked[2], keepOrthogonal());
    }

private:
    // The views of the old panes that may move into a new cell, in the old panes' order.
    void CollectReusableViews(const std::vector<std::unique_ptr<CMultipleViewPane>>& oldPanes)
    {
        for (const auto& pane : oldPanes) {
            if (!pane)
                continue;
            for (ISegmentView* view : pane->GetViews(false, false)) {
                if (view == nullptr || IsFusionSectionView(view) || m_reusable.count(view) != 0)
                    continue;
                bool reusable = IsSectionView(view) || dynamic_cast<I3DView*>(view) != nullptr;
                if (!reusable && dynamic_cast<ISegmentImageView*>(view) != nullptr) {
                    const utility::intrusive_ptr<odm::SeriesBase_C> series =
                        workspace::GetViewServices().GetViewSeriesObject(*view, true);
                    reusable = series && series == m_content.primary.series;
                }
                if (reusable) {
                    m_order.push_back(view);
                    m_reusable.insert(view);
                    if (ShowsPrimary(*view))
                        m_showingPrimary.insert(view);
                }
            }
        }
    }

    bool ShowsPrimary(const ISegmentView& view) const
    {
        return m_content.primary.series &&
               segmentshowing::SameSelection(workspace::GetViewServices().GetViewImageSelection(view),
                                             m_content.primary);
    }

    // Asked once per old view: every new cell looks at every reusable view.
    bool IsShowingPrimary(ISegmentView* view) const { return m_showingPrimary.count(view) != 0; }

    // The new view `target` with the record of its cell.
    void AddCandidates(const ISegmentView* target, CWorkingAreaWnd::CellContent& cell) const
    {
        const std::int32_t kind = cell.kind;
        for (ISegmentView* view : m_order) {
            if (IsSectionKind(kind)) {
                if (!IsSectionView(view) || SegmentFlagsOf(view) != SegmentFlagsOf(target))
                    continue;
                cell.candidates[kRankFits].push_back(view);
                if (!IsShowingPrimary(view))
                    continue;
                cell.candidates[kRankShowsSelection].push_back(view);
                if (dynamic_cast<ISectionView*>(view)->GetSectionOrientation() == SectionOrientationOf(kind))
                    cell.candidates[kRankExact].push_back(view);
            } else if (kind == kContent3D) {
                if (dynamic_cast<I3DView*>(view) == nullptr)
                    continue;
                cell.candidates[kRankFits].push_back(view);
                if (IsShowingPrimary(view))
                    cell.candidates[kRankExact].push_back(view);
            } else if (kind == kContentProjection) {
                if (dynamic_cast<ISegmentImageView*>(view) != nullptr && !IsSectionView(view) &&
                    dynamic_cast<I3DView*>(view) == nullptr && IsShowingPrimary(view))
                    cell.candidates[kRankExact].push_back(view);
            }
        }
    }

    // Swaps the first still reusable candidate of the rank with the new view; false when none is
    // left (a lower rank of the view comes later).
    bool MoveCandidateInto(const CWorkingAreaWnd::CellContent& cellContent, std::int32_t rank, ISegmentView* view,
                           const ContentCell& cell)
    {
        const auto list = cellContent.candidates.find(rank);
        if (list == cellContent.candidates.end())
            return false;
        for (ISegmentView* candidate : list->second) {
            if (m_reusable.count(candidate) == 0)
                continue;
            const ContentCell from = CellOf(candidate);
            if (from.pane == nullptr || from.index < 0)
                continue;
            // The new cell takes the candidate first, while both views still lie in the new pane:
            // so the cell's segment takes the candidate in the new view's stead and the candidate
            // takes over the cell's layout node. Handing the new view to the old pane then hides
            // the candidate's window as the replaced one, so the cell shows it again.
            if (!cell.pane->ReplaceView(cell.index, candidate, false, true))
                continue;
            from.pane->ReplaceView(from.index, view, false, true);
            cell.pane->PlaceView(cell.index, true);
            m_reusable.erase(candidate);
            return true;
        }
        return false;
    }

    void ShowSelection(ISegmentView* view, const ImageSelection& selection, std::int32_t layer) const
    {
        ISegmentPane* pane = view != nullptr ? view->GetPane() : nullptr;
        CSegmentManager* manager = pane != nullptr ? pane->GetSegmentManager() : nullptr;
        if (manager != nullptr)
            manager->ShowSelectionInView(view, selection, layer, nullptr);
    }

    // Places a section view in the standard orientation through the centre of its volume.
    void PlaceSection(ISegmentView& view, std::int32_t orientation, std::int32_t role) const
    {
        zolib::Point3 center;
        workspace::GetSectionServices().GetSectionVolumeCenter(view, center);
        const zolib::Plane plane = MakeStandardSectionPlane(orientation, center);
        workspace::GetSectionServices().SetSectionOrthogonalRole(view, role);
        dynamic_cast<ISectionView&>(view).SetPlane(plane, true, nullptr, nullptr);
        workspace::GetSectionServices().SetSectionOrientation(view, orientation);
    }

    void ShowKind(std::int32_t kind, std::int32_t rank, const ContentCell& cell)
    {
        ISegmentView* view = cell.View();
        if (view == nullptr)
            return;
        const ImageSelection& selection = m_content.primary;
        if (kind >= kContentFirstSection && kind <= kContentLastSection) {
            ShowSection(*view, rank, kind, 0, 0);
        } else if (kind == kContent3D) {
            if (dynamic_cast<I3DView*>(view) != nullptr)
                ShowSelection(view, selection, 0);
            else
                workspace::GetThreeDViewServices().Open3DViewInCell(*view, selection);
        } else if (kind == kContentProjection) {
            workspace::GetSectionServices().OpenMIPViewInCell(*view, m_content);
        } else if (kind == kContentAnalysis) {
            workspace::GetQuantitativeAnalysisServices().OpenAnalysisViewInCell(*view, m_content.analysis);
            workspace::GetQuantitativeAnalysisServices().ShowAnalysisInTab(m_content.analysis);
        } else if (IsFusionKind(kind)) {
            ShowFusionSection(*view, rank, kind);
        } else if (kind == kContentCurved || kind == kContentCurvedCentred) {
            ShowCurved(*view, kind == kContentCurvedCentred, cell);
        } else if (kind == kContentWaveform) {
            workspace::GetWaveformServices().CreateWaveformView(*view, m_content.waveform);
        }
    }

    void ShowSection(ISegmentView& view, std::int32_t rank, std::int32_t orientation, std::int32_t role,
                     std::int32_t flags) const
    {
        if (IsSectionView(&view)) {
            if (rank == kRankFits)
                ShowSelection(&view, m_content.primary, 0);
            PlaceSection(view, orientation, role);
            return;
        }
        workspace::GetSectionServices().ReplaceWithSectionView(view, m_content.primary, m_content.viewSettings,
                                                               m_content.curvedPath.object, orientation, role, flags);
    }

    void ShowFusionSection(ISegmentView& view, std::int32_t rank, std::int32_t kind)
    {
        const std::int32_t orientation = SectionOrientationOf(kind);
        if (!m_content.secondary.series) {
            ShowSection(view, rank, orientation, orientation,
                        m_hostMode == CWorkingAreaWnd::kEmbeddedHostMode ? kEmbeddedSectionFlags : 0);
            return;
        }
        if (IsFusionSectionView(&view)) {
            if (rank == kRankFits) {
                ShowSelection(&view, m_content.primary, 0);
                ShowSelection(&view, m_content.secondary, 1);
            }
            PlaceSection(view, orientation, orientation);
            return;
        }
        ImageData::ViewSettings settings;
        if (CSegment* segment = view.GetSegment()) {
            segment->GetViewSettingsOfView(settings, &view, false);
            workspace::GetFusionServices().ClearHeldReferences(*segment, &view, false);
        }
        zolib::Point3 center;
        workspace::GetSectionServices().GetSelectionVolumeCenter(m_content.primary, center);
        const zolib::Plane plane = MakeStandardSectionPlane(orientation, center);
        ISegmentView* made = workspace::GetFusionServices().ReplaceWithFusionSectionView(view, plane, m_content.fusion,
                                                                                         settings, orientation);
        if (made == nullptr)
            return;
        workspace::GetFusionServices().RotateOrthogonalPlanes(*made, 1, 0);
        CWorkingAreaWnd::ApplyFusionSettingsToView(made, m_content);
    }

    void ShowCurved(ISegmentView& view, bool centred, const ContentCell& cell)
    {
        const std::int32_t projection = Settings::GetCPRProjectionMode() ? 1 : 0;
        ISegmentView* shown = &view;
        if (dynamic_cast<ICPRView*>(&view) != nullptr) {
            workspace::GetCurvedReformationServices().SetCPRCentered(view, centred);
            if (workspace::GetCurvedReformationServices().GetCPRProjectionMode(view) != projection)
                workspace::GetCurvedReformationServices().SetCPRProjectionMode(view, projection);
            ShowSelection(&view, m_content.primary, 0);
        } else {
            shown = workspace::GetCurvedReformationServices().CreateCPRView(
                view, m_content.primary, m_content.viewSettings, m_content.curvedPath.object, centred, projection);
            if (shown == nullptr)
                return;
            cell.pane->SetHidePinnedFrames(true);
        }
        if (workspace::GetCurvedReformationServices().SetCurvedMPRWorkingAreaView(*shown) &&
            Settings::GetCPRTransversalViews())
            workspace::GetCurvedReformationServices().ApplyCurvedMPRLayout(*shown, ImageSelection{m_content.primary},
                                                                           true);
    }

    const LayoutContent& m_content;
    const std::int32_t m_hostMode;
    std::vector<ISegmentView*> m_order;
    std::set<ISegmentView*> m_reusable;
    std::set<ISegmentView*> m_showingPrimary;
};

// Whether the application runs with its main frame (content is distributed only then).
bool HasApplicationMainFrame()
{
    return FindApplicationMainFrame() != nullptr;
}

}

void CWorkingAreaWnd::ChooseCellContent(ApplyScreenRecords& records, const LayoutContent* content)
{
    // The old panes that hold the three linked section views of an embedded area, by role, and
    // the one other old pane (the last one wins in both).
    std::array<std::optional<std::size_t>, 3> holders;
    // No other old pane while this is past the list.
    constexpr std::size_t kNoOtherPane = static_cast<std::size_t>(-1);
    std::size_t other = kNoOtherPane;
    if (m_hostMode == kEmbeddedHostMode) {
        for (std::size_t index = 0; index < records.oldPanes.size(); ++index) {
            const CMultipleViewPane* pane = records.oldPanes[index].get();
            ISegmentView* view = pane != nullptr ? pane->GetView(0) : nullptr;
            const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
            if (!IsSectionView(view) || segment == nullptr || !segment->IsLinkedPair()) {
                other = index;
                continue;
            }
            const std::int32_t role = workspace::GetSectionServices().GetSectionOrthogonalRole(*view);
            if (role >= 1 && role <= 3)
                holders[static_cast<std::size_t>(role - 1)] = index;
        }
    }

    if (m_hostMode == kEmbeddedHostMode && holders[0] && holders[1] && holders[2]) {
        std::vector<std::int32_t> ids;
        for (const auto& entry : m_panes)
            ids.push_back(entry.first);
        for (const std::int32_t id : ids) {
            const CMultipleViewPane* pane = FindPane(id);
            ISegmentView* view = pane != nullptr ? pane->GetView(0) : nullptr;
            const auto entry = view != nullptr ? records.contentMap.find(view) : records.contentMap.end();
            if (entry == records.contentMap.end())
                continue;
            const std::int32_t kind = entry->second.kind;
            if (IsFusionKind(kind)) {
                // Each holder changes places once: a second exchange would put the new pane back.
                std::optional<std::size_t>& holder = holders[static_cast<std::size_t>(SectionOrientationOf(kind) - 1)];
                if (!holder)
                    continue;
                ExchangePaneEntries(id, *holder, records);
                holder.reset();
                if (content != nullptr)
                    if (const CMultipleViewPane* moved = FindPane(id))
                        ApplyFusionSettingsToView(moved->GetView(0), *content);
            } else if (other != kNoOtherPane) {
                const CMultipleViewPane* otherPane = records.oldPanes[other].get();
                ISegmentView* otherView = otherPane != nullptr ? otherPane->GetView(0) : nullptr;
                if ((kind == kContentCurved || kind == kContentCurvedCentred) &&
                    dynamic_cast<ICPRView*>(otherView) != nullptr) {
                    workspace::GetCurvedReformationServices().SetCPRCentered(*otherView, kind == kContentCurvedCentred);
                    const std::int32_t projection = Settings::GetCPRProjectionMode() ? 1 : 0;
                    if (workspace::GetCurvedReformationServices().GetCPRProjectionMode(*otherView) != projection)
                        workspace::GetCurvedReformationServices().SetCPRProjectionMode(*otherView, projection);
                    if (Settings::GetCPRTransversalViews())
                        workspace::GetCurvedReformationServices().ApplyCurvedMPRLayout(
                            *otherView, workspace::GetCurvedReformationServices().GetCPRSeriesSubset(*otherView), true);
                }
                ExchangePaneEntries(id, other, records);
                other = kNoOtherPane;
            }
        }
        return;
    }

    if (content == nullptr || !content->HasContent() || records.contentMap.empty() || !HasApplicationMainFrame())
        return;
    ContentDistribution distribution(*content, m_hostMode);
    distribution.Run(records.oldPanes, records.contentMap, [this] {
        // The curved-MPR area keeps its sections orthogonal; the others start with the setting.
        const auto* embedded = dynamic_cast<const CEmbeddedWorkingAreaWnd*>(GetParent());
        return (embedded != nullptr && embedded->GetKind() == CEmbeddedWorkingAreaWnd::kKindCurvedMPR) ||
               Settings::GetKeepOrthogonal();
    });
}

void CWorkingAreaWnd::ExchangePaneEntries(std::int32_t newPaneId, std::size_t oldPaneIndex, ApplyScreenRecords& records)
{
    const auto entry = m_panes.find(newPaneId);
    if (entry == m_panes.end() || oldPaneIndex >= records.oldPanes.size() || !records.oldPanes[oldPaneIndex])
        return;
    std::unique_ptr<CMultipleViewPane>& oldPane = records.oldPanes[oldPaneIndex];
    const CMultipleViewPane* const fresh = entry->second.get();
    const CMultipleViewPane* const kept = oldPane.get();

    auto freshPalette = m_colorPalettes.find(fresh);
    auto keptPalette = records.oldPalettes.find(kept);
    std::unique_ptr<IColorPaletteView> paletteOfFresh;
    std::unique_ptr<IColorPaletteView> paletteOfKept;
    if (freshPalette != m_colorPalettes.end()) {
        paletteOfFresh = std::move(freshPalette->second);
        m_colorPalettes.erase(freshPalette);
    }
    if (keptPalette != records.oldPalettes.end()) {
        paletteOfKept = std::move(keptPalette->second);
        records.oldPalettes.erase(keptPalette);
    }
    if (paletteOfFresh)
        records.oldPalettes[fresh] = std::move(paletteOfFresh);
    if (paletteOfKept)
        m_colorPalettes[kept] = std::move(paletteOfKept);

    std::swap(entry->second, oldPane);
}

void CWorkingAreaWnd::ApplyFusionSettingsToView(ISegmentView* view, const LayoutContent& content)
{
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr || !content.secondary.series)
        return;
    segment->ApplyViewSettings(content.viewSettings, true, false, nullptr, nullptr);
    const FusionSettings& fusion = content.fusion;
    segment->SetFusedSeriesFrom(fusion);
    if (fusion.GetThirdSeries().series)
        segment->SetThirdSeriesFrom(fusion);
    auto* fusionView = dynamic_cast<IFusionView*>(view);
    const bool isFusionView = fusionView != nullptr && fusionView->IsFusionView();
    workspace::FusionServices& fusionViews = workspace::GetFusionServices();
    ColorMaps::ColorMap map;
    if (fusionViews.GetFusionColorMap(fusion, isFusionView ? view : nullptr, map))
        segment->SetFusionColorMap(view, map);
    segment->SetFusionTranslucency(fusion.GetTranslucency());
    segment->SetFusionMode(fusion.GetFusionMethod());
    if (!isFusionView)
        return;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    if (fusionViews.GetFusedValueRange(fusion, minimum, maximum))
        fusionView->SetFusedValueRange(minimum, maximum);
    if (fusionViews.GetBaseValueRange(fusion, minimum, maximum))
        fusionView->SetBaseValueRange(minimum, maximum);
}
