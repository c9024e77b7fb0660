#include "toolspanel/drr/DrrSliceStack.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "studies/CWorkerThread.h"

namespace toolspanel {
namespace {

constexpr std::int32_t kLoaded = 0;
constexpr std::int32_t kReplacedByLinkedImage = 2;

// The image that holds the pixels: a replaced image hands over to the one that replaced it.
// Null when the chain ends in an image that is not loaded or in a missing replacement.
utility::intrusive_ptr<odm::Image> LoadedImage(utility::intrusive_ptr<odm::Image> image)
{
    while (image) {
        const std::int32_t status = image->GetOnDemandLoadStatus();
        if (status == kLoaded)
            return image;
        if (status != kReplacedByLinkedImage)
            return nullptr;
        image = image->GetLinkedImage();
    }
    return nullptr;
}

// The position along the stacking axis of the plane kind, relative to the centre; false for a
// kind that is not stacked along a patient axis.
bool SlicePosition(const odm::Image& image, std::uint32_t planeKind, const zolib::Point3& centre, double& position)
{
    const zolib::Point3& at = image.GetImagePosition().value;
    switch (planeKind) {
    case PatientOrientation::kTransverse:
        position = at.z - centre.z;
        return true;
    case PatientOrientation::kCoronal:
        position = at.y - centre.y;
        return true;
    case PatientOrientation::kSagittal:
        position = at.x - centre.x;
        return true;
    default:
        return false;
    }
}

}

DrrCollection CollectDrrSlices(const odm::ImageList_C& list, const zolib::Point3& centre, CWorkerThread& worker,
                               DrrSliceStack& stack)
{
    for (const utility::intrusive_ptr<odm::Image>& listed : list) {
        if (worker.cancelRequested.load())
            return DrrCollection::Cancelled;
        const utility::intrusive_ptr<odm::Image> image = LoadedImage(listed);
        if (!image)
            return DrrCollection::NotLoaded;
        worker.progressPosition.fetch_add(1);
        if (image->IsLocalizer() || !image->HasPlaneGeometry())
            continue;
        const PatientOrientation& orientation = image->GetPatientOrientation();
        // An image whose orientation record is not valid gives no axes: it counts as one without
        // plane geometry.
        if (!orientation.IsValid())
            continue;
        double position = 0.0;
        if (!SlicePosition(*image, orientation.planeKind, centre, position))
            continue;
        ImageData::FrameData frame = image->GetFrameData(0);
        if (!frame.IsValid())
            continue;
        const std::int32_t width = image->GetColumns();
        const std::int32_t height = image->GetRows();
        if (stack.empty()) {
            stack.bitsPerSample = frame.bitsPerPixel;
            stack.width = width;
            stack.height = height;
            stack.columnSpacing = image->GetColumnSpacing();
            stack.rowSpacing = image->GetRowSpacing();
            stack.orientation = orientation;
        } else if (frame.bitsPerPixel != stack.bitsPerSample || width != stack.width || height != stack.height) {
            continue;
        }
        // The samples read are width x height of the sample size: a frame that holds fewer is
        // not used.
        if (width <= 0 || height <= 0)
            continue;
        if (frame.bitsPerPixel == 8 || frame.bitsPerPixel == 16) {
            const std::uint64_t needed = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                                         static_cast<std::uint64_t>(frame.bitsPerPixel / 8);
            if (frame.byteSize < needed)
                continue;
        }
        stack.Add(std::move(frame), position);
    }
    return DrrCollection::Collected;
}

}
