/*
 * Takes the rotation angle and the horizontal flip from a state's data set and turns applying them
 * into a redraw request; no pixels are touched here. Read has to come first, because ApplyToImage
 * decides from the two stored values whether anything changes. Until then they stand at 0 and
 * false, so applying would mark nothing.
 */
#include "presentation/states/CPresentationStateRotation.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <mutex>
#include <strings.h>
#include <utility>

namespace presentation {
namespace {

// The kind the module's notifications go under (rotation and flip).
constexpr std::int32_t kRotationNotification = 2;

}

CPresentationStateRotation::CPresentationStateRotation(ObjectPtr object, std::string referencedImageUid,
                                                       std::string referencedSeriesUid, std::string sopClassUid,
                                                       std::vector<std::int32_t> referencedFrames,
                                                       std::int32_t itemIndex)
    : ::CPresentationStateRotation(std::move(object), std::move(referencedImageUid), std::move(referencedSeriesUid),
                                   std::move(sopClassUid), std::move(referencedFrames), itemIndex)
{
}

CPresentationStateRotation::~CPresentationStateRotation() = default;

bool CPresentationStateRotation::Read()
{
    if (!PresentationState_C::Read())
        return false;
    std::lock_guard guard(GetLock());
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    DcmDataset* items = LoadObjectDataset(dataset);
    if (items == nullptr)
        return false;
    Uint16 angle = 0;
    if (items->findAndGetUint16(DCM_ImageRotation, angle).bad())
        return false;
    rotation = angle;
    OFString text;
    // A present element without a value gives empty text and is refused, not taken as "no flip".
    if (items->findAndGetOFStringArray(DCM_ImageHorizontalFlip, text).bad() || text.empty())
        return false;
    // "Y" and "y" set the flip; "N" or other text clears it.
    flip = ::strcasecmp(text.c_str(), "Y") == 0;
    return true;
}

bool CPresentationStateRotation::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (image == nullptr)
        return false;
    // The base call is skipped on this path, so this pass does not record the image as applied.
    if (!IsReadyToApply(image)) {
        if (cache != nullptr)
            cache->Add(kRotationNotification, image);
        return false;
    }
    // An image that is neither turned nor flipped shows as before.
    if (rotation != 0 || flip) {
        image->MarkDisplayChanged();
        if (cache != nullptr)
            cache->Add(kRotationNotification, image);
    }
    // Runs for an angle of 0 without flip too; the base's answer does not alter the result.
    static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
    return true;
}

}
