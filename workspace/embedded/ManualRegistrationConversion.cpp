// Turning a view into a fusion section view of the registration pair the manual registration
// edits, and back.
#include "workspace/embedded/CManualRegistrationWorkingArea.h"

#include "app/notify/NotificationCode.h"
#include "app/state/StateMembers.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/FusionViewKind.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SectionPlanes.h"
#include "workspace/segments/SegmentNotifications.h"

namespace {

// The selection mode of the registration pair's series, without image list.
constexpr std::int32_t kRegistrationSelectionMode = 147;
// The fused image covers the whole view.
constexpr std::int32_t kWholeViewDisplayType = 4;
// The view mode of a view in which a manual registration is edited.
constexpr std::int32_t kManualRegistrationViewMode = 18;
constexpr std::int32_t kManualRegistrationCorrelationType = 6;
constexpr std::int32_t kAxialOrientation = 1;

// A null series, or one that is not a SeriesBase_C, reaches BuildImageSelection as a null series
// object.
ImageSelection RegistrationSelectionOf(const utility::intrusive_ptr<odm::Series>& series)
{
    const auto seriesObject = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    return workspace::GetViewServices().BuildImageSelection(kRegistrationSelectionMode, seriesObject, {});
}

// Where the fusion section view is to lie and whether it follows the selected point.
struct RegistrationPlacement {
    // Keeps its default value when the view is neither a section view nor an image view whose
    // plane its segment can give.
    zolib::Plane plane;
    bool online = true;
    std::int32_t orientation = 0;
};

// An image view lies in the plane of the image its segment shows in it.
RegistrationPlacement PlacementOfView(const ISegmentView& view, const CSegment* segment)
{
    RegistrationPlacement placement;
    // Tested before the image view, so a view with both interfaces gives its own section plane,
    // online state and orientation.
    if (const auto* section = dynamic_cast<const ISectionView*>(&view)) {
        placement.plane = section->GetSectionPlane();
        placement.online = section->IsOnline();
        placement.orientation = section->GetSectionOrientation();
    } else if (dynamic_cast<const ISegmentImageView*>(&view) != nullptr && segment != nullptr) {
        // A separate local keeps the placement's plane at its default when the lookup fails.
        zolib::Plane plane;
        if (segment->GetImagePlaneOfView(&view, plane))
            placement.plane = plane;
    }
    return placement;
}

// Switches the fusion display off and resets the view mode only where it is 18, so a view in
// another mode keeps it. The view object itself is not replaced.
void ConvertViewBack(ISegmentView& view)
{
    const auto* fusion = dynamic_cast<const IFusionView*>(&view);
    workspace::FusionServices& fusionViews = workspace::GetFusionServices();
    if (fusion != nullptr && fusion->IsFusionView() && fusionViews.IsFusionDisplayOn(view))
        fusionViews.SetFusionShown(view, false);
    workspace::ViewServices& views = workspace::GetViewServices();
    if (views.GetViewMode(view) == kManualRegistrationViewMode)
        views.SetViewMode(view, 0);
}

}

// Null parameters mean the way back. Otherwise the placement and settings are read from the old
// view first, the view is replaced if needed, and the remaining steps work on the converted view
// only.
void ConvertViewForManualRegistration(ISegmentView* view, const CRegistrationParams* parameters)
{
    if (view == nullptr)
        return;
    if (parameters == nullptr) {
        ConvertViewBack(*view);
        return;
    }

    const ImageSelection base = RegistrationSelectionOf(parameters->firstSeries);
    const ImageSelection fused = RegistrationSelectionOf(parameters->secondSeries);
    FusionSettings fusion;
    // The first series is the base and the second is fused onto it. The correlation may be null,
    // which the mode choice below allows for.
    fusion.SetSeriesPair({base.series, {}}, {fused.series, {}}, parameters->correlation);
    fusion.SetDisplayType(kWholeViewDisplayType);
    fusion.SetRegistrationSwitch1(1);

    CSegment* segment = view->GetSegment();
    RegistrationPlacement placement = PlacementOfView(*view, segment);
    // A view of another series (or of none) is placed axially through the base volume's centre.
    const auto shown = workspace::GetViewServices().GetViewSeriesObject(*view, true);
    // Compares object identity, with both sides as odm::Series pointers. A view showing the second
    // series therefore gets orientation 1 and the centre plane, but keeps the online state read
    // above.
    if (!shown || static_cast<const odm::Series*>(shown.get()) != parameters->firstSeries.get()) {
        zolib::Point3 centre;
        workspace::GetSectionServices().GetSelectionVolumeCenter(base, centre);
        placement.plane = MakeStandardSectionPlane(kAxialOrientation, centre);
        placement.orientation = kAxialOrientation;
    }

    ImageData::ViewSettings settings;
    if (segment != nullptr) {
        segment->GetViewSettingsOfView(settings, view, false);
        workspace::GetFusionServices().ClearHeldReferences(*segment, view, false);
    }

    ISegmentView* converted = view;
    // A view that already is a fusion section view stays in place; the plane, pair, settings and
    // orientation built above go only into a newly made one.
    if (!fusionviewkind::IsFusionSectionView(view)) {
        converted = workspace::GetFusionServices().ReplaceWithFusionSectionView(*view, placement.plane, fusion,
                                                                                settings, placement.orientation);
        if (converted == nullptr)
            return;
    }

    // The switch is set only on a difference: a section view that was offline makes its
    // replacement offline, while a plain image view brings the default of true.
    if (auto* section = dynamic_cast<ISectionView*>(converted);
        section != nullptr && section->IsOnline() != placement.online)
        section->SetOnlineSwitch(placement.online);
    workspace::GetFusionServices().SetFusionShown(*converted, true);
    // A correlation of type 6 gives mode 18, the one ConvertViewBack looks for; no correlation or
    // another type gives mode 0.
    const bool manual =
        parameters->correlation != nullptr && parameters->correlation->GetType() == kManualRegistrationCorrelationType;
    workspace::GetViewServices().SetViewMode(*converted, manual ? kManualRegistrationViewMode : 0);
    // Sent last, so that receivers find the fusion display and view mode already set.
    if (converted->IsSelectedInPane())
        SendSegmentNotification(NotificationCode::ActiveViewChanged);
}
