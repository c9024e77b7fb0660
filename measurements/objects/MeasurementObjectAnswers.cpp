#include "measurements/objects/MeasurementObjectAnswers.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ViewSettings.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/ISegmentPane.h"

#include <algorithm>
#include <optional>

namespace {

// A section view shows the plane's series through a volume selection.
constexpr int kVolumeSelectionMode = 19;
// The standard orientation a new section view starts in before it takes the plane.
constexpr int kAxialOrientation = 1;

// The store's mutex held, when the measurement has one, for one read.
template <class Action>
decltype(auto) Locked(CMeasurement& measurement, Action&& action)
{
    return Measurement::WithMeasurementLocked(measurement, std::forward<Action>(action));
}

// The view's own display settings when it already shows the series, so that a view made in its
// place keeps the window, zoom and orientation the user set; none otherwise.
std::optional<ImageData::ViewSettings> SettingsToKeep(IFrameView& view,
                                                      const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (!series || view.GetCurrentSeriesBase() != series)
        return std::nullopt;
    ImageData::ViewSettings settings;
    if (IFrameSegment* segment = view.GetFrameSegment())
        GetScreenSegmentServices().GetViewSettings(*segment, settings, view, false);
    view.CopyViewSettingsTo(settings);
    return settings;
}

// A new image view in the pane's selected cell, or null with the cell unchanged.
IFrameView* ReplaceWithImageView(IFramePane& pane, const ImageData::ViewSettings* settings)
{
    workspace::ViewServices& views = workspace::GetViewServices();
    ISegmentPane* cells = views.AsSegmentPane(pane);
    const std::int32_t cell = pane.GetSelectedCell();
    if (cells == nullptr || cell < 0)
        return nullptr;
    ISegmentView* made = views.CreateImageViewInPane(*cells, settings);
    if (made == nullptr)
        return nullptr;
    IFrameView* view = views.AsFrameView(*made);
    if (view == nullptr || !cells->ReplaceView(cell, made, true, true)) {
        views.DestroyView(*made);
        return nullptr;
    }
    return view;
}

}

int MeasurementObjectAnswers::GetKind(CMeasurement& measurement)
{
    return Locked(measurement, [](CMeasurement& held) {
        const std::int32_t type = held.GetType();
        if (type < frames::ANGLE || type > frames::RECTANGLE_RATIO || type == frames::NONE || type == frames::INTERVAL)
            return kNeitherKind;
        switch (held.GetStorageMode()) {
        case kStoredOnPlanes:
            return kPlaneKind;
        case kStoredOnSeries:
            return kNeitherKind;
        default:
            return kImageKind;
        }
    });
}

void MeasurementObjectAnswers::RunUnderContainerLock(CMeasurement& measurement, const std::function<void()>& work)
{
    Locked(measurement, [&work](CMeasurement&) { work(); });
}

bool MeasurementObjectAnswers::HasAllGroupImageLists(CMeasurement& measurement)
{
    return Locked(measurement, [](CMeasurement& held) {
        return std::all_of(held.GetGroups().begin(), held.GetGroups().end(),
                           [](const auto& group) { return group->GetImage() != nullptr; });
    });
}

std::vector<std::string> MeasurementObjectAnswers::GetReferencedUIDs(CMeasurement& measurement)
{
    return Locked(measurement, [](CMeasurement& held) {
        std::vector<std::string> uids;
        const auto take = [&uids](const std::string& uid) {
            if (!uid.empty())
                uids.push_back(uid);
        };
        for (const auto& group : held.GetGroups()) {
            if (const utility::intrusive_ptr<odm::Image> image = group->GetImage()) {
                take(image->GetIdentifyingKey().uid);
                continue;
            }
            const auto slices = group->GetReferenceImages();
            for (int i = 0; i < 2; ++i)
                take(slices[i] ? slices[i]->GetIdentifyingKey().uid : group->GetSopInstanceUID(i));
        }
        return uids;
    });
}

int MeasurementObjectAnswers::GetGroupCount(CMeasurement& measurement)
{
    return Locked(measurement, [](CMeasurement& held) { return held.GetGroupCount(); });
}

utility::intrusive_ptr<odm::SeriesBase_C> MeasurementObjectAnswers::GetGroupSeries(CMeasurement& measurement, int group)
{
    return Locked(measurement, [group](CMeasurement& held) { return held.GetGroupSeries(group); });
}

utility::intrusive_ptr<Study_C> MeasurementObjectAnswers::GetStudy(CMeasurement& measurement)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = GetGroupSeries(measurement, 0);
    return series ? utility::dynamic_pointer_cast<Study_C>(series->GetStudy()) : nullptr;
}

bool MeasurementObjectAnswers::IsVisibleInView(CMeasurement& measurement, IFrameView& view)
{
    CBaseView* shown = views::BaseViewOf(&view);
    return Locked(measurement, [shown](CMeasurement& held) { return held.GetVisiblePoints(shown, 0) > 0; });
}

bool MeasurementObjectAnswers::ShowInView(CMeasurement& measurement, IFramePane& pane, IFrameView& view)
{
    if (pane.GetSelectedCellView() == nullptr)
        return false;
    switch (GetKind(measurement)) {
    case kImageKind:
        return ShowOnImage(measurement, pane, view);
    case kPlaneKind:
        return ShowOnPlane(measurement, view);
    default:
        return false;
    }
}

bool MeasurementObjectAnswers::ShowOnImage(CMeasurement& measurement, IFramePane& pane, IFrameView& view)
{
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    std::int32_t frame = 0;
    Locked(measurement, [&](CMeasurement& held) {
        image = held.GetGroupImage(0);
        series = held.GetGroupSeries(0);
        frame = held.GetGroupFrame(0);
    });
    if (!image)
        return false;
    IFrameView* target = &view;
    if (view.AsFrameImageView() == nullptr) {
        const std::optional<ImageData::ViewSettings> settings = SettingsToKeep(view, series);
        target = ReplaceWithImageView(pane, settings ? &*settings : nullptr);
        if (target == nullptr)
            return false;
    }
    if (!pane.ShowImageInView(*target, image))
        return false;
    // The pane shows an object at its first frame; a group on a later frame of a multi-frame
    // object moves the view there.
    if (IFrameImageView* imageView = target->AsFrameImageView(); imageView != nullptr && frame > 0)
        imageView->SetFrameNumber(frame);
    return true;
}

bool MeasurementObjectAnswers::ShowOnPlane(CMeasurement& measurement, IFrameView& view)
{
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    zolib::Plane plane;
    Locked(measurement, [&](CMeasurement& held) {
        series = held.GetGroupSeries(0);
        plane = held.GetGroupPlane(0);
    });
    if (!series)
        return false;
    SectionViewServices& sections = GetSectionViewServices();
    const std::shared_ptr<CImageSelection> selection =
        GetViewBaseServices().BuildImageSelection(kVolumeSelectionMode, series);
    if (selection == nullptr)
        return false;
    IFrameView* target = &view;
    CSectionView* section = sections.AsSectionView(view);
    if (section == nullptr || (view.IsFusionView() && !sections.ShowsSeries(*section, series))) {
        const std::optional<ImageData::ViewSettings> settings = SettingsToKeep(view, series);
        target = sections.ReplaceWithSectionView(view, selection, series, settings ? &*settings : nullptr,
                                                 kAxialOrientation);
        section = target != nullptr ? sections.AsSectionView(*target) : nullptr;
        if (section == nullptr)
            return false;
    }
    if (!sections.ShowsSeries(*section, series)) {
        ScreenSegmentServices& segments = GetScreenSegmentServices();
        IFrameSegment* segment = target->GetFrameSegment();
        CGenericFrameWnd* frame = target->GetFrame();
        IFrameSegmentManager* manager = frame != nullptr ? frame->GetSegmentManager() : nullptr;
        if (segment == nullptr || manager == nullptr)
            return false;
        if (segments.IsLinkedPair(*segment))
            segments.ShowSelectionInSegment(*manager, *segment, *selection);
        else if (!segments.ShowSelectionInView(*manager, *target, *selection, 0))
            return false;
    }
    sections.SetPlane(*section, plane, true);
    target->ResetImageProcessing();
    return true;
}

MeasurementLook MeasurementObjectAnswers::ReadLook(CMeasurement& measurement, IFrameView* view)
{
    CBaseView* shown = view != nullptr ? &views::BaseViewOf(*view) : nullptr;
    return Locked(measurement, [shown](CMeasurement& held) {
        const CMeasurementSettings& settings = held.GetSettings();
        MeasurementLook look;
        look.colour = settings.GetColor();
        look.labelFont = settings.GetFont();
        look.valueSwitches = settings.GetSwitches();
        look.locked = held.IsLocked();
        look.densityProfile = held.GetType() == frames::PROFILE;
        look.ctr = held.GetType() == frames::CTR;
        if (const auto* profile = dynamic_cast<const CMeasurementDensityProfile*>(&held))
            look.profileForView = shown != nullptr && profile->HasProfileForView(shown);
        return look;
    });
}

bool MeasurementObjectAnswers::HasOwnCalibration(CMeasurement& measurement)
{
    return Locked(measurement, [](CMeasurement& held) { return held.HasOwnCalibration(); });
}

bool MeasurementObjectAnswers::HasPointsOnView(CMeasurement& measurement, IFrameView& view)
{
    CBaseView& shown = views::BaseViewOf(view);
    if (auto* imageView = dynamic_cast<CImageView*>(&shown)) {
        const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage();
        if (!image)
            return false;
        const std::int32_t frame = imageView->GetCurrentFrame();
        return Locked(measurement,
                      [&](CMeasurement& held) { return held.GetVisiblePointsOnImage(image.get(), frame, 0) > 0; });
    }
    if (!frames::HasViewTypeBits(shown.GetViewType(), frames::ViewType::Section))
        return false;
    const ISection* section = measurements::GetSectionServices().GetSectionOfView(shown);
    return section != nullptr && Locked(measurement, [section](CMeasurement& held) {
               return held.GetVisiblePointsOnSection(section, 0.0, 0) > 0;
           });
}
