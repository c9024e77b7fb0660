// Display settings a view passes on: to its current image, to every image of its series, or the
// series' images reset to their defaults, with the states of the two commands that ask for it.
// Each announces what changed through notification 116 with a DisplaySettingsApplied record that
// lives for the call.
#include "app/core/CViewContext.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/mfc/core/CCmdUI.h"
#include "settings/BehaviourSettings.h"
#include "settings/ThumbnailPaneSettings.h"

#include <cstdint>

namespace {

using frames::DisplaySettingsApplied;

// The view a message names when it is still a window, else null.
IFrameView* LiveViewOf(LPARAM lParam)
{
    IFrameView* view = GetViewBaseServices().ViewFromMessageValue(static_cast<UINT_PTR>(lParam));
    if (view == nullptr)
        return nullptr;
    CWnd* window = view->GetWnd();
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) != FALSE ? view : nullptr;
}

// Zoom and pan go only from a view with a zoom factor of its own (not fitting to the window).
std::uint32_t WithoutFitZoom(IFrameView& view, std::uint32_t groups)
{
    if (!(view.GetZoom() > 0))
        groups &= ~frames::kGroupZoomAndPan;
    return groups;
}

void Announce(const DisplaySettingsApplied& record)
{
    NotificationManagerHolder::Get().Send(frames::kDisplaySettingsAppliedCode, reinterpret_cast<UINT_PTR>(&record));
}

// The groups changed in (or reset in) every image of a series.
void AnnounceSeries(std::uint32_t groups, const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool localizer)
{
    DisplaySettingsApplied record;
    record.groups = groups;
    record.series = series;
    record.localizer = localizer;
    Announce(record);
}

bool IsLocalizerShown(CViewContext& context)
{
    const utility::intrusive_ptr<odm::Image> image = context.GetCurrentImage();
    return image != nullptr && image->IsLocalizer();
}

// What 0x40A and 0x40B act on: a live view of series objects and its series (the fused one of
// a view showing its fusion), with what the view shows; no series when any of it is missing.
struct SeriesTarget {
    IFrameView* view = nullptr;
    CViewContext* context = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    bool fused = false;
    bool localizer = false;
};

SeriesTarget SeriesTargetOf(LPARAM lParam)
{
    SeriesTarget target;
    target.view = LiveViewOf(lParam);
    target.context = target.view != nullptr ? target.view->GetViewContext() : nullptr;
    if (target.context == nullptr)
        return target;
    target.fused = target.view->IsFusionView() && GetRegistrationServices().ShowsFusion(*target.view);
    target.series = target.fused ? target.view->GetFusedSeries(0) : target.view->GetCurrentSeriesBase();
    target.localizer = IsLocalizerShown(*target.context);
    return target;
}

// Writes the view's groups into the images of the series whose localizer state is `localizer`.
void CopyGroupsToSeries(IFrameView& view, const ImageData::ViewSettings& settings, odm::SeriesBase_C& series,
                        std::uint32_t groups, bool localizer)
{
    const bool subtracted = view.IsSubtractionOn();
    if ((groups & frames::kGroupSubtractionMask) != 0 && subtracted) {
        series.ApplySubtractionFromView(settings.HasPresetFor(ImageData::ViewSettings::Slot::Subtracted),
                                        Settings::GetAnatomicBackgroundInDSA(), localizer);
    }
    if ((groups & frames::kGroupZoomAndPan) == frames::kGroupZoomAndPan) {
        double panX = 0;
        double panY = 0;
        settings.GetPan(panX, panY);
        series.StoreViewState(view.GetZoom(), panX, panY, localizer);
    }
    if ((groups & frames::kGroupWindowLevel) != 0) {
        ImageData::ViewSettings::Fusion fusion;
        ImageData::WindowLevelPreset preset;
        if (Settings::GetUseRelativeWL() && settings.GetFusionSettings(fusion)) {
            series.ApplyRelativeWindowLevel(fusion.first, fusion.second, fusion.presets[0], fusion.presets[1],
                                            localizer);
        } else if (settings.GetWindowLevelPreset(subtracted ? ImageData::ViewSettings::Slot::Subtracted
                                                            : ImageData::ViewSettings::Slot::Plain,
                                                 preset)) {
            series.ApplyWindowLevelPreset(preset, localizer);
        }
    }
    if ((groups & frames::kGroupFusedWindowLevel) != 0) {
        // The fused series' window/level is kept as the view's third preset; a fused series has
        // no localizers of its own.
        if (ImageData::WindowLevelPreset fused; settings.GetThirdPreset(fused))
            series.ApplyWindowLevelPreset(fused, false);
    }
    if ((groups & frames::kGroupOrientation) != 0) {
        // The series keeps the orientation group as its inversion, as its reset does.
        if (bool inverted = false; settings.GetInverted(inverted))
            series.StoreViewState(inverted, localizer);
    }
}

}

LRESULT CMainFrame::OnApplyToImage(WPARAM wParam, LPARAM lParam)
{
    IFrameView* view = LiveViewOf(lParam);
    if (view == nullptr)
        return 1;
    auto groups = static_cast<std::uint32_t>(wParam);
    if ((groups & frames::kGroupAll) != 0)
        groups |= frames::kEveryGroup;
    groups = WithoutFitZoom(*view, groups);
    if (groups == 0)
        return 1;
    const bool applied = view->ApplyDisplaySettingsToImage(groups);
    view->ClearImageChanges(groups);
    if (!applied)
        return 1;
    CViewContext* context = view->GetViewContext();
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (image == nullptr)
        return 1;
    DisplaySettingsApplied record;
    record.groups = groups;
    record.image = image;
    Announce(record);
    return 0;
}

LRESULT CMainFrame::OnApplyToSeries(WPARAM wParam, LPARAM lParam)
{
    const SeriesTarget target = SeriesTargetOf(lParam);
    if (!target.series)
        return 1;
    IFrameView* view = target.view;
    const SeriesPtr& series = target.series;
    const bool localizer = target.localizer;
    auto groups = static_cast<std::uint32_t>(wParam);
    groups = target.fused ? groups & frames::kGroupFusedWindowLevel : groups & ~frames::kGroupFusedWindowLevel;
    groups = WithoutFitZoom(*view, groups);
    if (groups == 0)
        return 1;

    ImageData::ViewSettings settings;
    view->CopyViewSettingsTo(settings);
    if (IFrameSegment* segment = view->GetFrameSegment(); segment != nullptr)
        GetScreenSegmentServices().ClearChangedGroups(*segment, groups);
    else
        view->ClearAllChanges(groups);
    constexpr std::uint32_t kResetGroups = 0x37;
    if ((groups & frames::kGroupAll) != 0) {
        series->ResetDisplaySettings(kResetGroups, localizer);
        groups |= kResetGroups;
    } else {
        CopyGroupsToSeries(*view, settings, *series, groups, localizer);
    }
    series->NotifyImagesChanged();

    // The receivers know the fused series' window/level as window/level of that series.
    AnnounceSeries((groups & frames::kGroupFusedWindowLevel) != 0
                       ? (groups & ~frames::kGroupFusedWindowLevel) | frames::kGroupWindowLevel
                       : groups,
                   series, localizer);
    return 0;
}

LRESULT CMainFrame::OnResetSeriesImages(WPARAM wParam, LPARAM lParam)
{
    const SeriesTarget target = SeriesTargetOf(lParam);
    if (!target.series)
        return 1;
    const auto groups = static_cast<std::uint32_t>(wParam);
    target.series->ResetDisplaySettings(groups, target.localizer);
    target.series->NotifyImagesChanged();
    AnnounceSeries(groups, target.series, target.localizer);
    return 0;
}

void CMainFrame::OnUpdateApplyToImage(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    const bool fusionShown = context != nullptr &&
                             frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::FusionImage) &&
                             GetRegistrationServices().ShowsFusion(*view);
    const bool enabled = context != nullptr && view->GetPendingChangeMask(0) != 0 &&
                         context->GetCurrentImage() != nullptr && !fusionShown;
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::OnUpdateApplyToSeries(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const bool enabled = view != nullptr && view->GetPendingChangeMask(1) != 0 &&
                         view->GetCurrentSeriesBase() != nullptr &&
                         frames::ToViewType(view->GetViewType()) != frames::ViewType::Reprojection;
    cmdUI->Enable(enabled ? TRUE : FALSE);
}
