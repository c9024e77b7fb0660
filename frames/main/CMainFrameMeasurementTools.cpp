// The measurement tool commands of the main frame: a tool is the measurement manager's current
// type together with the frame's measuring view mode, so every command sets both, in an order
// that lets one tool replace another without passing through "no tool".
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/HasFailedObject.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/FrameKeys.h"
#include "settings/ViewKindSettings.h"

#include <memory>
#include <mutex>
#include <string>

namespace {

// How a command switches its tool off when it is on.
enum class ToolStop {
    Plain,     // the view mode 0, then the type NONE
    KeepType,  // the view mode 0 alone (the type stays), then the tool change announced
    TypeFirst, // the type NONE, then the view mode 0, then the tool change announced
    Announced  // as Plain, then the tool change announced once more
};

// How a command switches its tool on.
enum class ToolStart {
    Plain,            // the type, then the measuring view mode
    ValueRatio,       // a value ratio begun without a seed
    SeededValueRatio, // a value ratio begun with the active measurement of the active view
};

struct MeasurementToolCommand {
    UINT id;
    frames::MeasurementType type;
    ToolStop stop;
    ToolStart start;
    bool repaint;      // the active view repaints at the end
    bool experimental; // does nothing unless the experimental switch is on
};

constexpr MeasurementToolCommand kMeasurementToolCommands[] = {
    {ID_MEASURE_DISTANCE_ANGLE, frames::ANGLE, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASURE_DISTANCE, frames::DISTANCE, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_DENSITY_AREA, frames::AREA, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASURE_MARKER, frames::MARKER, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASURE_ELLIPSE_MARKER, frames::ELLIPSE_MARKER, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASURE_ANNOTATION, frames::TEXT, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASURE_RECTANGLE, frames::RECTANGLE, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASURE_ELLIPSE, frames::ELLIPSE, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_DENSITY_PROFILE, frames::PROFILE, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_SPOT_DENSITY, frames::PROBE, ToolStop::KeepType, ToolStart::Plain, true, false},
    {ID_ANNOTATIONS_COBB, frames::COBB, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_MEASUREMENT_RATIO, frames::RATIO, ToolStop::Plain, ToolStart::Plain, true, false},
    {ID_VALUE_RATIO, frames::VALUE_RATIO, ToolStop::TypeFirst, ToolStart::ValueRatio, false, false},
    {ID_VALUE_RATIO_ADD, frames::VALUE_RATIO, ToolStop::TypeFirst, ToolStart::SeededValueRatio, false, false},
    {ID_ELLIPSE_RATIO, frames::ELLIPSE_RATIO, ToolStop::Announced, ToolStart::Plain, false, true},
    {ID_RECTANGLE_RATIO, frames::RECTANGLE_RATIO, ToolStop::Announced, ToolStart::Plain, false, true},
};

const MeasurementToolCommand* FindMeasurementToolCommand(UINT id)
{
    for (const MeasurementToolCommand& command : kMeasurementToolCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

void AnnounceMeasurementToolChange()
{
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementToolChanged);
}

// Whether the view shows an image (through its view of series objects).
bool MeasuringViewShowsImage(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    return context != nullptr && context->GetCurrentImage() != nullptr;
}

// Whether the kind of the view accepts a measurement tool of the type: a CPR view by the
// types it measures, a section view while its section is valid, an image view that shows an
// image without playing cine; no other view.
bool MeasuringViewAccepts(IFrameView& view, int type)
{
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::CurvedReformation))
        return view.CprSupportsMeasurementType(type);
    if (CSectionView* section = GetSectionViewServices().AsSectionView(view))
        return GetSectionViewServices().HasValidSection(*section);
    if (IFrameImageView* image = view.AsFrameImageView())
        return MeasuringViewShowsImage(view) && !image->IsCinePlaying();
    return false;
}

// The cardiothoracic ratio needs a "CR" or "DX" image (exactly so spelt) whose stored object
// did not fail to load.
bool ViewTakesCtr(IFrameView& view)
{
    IFrameImageView* imageView = view.AsFrameImageView();
    if (imageView == nullptr || frames::HasFailedObject(*imageView))
        return false;
    CViewContext* context = view.GetViewContext();
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (!image)
        return false;
    const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
    if (!series)
        return false;
    std::string modality;
    {
        std::lock_guard<std::recursive_mutex> lock(series->GetLock());
        modality = series->GetModality();
    }
    return modality == "CR" || modality == "DX";
}

// Whether the view offers the pixel probe: a section view with a valid section, a CPR view
// measuring spot density, or a view of series objects that shows an image and plays no cine.
bool ViewOffersProbe(IFrameView& view)
{
    if (CSectionView* section = GetSectionViewServices().AsSectionView(view))
        return GetSectionViewServices().HasValidSection(*section);
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::CurvedReformation))
        return view.CprSupportsMeasurementType(frames::PROBE);
    if (!MeasuringViewShowsImage(view))
        return false;
    IFrameImageView* image = view.AsFrameImageView();
    return image == nullptr || !image->IsCinePlaying();
}

}

void CMainFrame::OnMeasurementTool(UINT id)
{
    const MeasurementToolCommand* command = FindMeasurementToolCommand(id);
    IFrameView* view = GetActiveView();
    if (command == nullptr || view == nullptr)
        return;
    if (command->experimental && !Settings::GetExperimentalMeasurement())
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager == nullptr)
        return;
    const bool on =
        tools.GetCurrentTool(*manager) == command->type && frames::IsViewMode(GetViewMode(), frames::VM_MEASURE, true);
    if (on) {
        switch (command->stop) {
        case ToolStop::Plain:
            SetViewMode(view, 0);
            tools.SetMeasurementType(*manager, frames::NONE);
            break;
        case ToolStop::KeepType:
            SetViewMode(view, 0);
            AnnounceMeasurementToolChange();
            break;
        case ToolStop::TypeFirst:
            tools.SetMeasurementType(*manager, frames::NONE);
            SetViewMode(view, 0);
            AnnounceMeasurementToolChange();
            break;
        case ToolStop::Announced:
            SetViewMode(view, 0);
            tools.SetMeasurementType(*manager, frames::NONE);
            AnnounceMeasurementToolChange();
            break;
        }
    } else if (command->start == ToolStart::Plain) {
        tools.SetMeasurementType(*manager, command->type);
        SetViewMode(view, frames::VM_MEASURE);
    } else {
        // The seed is held by a counted reference while the value ratio takes its region.
        const std::shared_ptr<CMeasurement> seed =
            command->start == ToolStart::SeededValueRatio ? GetActiveMeasurement() : nullptr;
        if (tools.BeginValueRatio(*manager, *view, seed.get())) {
            SetViewMode(view, frames::VM_MEASURE);
            tools.ShowValueRatioHint(*manager, *view, seed.get());
        }
    }
    EnsureMeasurementsVisible();
    if (command->repaint)
        view->Invalidate(false);
}

void CMainFrame::OnUpdateMeasurementTool(CCmdUI* cmdUI)
{
    const MeasurementToolCommand* command = FindMeasurementToolCommand(cmdUI->m_nID);
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (command == nullptr || view == nullptr || manager == nullptr || !CQuenryApp::HasOpenStudies(true)) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const bool checked = frames::IsViewMode(view->GetViewMode(), frames::VM_MEASURE, true) &&
                         tools.GetCurrentTool(*manager) == command->type;
    // The value ratio asks the manager alone, whatever the view.
    const bool enabled = command->type == frames::VALUE_RATIO ? tools.CanStartValueRatio(*manager)
                                                              : checked || MeasuringViewAccepts(*view, command->type);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(checked ? 1 : 0);
}

void CMainFrame::OnAnnotationsCtr()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager == nullptr)
        return;
    tools.AddCTRToView(*manager, *view);
    EnsureMeasurementsVisible();
    view->Invalidate(false);
}

void CMainFrame::OnUpdateAnnotationsCtr(CCmdUI* cmdUI)
{
    // Without the measurement manager the command adds nothing, so it is not offered.
    IFrameView* view = GetActiveView();
    const bool enabled = view != nullptr && GetMeasurementManagerServices().GetMeasurementManager() != nullptr &&
                         CQuenryApp::HasOpenStudies(true) && ViewTakesCtr(*view);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(0);
}

void CMainFrame::OnMeasureProbe()
{
    if (!CQuenryApp::HasOpenStudies(false))
        return;
    if (ToggleViewMode(GetActiveView(), frames::VM_PROBE) == 0)
        AnnounceMeasurementToolChange();
}

void CMainFrame::OnUpdateMeasureProbe(CCmdUI* cmdUI)
{
    const bool checked =
        frames::IsViewMode(frames::EffectiveViewMode(GetViewMode(), GetLastViewMode()), frames::VM_PROBE, true);
    IFrameView* view = GetActiveView();
    const bool available = CQuenryApp::HasOpenStudies(true) && view != nullptr && ViewOffersProbe(*view);
    cmdUI->Enable(available || checked ? TRUE : FALSE);
    cmdUI->SetCheck(checked ? 1 : 0);
}

void CMainFrame::OnClearValueRatio()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const std::shared_ptr<CMeasurement> measurement = GetActiveMeasurement();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (measurement == nullptr || !tools.IsValueRatioCompleteFor(*measurement, *view))
        return;
    tools.ClearValueRatio();
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementsChanged);
}

void CMainFrame::EnsureMeasurementsVisible()
{
    // The main window's switch, which the touch-mode frame shares.
    if (Settings::GetMeasurementsVisibile(this, Settings::TouchMode::AsMainFrame))
        return;
    if (IFrameView* view = GetActiveView())
        view->ShowMeasurements(true);
    Settings::SetMeasurementsVisibile(true, this, Settings::TouchMode::AsMainFrame);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, ID_MEASUREMENTS_CHANGED, 1);
}
