// Calibration from a distance of known length: the pixel size the distance was given becomes the
// user calibration of its image, or of its whole series, and of the measurements there.
#include "measurements/manager/CMeasurementManager.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFramePane.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "views/base/BaseViewCast.h"
#include "views/image/CImageView.h"

#include <cmath>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The pixel size a distance was given and the image it lies on.
struct DistanceCalibration {
    double spacingX = 0;
    double spacingY = 0;
    ImagePtr image;
};

// A length per pixel that is no positive finite number would make every length and area of the
// image infinite or not a number; such a size is not applied.
bool IsUsableSpacing(double value)
{
    return std::isfinite(value) && value > 0;
}

// Under the distance's store lock: its own pixel size and the image of its first group (that
// image's replacement, when it has one). False for any other measurement and for a distance
// without an own size.
bool ReadDistanceCalibration(CMeasurement& selected, DistanceCalibration& out)
{
    return Measurement::WithMeasurementLocked(selected, [&out](CMeasurement& measurement) {
        if (dynamic_cast<const CMeasurementDistance*>(&measurement) == nullptr ||
            !measurement.GetOwnCalibration(out.spacingX, out.spacingY))
            return false;
        out.image = measurement.GetGroupImage(0);
        return true;
    });
}

bool IsOnImage(const CMeasurement& measurement, const odm::Image& image)
{
    const ImagePtr own = measurement.GetGroupImage(0);
    return own && (own.get() == &image || own->IsSameOrReplacement(&image));
}

// Whether the user is asked before the series is calibrated: an image of it knows its pixel
// size already, from its data or from an earlier calibration.
bool IsAnyImageCalibrated(const odm::ImageList_C& images)
{
    for (const ImagePtr& image : images) {
        double x = 0;
        double y = 0;
        if (image && (image->GetColumnSpacing() > 0 || image->GetUserCalibration(x, y)))
            return true;
    }
    return false;
}

// The image views of the calling thread's main window that show an image of the series, pane by
// pane and cell by cell.
std::vector<CBaseView*> CollectSeriesViews(const odm::Series* series)
{
    std::vector<CBaseView*> views;
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (frame == nullptr)
        return views;
    std::vector<IFramePane*> panes;
    frame->GetPanes(panes);
    for (const IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (IFrameView* cell : pane->GetCellViews()) {
            auto* imageView = dynamic_cast<CImageView*>(views::BaseViewOf(cell));
            const ImagePtr shown = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
            if (shown && shown->IsInSeries(series))
                views.push_back(imageView);
        }
    }
    return views;
}

}

void CMeasurementManager::ApplyCalibration(bool toSeries, CBaseView* view)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    DistanceCalibration source;
    if (!edit.selected || !ReadDistanceCalibration(*edit.selected, source))
        return;
    // An image with a plane geometry knows its pixel size; the user's is only for the others.
    if (!source.image || source.image->HasPlaneGeometry())
        return;
    if (!IsUsableSpacing(source.spacingX) || !IsUsableSpacing(source.spacingY))
        return;
    const double x = source.spacingX;
    const double y = source.spacingY;
    odm::Image& calibrated = *source.image;

    if (!toSeries) {
        calibrated.SetUserCalibration(x, y);
        m_container.ReplaceEach([&](const CMeasurement& measurement) -> MeasurementPtr {
            if (!IsOnImage(measurement, calibrated))
                return nullptr;
            MeasurementPtr copy;
            measurement.Clone(copy);
            if (copy)
                copy->SetOwnCalibration(x, y, view, 0);
            return copy;
        });
        NotificationManagerHolder::Get().Send(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged),
                                              reinterpret_cast<UINT_PTR>(&calibrated), 0);
    } else {
        const utility::intrusive_ptr<odm::SeriesBase_C> series =
            utility::downcast<odm::SeriesBase_C>(calibrated.GetSeries());
        if (!series)
            return;
        const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
        if (images && !images->empty()) {
            // Asked with no lock held: the question waits for the user.
            if (IsAnyImageCalibrated(*images) && AfxMessageBox(IDS_MEAS_SLICE_CALIBRATED_IF_PROCEED, MB_YESNO) != IDYES)
                return;
            for (const ImagePtr& image : *images) {
                if (image)
                    image->SetUserCalibration(x, y);
            }
        }
        const std::vector<CBaseView*> views = CollectSeriesViews(series.get());
        m_container.ReplaceEach([&](const CMeasurement& measurement) -> MeasurementPtr {
            if (measurement.GetGroupSeries(0) != series)
                return nullptr;
            MeasurementPtr copy;
            measurement.Clone(copy);
            if (!copy)
                return nullptr;
            // Each view the series is shown on computes the copy's values for itself.
            for (CBaseView* shown : views)
                copy->SetOwnCalibration(x, y, shown, 0);
            return copy;
        });
        for (CBaseView* shown : views)
            shown->Invalidate(FALSE);
    }
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasuredValuesChanged));
}

double CMeasurementManager::GetSelectedLength(CBaseView* view)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (!edit.selected)
        return 0.0;
    return Measurement::WithMeasurementLocked(*edit.selected, [&](CMeasurement& selected) {
        return selected.HasOwnCalibration() ? selected.GetCalibrationLength(view, edit.hitState | kDrawSelected) : 0.0;
    });
}

bool CMeasurementManager::CanApplyCalibration(CBaseView* view)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    return edit.selected && Measurement::WithMeasurementLocked(*edit.selected, [](const CMeasurement& selected) {
               return selected.HasOwnCalibration();
           });
}
