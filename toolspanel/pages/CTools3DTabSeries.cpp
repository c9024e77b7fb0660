// The 3D page's lists: the series a 3D view can show, the series that can be fused with the active
// 3D view's series, the structures that can clip the section planes, and what closing a study
// takes out of the two series lists.
#include "toolspanel/pages/CTools3DTab.h"

#include "app/core/LanguagePacks.h"
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "studies/StudiesContainer_C.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SeriesPrompt.h"
#include "toolspanel/pages/FusionCandidates.h"
#include "toolspanel/pages/StructureEntry.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>

namespace {

using SeriesRef = browser::SeriesRef;
using StructurePtr = utility::intrusive_ptr<IStructure>;

// The RT ROI interpreted type the list marks.
constexpr int kMarkedRoiType = 1;

// Handed to the selectors as a function, so the open series are fetched when a list is filled.
// Without open studies the result is an empty list.
browser::SeriesRefList OpenSeriesOf3DPage()
{
    IOpenStudies* open = GetOpenStudies();
    StudiesContainer_C* container = open != nullptr ? open->GetStudiesContainer() : nullptr;
    return container != nullptr ? container->GetAllSeries(true) : browser::SeriesRefList{};
}

// The item whose series is `series` (null: the "none" item), or -1.
int FindSeriesItemOf(const CSeriesSelectionCtrl& selector, const SeriesRef& series)
{
    for (int index = 0; index < selector.GetCount(); ++index) {
        if (selector.GetSeriesAt(index) == series)
            return index;
    }
    return -1;
}

// The series is locked while its UID is read, and the returned string is made before the lock is
// released. A null series gives an empty string.
std::string StudyUidOf(const SeriesRef& series)
{
    if (!series)
        return {};
    const std::lock_guard lock(series->GetLock());
    return series->GetStudyInstanceUID();
}

// Takes the study's series out of the selector, letting go of them; true when its selection was
// one of them. The other items keep their order, and the selection when it stays.
bool RemoveStudySeries(CSeriesSelectionCtrl& selector, const std::string& studyUid)
{
    struct Item {
        std::wstring text;
        SeriesRef series;
        bool selected;
    };
    // The list is rebuilt from these copies instead of deleting single items. Example: items none,
    // A, B, C with B selected at index 2; when the study of A closes, none, B, C remain and B is
    // selected at index 1.
    std::vector<Item> kept;
    bool selectionGoes = false;
    for (int index = 0; index < selector.GetCount(); ++index) {
        SeriesRef series = selector.GetSeriesAt(index);
        const bool selected = index == selector.GetCurSel();
        // The null test keeps the "none" item in the list: its study UID reads as empty and would
        // otherwise match an empty argument.
        if (series && StudyUidOf(series) == studyUid) {
            selectionGoes = selectionGoes || selected;
            continue;
        }
        kept.push_back({selector.GetLBText(index), std::move(series), selected});
    }
    // Nothing belonged to the study, so the control is left untouched, selection included.
    if (kept.size() == static_cast<std::size_t>(selector.GetCount()))
        return false;
    selector.ResetContent();
    int selection = -1;
    for (const Item& item : kept) {
        const int at = selector.InsertSeriesItem(selector.GetCount(), item.text, item.series);
        if (item.selected)
            selection = at;
    }
    // Stays -1 when the selected item was taken out or none was selected; only the first case
    // returns true.
    selector.SetCurSel(selection);
    return selectionGoes;
}

// The structures of the series in the structure order, each once.
std::vector<StructurePtr> SortedStructuresOf(const SeriesRef& series)
{
    // Null entries are dropped and the first occurrence of a structure wins. The search through
    // the result, rather than a sorted set, preserves the order.
    std::vector<StructurePtr> structures = SortStructures(GetRoiServices().GetStructuresForSeries(series));
    std::vector<StructurePtr> unique;
    for (StructurePtr& structure : structures) {
        if (structure && std::find(unique.begin(), unique.end(), structure) == unique.end())
            unique.push_back(std::move(structure));
    }
    return unique;
}
}

// Fills the list only. Choosing the item and enabling the control is left to SelectCurrentSeries,
// which has to run after this.
void CTools3DTab::FillSeries()
{
    if (m_seriesSelector.GetSafeHwnd() == nullptr)
        return;
    m_seriesSelector.ResetContent();
    m_seriesSelector.FillSeries(
        OpenSeriesOf3DPage, [](const SeriesRef& series) { return CanShowIn3D(series); }, nullptr, -1);
}

void CTools3DTab::FillFusedSeries()
{
    if (m_fusedSelector.GetSafeHwnd() == nullptr)
        return;
    // Emptied before any of the early returns, so without an active 3D view or a series in it the
    // list stays empty and SelectCurrentFusedSeries disables it.
    m_fusedSelector.ResetContent();
    m_fusedSelector.SetCaption(toolspanel::SeriesPromptCaption());
    const ThreeDTarget active = Active3DView();
    if (!active)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const SeriesRef base = threeD.GetViewSeries(*active.rendering);
    if (!base)
        return;
    // The "none" item goes in first, at index 0, and only where fusion is available. Its null
    // series is what FindSeriesItemOf matches when nothing is fused.
    if (threeD.IsFusionAvailable(*active.rendering, false))
        m_fusedSelector.InsertSeriesItem(0, LoadResourceStringPart(IDS_NONE_SERIES, -1), nullptr);
    // The base series is captured by value, so the filter holds its own reference to it.
    m_fusedSelector.FillSeries(
        OpenSeriesOf3DPage, [base](const SeriesRef& candidate) { return toolspanel::CanFuseWith(base, candidate); },
        nullptr, -1);
}

void CTools3DTab::SelectCurrentSeries()
{
    if (m_seriesSelector.GetSafeHwnd() == nullptr)
        return;
    IFrameView* active = toolspanel::ActiveFrameView();
    IFrameSegment* segment = active != nullptr ? active->GetFrameSegment() : nullptr;
    // Enabling depends on the segment of the active view: a segment that is part of a linked pair
    // blocks the choice even when the list has items.
    const bool enabled =
        m_seriesSelector.GetCount() > 0 && segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment);
    toolspanel::SetEnabledWhenDifferent(m_seriesSelector, enabled);
    toolspanel::SetEnabledWhenDifferent(m_seriesLabel, enabled);
    IFrameView* view = LiveView();
    C3DView* rendering = view != nullptr ? view->As3DView() : nullptr;
    // Only a view that is itself 3D has a current item; for any other, linked ones included, the
    // selection is cleared.
    const int item = rendering != nullptr
                         ? FindSeriesItemOf(m_seriesSelector, GetThreeDViewServices().GetViewSeries(*rendering))
                         : -1;
    // Written only when different, so repeated updates do not set the same selection again.
    if (m_seriesSelector.GetCurSel() != item)
        m_seriesSelector.SetCurSel(item);
}

void CTools3DTab::SelectCurrentFusedSeries()
{
    if (m_fusedSelector.GetSafeHwnd() == nullptr)
        return;
    const ThreeDTarget active = Active3DView();
    // Without an active 3D view the old selection stays visible and the control is merely disabled
    // below.
    if (active) {
        // With nothing fused this finds the "none" item, or gives -1 where that item was not
        // inserted.
        const int item = FindSeriesItemOf(m_fusedSelector, GetThreeDViewServices().GetFusedSeries(*active.rendering));
        if (m_fusedSelector.GetCurSel() != item)
            m_fusedSelector.SetCurSel(item);
    }
    const bool enabled = active && m_fusedSelector.GetCount() > 0;
    toolspanel::SetEnabledWhenDifferent(m_fusedSelector, enabled);
    toolspanel::SetEnabledWhenDifferent(m_fusedLabel, enabled);
}

void CTools3DTab::EmptyClipStructures()
{
    // The items go before the structures they point to are let go, so no item is left with the
    // address of a released structure.
    if (m_clipChoice.GetSafeHwnd() != nullptr)
        m_clipChoice.ResetContent();
    m_clipStructures.clear();
}

// Runs in three steps: decides whether there is anything to clip, rebuilds the items if needed,
// then selects the view's clipping structure. It relies on m_checks being current.
void CTools3DTab::FillClipStructures(bool refresh)
{
    if (m_clipChoice.GetSafeHwnd() == nullptr)
        return;
    // The structure clips the section planes, so with none of them checked the list has no use.
    // Being emptied, it is rebuilt by the next call with a plane checked, even in refresh mode.
    if (m_checks[kAxial] == 0 && m_checks[kCoronal] == 0 && m_checks[kSagittal] == 0) {
        EmptyClipStructures();
        toolspanel::SetEnabledWhenDifferent(m_clipChoice, false);
        return;
    }
    const bool rebuild = !refresh || m_clipChoice.GetCount() == 0;
    if (rebuild)
        EmptyClipStructures();
    ThreeDViewServices& threeD = GetThreeDViewServices();
    IFrameView* view = LiveView();
    C3DView* rendering = view != nullptr ? view->As3DView() : nullptr;
    const SeriesRef series = rendering != nullptr ? threeD.GetViewSeries(*rendering) : nullptr;
    // A series implies a rendering, which makes the dereference in the second condition valid. In
    // a projection the list is disabled; in refresh mode its existing items stay for later.
    if (!series || (threeD.GetDisplayFlags(*rendering) & frames::kProjectionShown) != 0) {
        toolspanel::SetEnabledWhenDifferent(m_clipChoice, false);
        return;
    }
    if (rebuild) {
        // Must be the first item: the selection loop below starts at 1, and OnClipStructureChosen
        // treats index 0 as no structure.
        m_clipChoice.AddItem(LoadResourceStringPart(IDS_NONE, -1), 0);
        RoiServices& rois = GetRoiServices();
        const auto add = [this, &rois](const StructurePtr& structure, const SeriesRef& of, bool marked) {
            const std::wstring text = (marked ? L"* " : L"") + toolspanel::StructureEntryText(*structure, of.get());
            const auto data = reinterpret_cast<DWORD_PTR>(structure.get());
            const int item = m_clipChoice.AddItem(text, data);
            m_clipChoice.SetItemColor(item, toolspanel::StructureEntryColour(*structure));
            // The item stores only the address; this entry keeps the structure alive and lets
            // OnClipStructureChosen find it again.
            m_clipStructures.push_back(structure);
        };
        bool markedOne = false;
        for (const StructurePtr& structure : SortedStructuresOf(series)) {
            // Only the first structure of the marked type gets the asterisk: with types 1, 2, 1 in
            // sorted order, the first is marked and the third is not.
            const bool marked = !markedOne && rois.GetRoiInterpretedTypeId(*structure) == kMarkedRoiType;
            markedOne = markedOne || marked;
            add(structure, series, marked);
        }
        Global_C* global = Global_C::Existing();
        state::Registrations* registrations = global != nullptr ? global->GetRegistrations() : nullptr;
        if (Settings::Get3DViewShowVoisFromCorrelatedSeries() && registrations != nullptr) {
            for (const utility::intrusive_ptr<odm::Series>& other : registrations->GetCorrelatedSeries(series.get())) {
                const SeriesRef correlated = other ? utility::downcast<odm::SeriesBase_C>(other) : nullptr;
                // The series' own structures are already listed, and a series that is not a
                // SeriesBase_C comes out null here.
                if (!correlated || correlated == series)
                    continue;
                for (const StructurePtr& structure : SortedStructuresOf(correlated)) {
                    // A structure can turn up under several correlated series; it is listed once,
                    // under the series that brought it first.
                    if (std::find(m_clipStructures.begin(), m_clipStructures.end(), structure) ==
                        m_clipStructures.end())
                        add(structure, correlated, false);
                }
            }
        }
    }
    const StructurePtr clipping = threeD.GetClippingStructure(*rendering);
    // Index 0, "none", also stands when the clipping structure is not among the items.
    int selected = 0;
    for (int index = 1; clipping && index < m_clipChoice.GetCount(); ++index) {
        if (m_clipChoice.GetItemData(index) == reinterpret_cast<DWORD_PTR>(clipping.get()))
            selected = index;
    }
    if (m_clipChoice.GetCurSel() != selected)
        m_clipChoice.SetCurSel(selected);
    toolspanel::SetEnabledWhenDifferent(m_clipChoice, true);
}

void CTools3DTab::OnBeforeCloseStudy(const std::optional<std::string>& studyUid)
{
    if (m_seriesSelector.GetSafeHwnd() == nullptr || m_fusedSelector.GetSafeHwnd() == nullptr)
        return;
    if (studyUid) {
        RemoveStudySeries(m_seriesSelector, *studyUid);
        // Selection and fused series are read before the removal, which takes the item away; the
        // reference keeps the series available for the comparison below.
        const int selected = m_fusedSelector.GetCurSel();
        const SeriesRef fused = selected >= 0 ? m_fusedSelector.GetSeriesAt(selected) : nullptr;
        if (RemoveStudySeries(m_fusedSelector, *studyUid)) {
            const ThreeDTarget active = Active3DView();
            ThreeDViewServices& threeD = GetThreeDViewServices();
            // The selected item may differ from what the active view fuses, so the fusion settings
            // are reset to their defaults only when the two match.
            if (active && fused && threeD.GetFusedSeries(*active.rendering) == fused)
                threeD.SetFusionSettings(*active.rendering, FusionSettings{});
        }
    } else {
        // No study UID means that all studies are closing, so both lists are emptied completely.
        m_seriesSelector.ResetContent();
        m_fusedSelector.ResetContent();
    }
    // Only the item counts matter here; the linked-pair and active-view conditions are applied by
    // the next SelectCurrentSeries and SelectCurrentFusedSeries.
    const bool seriesLeft = m_seriesSelector.GetCount() > 0;
    const bool fusedLeft = m_fusedSelector.GetCount() > 0;
    toolspanel::SetEnabledWhenDifferent(m_seriesSelector, seriesLeft);
    toolspanel::SetEnabledWhenDifferent(m_seriesLabel, seriesLeft);
    toolspanel::SetEnabledWhenDifferent(m_fusedSelector, fusedLeft);
    toolspanel::SetEnabledWhenDifferent(m_fusedLabel, fusedLeft);
}
