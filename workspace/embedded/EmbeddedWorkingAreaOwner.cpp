// What a frame's owner does with its embedded working area: opening one of a kind, showing it
// over the main working area, closing it with the main working area's selection given back,
// destroying it and handing it to another frame's owner; and how an area applies one of its
// layouts.
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/embedded/CMIRWorkingArea.h"
#include "workspace/embedded/CManualRegistrationWorkingArea.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/embedded/CWaveformWorkingArea.h"
#include "workspace/layouts/CLayoutInfoManager.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// The selection the layouts of the orthogonal area are filled from, and the selection of a
// registration's second series.
constexpr std::int32_t kOwnerSectionSelection = frames::ToKind(frames::ViewType::Section);
constexpr std::int32_t kOwnerFusedSelection = frames::ToKind(frames::ViewType::FusionSection);
// The fusion covers the whole view in the registration areas.
constexpr std::int32_t kOwnerWholeViewFusion = 4;
// The synchronisation the areas stop while they change the panes: the automatic one.
constexpr std::uint32_t kOwnerMagicSynchronisation = 2;
// The section views whose segments follow their partners after a layout.
constexpr std::int32_t kOwnerCoronalOrientation = 3;

class OrthogonalAreaFactory : public CEmbeddedWorkingAreaWnd::Factory {
public:
    bool IsKindOf(const CEmbeddedWorkingAreaWnd& area) const override
    {
        return area.GetKind() == CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR;
    }
    [[nodiscard]] CEmbeddedWorkingAreaWnd* Create() const override
    {
        return new (std::nothrow) COrthogonalMPRWorkingArea();
    }
};

// The segment manager of the calling thread's frame, or null.
CSegmentManager* OwnerSegmentManager()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr ? AsSegmentManager(frame->GetSegmentManager()) : nullptr;
}

void OwnerStopMagicSynchronisation()
{
    CSegmentManager* manager = OwnerSegmentManager();
    if (manager != nullptr && manager->GetSynchronisationMode() == kOwnerMagicSynchronisation)
        manager->StopSynchronisation();
}

// The frames read a series from the first argument of this code (null: every view repaints), so
// the area is not named.
void OwnerAnnounceChange()
{
    NotificationManagerHolder::Get().Send(kEmbeddedWorkingAreaChanged);
}

std::vector<CMultipleViewPane*> OwnerPanesOf(const CWorkingAreaWnd* area)
{
    std::vector<CMultipleViewPane*> panes;
    if (area != nullptr)
        area->GetPanes(panes);
    return panes;
}

bool OwnerWindowShown(const CWnd& window)
{
    return window.GetSafeHwnd() != nullptr && ::IsWindowVisible(window.GetSafeHwnd()) != FALSE;
}

// Makes the view the frame's selected view: the frame's selected view is that of the first pane
// with a selection, so every other pane of the thread frame's working areas (embedded ones
// included) lets its selection go, even when the view is its pane's selected view already; the
// view's own pane selects it only when it does not yet.
void OwnerSelectView(ISegmentView& view)
{
    auto* pane = dynamic_cast<CMultipleViewPane*>(view.GetPane());
    if (pane == nullptr)
        return;
    const std::int32_t cell = pane->FindView(&view);
    if (cell < 0)
        return;
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd())) {
        std::vector<IFrameWorkingArea*> frameAreas;
        frame->GetWorkingAreas(frameAreas, true);
        for (CWorkingAreaWnd* area : ToWorkingAreaWnds(frameAreas))
            for (CMultipleViewPane* other : OwnerPanesOf(area))
                if (other != nullptr && other != pane && other->GetSelectedCell() != -1)
                    other->SelectView(-1);
    }
    if (pane->GetSelectedView() != &view)
        pane->SelectView(cell);
}

// The main working area's view to select again when the area closes: the view at the remembered
// cell of the pane at the remembered position, else the first view.
ISegmentView* OwnerViewToReselect(const CWorkingAreaWnd* main, CEmbeddedWorkingAreaWnd::RememberedSelection remembered)
{
    if (main == nullptr)
        return nullptr;
    ISegmentView* chosen = nullptr;
    if (remembered.pane >= 0) {
        const std::vector<CMultipleViewPane*> panes = OwnerPanesOf(main);
        if (static_cast<std::size_t>(remembered.pane) < panes.size() && panes[remembered.pane] != nullptr)
            chosen = panes[remembered.pane]->GetView(remembered.cell);
    }
    return chosen != nullptr ? chosen : main->GetFirstView();
}

bool OwnerInnerHasSelectedView(const CWorkingAreaWnd* inner)
{
    for (CMultipleViewPane* pane : OwnerPanesOf(inner))
        if (pane != nullptr && pane->GetSelectedView() != nullptr)
            return true;
    return false;
}

IFrameView* OwnerAsFrameView(ISegmentView* view)
{
    return view != nullptr ? workspace::GetViewServices().AsFrameView(*view) : nullptr;
}

// The content of a registration area: the selection of the registration under edit fused with
// the registration's second series over the whole view.
LayoutContent OwnerRegistrationContent(const ImageSelection& selection, const CRegistrationParams& parameters)
{
    LayoutContent content;
    content.primary = selection;
    const utility::intrusive_ptr<odm::SeriesBase_C> second(
        dynamic_cast<odm::SeriesBase_C*>(parameters.secondSeries.get()));
    content.secondary = workspace::GetViewServices().BuildImageSelection(kOwnerFusedSelection, second, {});
    // The fusion pairs whole series: the selections' positions are the views' business.
    content.fusion.SetSeriesPair({content.primary.series, {}}, {content.secondary.series, {}}, parameters.correlation);
    content.fusion.SetDisplayType(kOwnerWholeViewFusion);
    content.fusion.SetRegistrationSwitch1(1);
    content.fusion.SetRegistrationSwitch2(1);
    return content;
}

}

CEmbeddedWorkingAreaWnd* OpenWithFactory(CEmbeddedWorkingAreaGenericOwner& owner, const LayoutContent& content,
                                         const CEmbeddedWorkingAreaWnd::Factory& factory)
{
    if (CEmbeddedWorkingAreaWnd* held = owner.GetEmbeddedWorkingArea(); held != nullptr && !factory.IsKindOf(*held)) {
        if (!held->CanClose())
            return nullptr;
        CloseEmbeddedWorkingArea(owner, true);
    }
    if (owner.GetEmbeddedWorkingArea() == nullptr) {
        CEmbeddedWorkingAreaWnd* created = factory.Create();
        if (created == nullptr)
            return nullptr;
        if (!created->CreateInOwner(&owner)) {
            delete created;
            return nullptr;
        }
    }
    ShowEmbeddedWorkingArea(owner);
    CEmbeddedWorkingAreaWnd* area = owner.GetEmbeddedWorkingArea();
    if (area != nullptr && area->ApplyLayout(area->GetInitialLayoutIndex(), content))
        return area;
    CloseEmbeddedWorkingArea(owner, true);
    return nullptr;
}

COrthogonalMPRWorkingArea* OpenOrthogonalMPR(CEmbeddedWorkingAreaGenericOwner& owner, const LayoutContent& content)
{
    return dynamic_cast<COrthogonalMPRWorkingArea*>(OpenWithFactory(owner, content, OrthogonalAreaFactory()));
}

CEmbeddedWorkingAreaWnd* OpenMIR(CEmbeddedWorkingAreaGenericOwner& owner, const ImageSelection& selection)
{
    state::Registrations* registrations = Global_C::Instance().GetRegistrations();
    const CRegistrationParams parameters =
        registrations != nullptr ? registrations->GetAutomaticRegistrationParams() : CRegistrationParams();
    return OpenWithFactory(owner, OwnerRegistrationContent(selection, parameters), CMIRWorkingArea::Factory());
}

CEmbeddedWorkingAreaWnd* OpenManualRegistration(CEmbeddedWorkingAreaGenericOwner& owner,
                                                const ImageSelection& selection)
{
    state::Registrations* registrations = Global_C::Instance().GetRegistrations();
    const CRegistrationParams parameters =
        registrations != nullptr ? registrations->GetManualRegistrationParams() : CRegistrationParams();
    return OpenWithFactory(owner, OwnerRegistrationContent(selection, parameters),
                           CManualRegistrationWorkingArea::Factory());
}

CWaveformWorkingArea* OpenWaveform(CEmbeddedWorkingAreaGenericOwner& owner,
                                   const utility::intrusive_ptr<IWaveform>& waveform)
{
    LayoutContent content;
    content.waveform = waveform;
    auto* area = dynamic_cast<CWaveformWorkingArea*>(OpenWithFactory(owner, content, CWaveformWorkingArea::Factory()));
    if (CWorkingAreaWnd* inner = area != nullptr ? area->GetInnerWorkingArea() : nullptr) {
        inner->SetScrollBarsVisible(false);
        if (inner->GetSafeHwnd() != nullptr) {
            inner->RecalcLayout(false, false, true);
            inner->UpdateScrollBars();
        }
    }
    return area;
}

COrthogonalMPRWorkingArea* OpenOrthogonalMPRForView(IFrameView& view)
{
    LayoutContent content;
    CLayoutInfoManager::BuildLayoutSelection(content, view, kOwnerSectionSelection);
    if (content.primary.series == nullptr)
        return nullptr;
    ISegmentView* segmentView = workspace::SegmentViewOf(view);
    if (const auto* fusion = dynamic_cast<const IFusionView*>(segmentView)) {
        content.fusion = fusion->GetFusionSettings();
        content.secondary = ImageSelection(content.fusion.GetFusedSeries().series, {});
    }
    auto* pane = segmentView != nullptr ? dynamic_cast<CMultipleViewPane*>(segmentView->GetPane()) : nullptr;
    CWorkingAreaWnd* area = pane != nullptr ? pane->GetWorkingAreaWnd() : nullptr;
    CEmbeddedWorkingAreaGenericOwner* owner = CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(area);
    if (owner == nullptr)
        return nullptr;
    // Inside its own orthogonal area the view's selection replaces what the area shows.
    if (CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(&view) != nullptr) {
        if (auto* orthogonal = dynamic_cast<COrthogonalMPRWorkingArea*>(owner->GetEmbeddedWorkingArea()))
            return orthogonal->ApplyLayout(orthogonal->GetInitialLayoutIndex(), content) ? orthogonal : nullptr;
    }
    return OpenOrthogonalMPR(*owner, content);
}

void ShowEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner)
{
    CEmbeddedWorkingAreaWnd* area = owner.GetEmbeddedWorkingArea();
    if (area == nullptr)
        return;
    CWorkingAreaWnd* main = ToWorkingAreaWnd(owner.GetMainWorkingArea());
    if (const auto remembered = area->GetRememberedSelection(); remembered.pane == -1 && remembered.cell == -1) {
        CEmbeddedWorkingAreaWnd::RememberedSelection taken{0, 0};
        const std::vector<CMultipleViewPane*> panes = OwnerPanesOf(main);
        for (std::size_t position = 0; position < panes.size(); ++position) {
            if (panes[position] != nullptr && panes[position]->GetSelectedCell() != -1) {
                taken = {static_cast<int>(position), panes[position]->GetSelectedCell()};
                break;
            }
        }
        area->SetRememberedSelection(taken);
    }
    OwnerStopMagicSynchronisation();
    CWorkingAreaWnd* inner = area->GetInnerWorkingArea();
    CSegmentManager* manager = OwnerSegmentManager();
    for (CMultipleViewPane* pane : OwnerPanesOf(inner)) {
        if (pane == nullptr)
            continue;
        pane->SetShown(true);
        CSegment* segment = pane->GetSegment();
        if (manager != nullptr && segment != nullptr && !segment->IsLinkedPair())
            manager->JoinRunningSynchronisation(segment);
        if (area->GetKind() == CEmbeddedWorkingAreaWnd::kKindCurvedMPR)
            continue;
        if (const auto* section = dynamic_cast<const ISectionView*>(pane->GetView(0)))
            if (COrthogonaler* linker = section->GetOrthogonalGroup())
                linker->SetKeepOrthogonal(Settings::GetKeepOrthogonal());
    }
    if (area->GetSafeHwnd() != nullptr) {
        area->ShowWindow(SW_SHOW);
        // A window made visible gets no show message on its first show: it is fitted here.
        owner.FitEmbeddedWorkingArea();
    }
    if (main != nullptr)
        main->ShowWorkingArea(false);
    if (inner != nullptr) {
        inner->ShowWorkingArea(true);
        if (ISegmentView* first = inner->GetFirstView())
            OwnerSelectView(*first);
    }
    OwnerAnnounceChange();
}

ISegmentView* CloseEmbeddedWorkingAreaView(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy)
{
    CEmbeddedWorkingAreaWnd* area = owner.GetEmbeddedWorkingArea();
    ISegmentView* chosen = nullptr;
    if (area != nullptr && OwnerWindowShown(*area)) {
        OwnerStopMagicSynchronisation();
        CWorkingAreaWnd* main = ToWorkingAreaWnd(owner.GetMainWorkingArea());
        CWorkingAreaWnd* inner = area->GetInnerWorkingArea();
        if (OwnerInnerHasSelectedView(inner))
            chosen = OwnerViewToReselect(main, area->GetRememberedSelection());
        if (main != nullptr)
            main->ShowWorkingArea(true);
        if (inner != nullptr)
            inner->ShowWorkingArea(false);
        area->ShowWindow(SW_HIDE);
        if (chosen != nullptr)
            OwnerSelectView(*chosen);
        area->OnClose(destroy);
        OwnerAnnounceChange();
    }
    if (area != nullptr) {
        area->SetRememberedSelection({});
        // The registration areas belong to one registration: they never wait for the next.
        const int kind = area->GetKind();
        if (destroy || kind == CEmbeddedWorkingAreaWnd::kKindManualRegistration ||
            kind == CEmbeddedWorkingAreaWnd::kKindMIR)
            DestroyEmbeddedWorkingArea(owner);
    }
    owner.OnEmbeddedWorkingAreaClosed();
    return chosen;
}

IFrameView* CloseEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy)
{
    return OwnerAsFrameView(CloseEmbeddedWorkingAreaView(owner, destroy));
}

void DestroyEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner)
{
    CEmbeddedWorkingAreaWnd* area = owner.GetEmbeddedWorkingArea();
    if (area == nullptr)
        return;
    // The owner lets go first: what the window's destruction sets off finds no area any more.
    owner.SetEmbeddedWorkingArea(nullptr);
    if (area->GetSafeHwnd() != nullptr)
        area->DestroyWindow();
    delete area;
}

void MoveEmbeddedWorkingAreaTo(CEmbeddedWorkingAreaGenericOwner& owner, CEmbeddedWorkingAreaGenericOwner& target)
{
    CEmbeddedWorkingAreaWnd* area = owner.GetEmbeddedWorkingArea();
    if (area == nullptr || &owner == &target)
        return;
    CEmbeddedWorkingAreaWnd* other = target.GetEmbeddedWorkingArea();
    if (other != nullptr && !OwnerWindowShown(*other)) {
        DestroyEmbeddedWorkingArea(target);
        other = nullptr;
    }
    target.SetEmbeddedWorkingArea(area);
    area->AttachToOwner(target);
    if (other != nullptr) {
        // The remembered selection belongs to the frame's main working area, not to the area.
        const CEmbeddedWorkingAreaWnd::RememberedSelection ours = area->GetRememberedSelection();
        area->SetRememberedSelection(other->GetRememberedSelection());
        other->SetRememberedSelection(ours);
        owner.SetEmbeddedWorkingArea(other);
        other->AttachToOwner(owner);
        ShowEmbeddedWorkingArea(target);
        return;
    }
    owner.SetEmbeddedWorkingArea(nullptr);
    if (CWorkingAreaWnd* main = ToWorkingAreaWnd(owner.GetMainWorkingArea()))
        main->ShowWorkingArea(true);
    OwnerAnnounceChange();
    ShowEmbeddedWorkingArea(target);
}

CWorkingAreaWnd* GetEmbeddedInnerWorkingArea(const CEmbeddedWorkingAreaGenericOwner& owner)
{
    const CEmbeddedWorkingAreaWnd* area = owner.GetEmbeddedWorkingArea();
    return area != nullptr ? area->GetInnerWorkingArea() : nullptr;
}

void CEmbeddedWorkingAreaWnd::AttachToOwner(CEmbeddedWorkingAreaGenericOwner& owner)
{
    for (CMultipleViewPane* pane : OwnerPanesOf(m_innerWorkingArea.get()))
        if (pane != nullptr)
            pane->SetOwnerFrame(owner.GetFrame());
    CWnd* host = owner.GetHostWindow();
    if (GetSafeHwnd() != nullptr && host != nullptr && host->GetSafeHwnd() != nullptr)
        SetParent(host);
    owner.FitEmbeddedWorkingArea();
}

bool CEmbeddedWorkingAreaWnd::ApplyLayout(int index, const LayoutContent& content)
{
    const std::vector<const Layouts::LAYOUTINFO*> layouts = GetLayouts();
    if (layouts.empty())
        return false;
    if (index < 0 || static_cast<std::size_t>(index) >= layouts.size())
        index = 0;
    const Layouts::LAYOUTINFO* chosen = layouts[static_cast<std::size_t>(index)];
    CLayoutInfoManager* store = CLayoutInfoManager::Get();
    if (chosen == nullptr || store == nullptr)
        return false;

    CSegmentManager* manager = OwnerSegmentManager();
    if (manager != nullptr && content.primary.series != nullptr &&
        workspace::GetSectionServices().CanBuildVolumeFromSelection(kOwnerSectionSelection, content.primary)) {
        // A group of linked section views that the area shows already takes the selection as one,
        // keeping its orthogonal planes where they still fit.
        for (CMultipleViewPane* pane : OwnerPanesOf(m_innerWorkingArea.get())) {
            ISegmentView* first = pane != nullptr ? pane->GetView(0) : nullptr;
            CSegment* segment = first != nullptr ? first->GetSegment() : nullptr;
            if (segment == nullptr || !segment->IsLinkedPair() || segment->GetGroupIndex() == -1)
                continue;
            manager->ShowSelectionInGroup(segment, content.primary);
            // The new selection may have replaced the pane's views: the layers go through the
            // view the segment shows now.
            ISegmentView* current = segment->GetViewAtOrAfter(false, nullptr);
            if (content.secondary.series != nullptr && current != nullptr) {
                manager->ShowFusedSeriesInView(current, content.secondary.series);
                manager->ShowThirdSeriesInView(current, content.fusion.GetThirdSeries().series);
            }
            break;
        }
    }

    // The store rebuilds the working area of the selected pane, which is this area's own while
    // the area is shown; it writes its run-time links into the layout, so it gets a copy.
    std::unique_ptr<Layouts::LAYOUTINFO> copy = chosen->Clone();
    if (copy == nullptr || !store->ApplyLayout(copy.get(), false, content))
        return false;
    for (CMultipleViewPane* pane : OwnerPanesOf(m_innerWorkingArea.get())) {
        if (pane == nullptr)
            continue;
        for (ISegmentView* view : pane->GetViews(false, false)) {
            const auto* section = dynamic_cast<const ISectionView*>(view);
            if (section == nullptr || section->GetSectionOrientation() != kOwnerCoronalOrientation)
                continue;
            if (auto* segment = dynamic_cast<CSegment_MPR*>(view->GetSegment()))
                segment->UpdateSynchronisation(false);
        }
    }
    OnLayoutApplied(index);
    return true;
}
