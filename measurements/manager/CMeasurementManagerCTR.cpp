// The cardiothoracic-ratio command: the ratio's template made on a chest radiograph.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementCTR.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/image/CImageView.h"

#include <string>
#include <utility>

namespace {

// The ratio belongs to projection radiographs: computed and digital radiography.
bool TakesCTR(const std::string& modality)
{
    return modality == "CR" || modality == "DX";
}

}

std::int32_t CMeasurementManager::AddCTRMeasurement(CBaseView* view)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    const utility::intrusive_ptr<odm::Image> image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        image ? utility::downcast<odm::SeriesBase_C>(image->GetSeries()) : nullptr;
    // A series without modality text is no radiograph the ratio is known to fit.
    if (!series || !TakesCTR(series->GetModality()))
        return kCommandNotApplicable;

    const bool shown = m_container.AnyLinked([&image](CMeasurement& measurement) {
        return measurement.GetType() == frames::CTR && measurement.GetVisiblePointsOnImage(image.get(), 0, 0) > 0;
    });
    if (shown)
        return kCommandHandled;

    const utility::intrusive_ptr<odm::IStudy> study = series->GetStudy();
    utility::intrusive_ptr<Study_C> owner(dynamic_cast<Study_C*>(study.get()));
    MeasurementPtr ctr(new CMeasurementCTR(std::move(owner)));
    ctr->BeginCreation(view);
    // The template places itself on the image; without its group nothing could be measured.
    if (ctr->GetGroupCount() == 0)
        return kCommandNotApplicable;
    AddMeasurement(ctr);
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    return kCommandHandled;
}
