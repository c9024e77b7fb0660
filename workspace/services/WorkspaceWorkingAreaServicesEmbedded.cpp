// The frames' side of the embedded working areas: which area holds a view, its kind, window,
// inner working area, layouts and title, opening, re-filling and closing it over an owner.
//
// The frames carry a selection as the view services' opaque image selection: it comes in as that
// selection's series and position key.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"
#include "workspace/embedded/CWaveformWorkingArea.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"
#include "workspace/layouts/LayoutContent.h"

#include <memory>
#include <vector>

namespace {

// The owner of the frame whose embedded area holds the view, with that area; both null when the
// view lies in no embedded area.
struct EmbeddedServicesPlace {
    CEmbeddedWorkingAreaWnd* area = nullptr;
    CEmbeddedWorkingAreaGenericOwner* owner = nullptr;
};

EmbeddedServicesPlace EmbeddedServicesPlaceOf(IFrameView& view)
{
    EmbeddedServicesPlace place;
    place.area = CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(&view);
    if (place.area != nullptr)
        place.owner = CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(place.area->GetInnerWorkingArea());
    return place;
}

LayoutContent EmbeddedServicesContentOf(const std::shared_ptr<CImageSelection>& selection)
{
    LayoutContent content;
    if (selection != nullptr)
        content.primary = GetViewBaseServices().GetSelectionSubset(*selection);
    return content;
}

constexpr int kEmbeddedServicesManualRegistration = CEmbeddedWorkingAreaWnd::kKindManualRegistration;
constexpr int kEmbeddedServicesMIR = CEmbeddedWorkingAreaWnd::kKindMIR;

}

int WorkspaceWorkingAreaServices::GetEmbeddedKind(IFrameView& view)
{
    const CEmbeddedWorkingAreaWnd* area = CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(&view);
    return area != nullptr ? area->GetKind() : 0;
}

IFrameView* WorkspaceWorkingAreaServices::CloseEmbeddedWorkingArea(IFrameView& view)
{
    // The frames close an area for a view when what it shows goes away: it goes with it.
    const EmbeddedServicesPlace place = EmbeddedServicesPlaceOf(view);
    return place.owner != nullptr ? ::CloseEmbeddedWorkingArea(*place.owner, true) : nullptr;
}

void WorkspaceWorkingAreaServices::CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy)
{
    ::CloseEmbeddedWorkingArea(owner, destroy);
}

CWnd* WorkspaceWorkingAreaServices::GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area)
{
    return &area;
}

int WorkspaceWorkingAreaServices::GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area)
{
    return area.GetKind();
}

int WorkspaceWorkingAreaServices::GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd& area)
{
    // Each kind keeps the index of the layout it applied last as its initial one.
    return area.GetInitialLayoutIndex();
}

void WorkspaceWorkingAreaServices::ShowWaveformContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                                                       const utility::intrusive_ptr<IWaveform>& waveform)
{
    LayoutContent content;
    content.waveform = waveform;
    area.ApplyLayout(layoutIndex, content);
}

CEmbeddedWorkingAreaWnd* WorkspaceWorkingAreaServices::OpenWaveformWorkingArea(
    CEmbeddedWorkingAreaGenericOwner& owner, const utility::intrusive_ptr<IWaveform>& waveform)
{
    return OpenWaveform(owner, waveform);
}

IFrameWorkingArea* WorkspaceWorkingAreaServices::GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area)
{
    return area.GetInnerWorkingArea();
}

int WorkspaceWorkingAreaServices::GetEmbeddedLayoutCount(IFrameView& view)
{
    CEmbeddedWorkingAreaWnd* area = CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(&view);
    return area != nullptr ? static_cast<int>(area->GetLayouts().size()) : 0;
}

CEmbeddedWorkingAreaWnd* WorkspaceWorkingAreaServices::OpenRegistrationArea(
    CEmbeddedWorkingAreaGenericOwner& owner, int kind, const std::shared_ptr<CImageSelection>& selection)
{
    const ImageSelection subset = EmbeddedServicesContentOf(selection).primary;
    if (kind == kEmbeddedServicesManualRegistration)
        return OpenManualRegistration(owner, subset);
    if (kind == kEmbeddedServicesMIR)
        return OpenMIR(owner, subset);
    return nullptr;
}

utility::intrusive_ptr<IWaveform> WorkspaceWorkingAreaServices::GetWaveformOfView(IFrameView& view)
{
    const auto* area =
        dynamic_cast<const CWaveformWorkingArea*>(CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(&view));
    return area != nullptr ? area->GetWaveform() : nullptr;
}

CEmbeddedWorkingAreaWnd* WorkspaceWorkingAreaServices::GetEmbeddedWorkingAreaOfView(IFrameView& view)
{
    return CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(&view);
}

std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> WorkspaceWorkingAreaServices::GetLayoutVariants(
    CEmbeddedWorkingAreaWnd& area)
{
    std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> variants;
    for (const Layouts::LAYOUTINFO* layout : area.GetLayouts())
        if (layout != nullptr)
            if (std::unique_ptr<Layouts::LAYOUTINFO> copy = layout->Clone())
                variants.push_back(std::move(copy));
    return variants;
}

std::wstring WorkspaceWorkingAreaServices::GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd& area)
{
    return area.GetTitle();
}

void WorkspaceWorkingAreaServices::ShowSelectionContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                                                        const std::shared_ptr<CImageSelection>& selection)
{
    area.ApplyLayout(layoutIndex, EmbeddedServicesContentOf(selection));
}

bool WorkspaceWorkingAreaServices::CanClose(CEmbeddedWorkingAreaWnd& area)
{
    return area.CanClose();
}

CEmbeddedWorkingAreaWnd* WorkspaceWorkingAreaServices::OpenOrthogonalMPRForView(IFrameView& view)
{
    return ::OpenOrthogonalMPRForView(view);
}
