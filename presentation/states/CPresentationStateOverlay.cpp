#include "presentation/states/CPresentationStateOverlay.h"

#include <utility>

namespace presentation {

CPresentationStateOverlay::CPresentationStateOverlay(ObjectPtr object, std::string referencedImageUid,
                                                     std::string referencedSeriesUid, std::string sopClassUid,
                                                     std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
    : ::CPresentationStateOverlay(std::move(object), std::move(referencedImageUid), std::move(referencedSeriesUid),
                                  std::move(sopClassUid), std::move(referencedFrames), itemIndex)
{
}

CPresentationStateOverlay::~CPresentationStateOverlay() = default;

bool CPresentationStateOverlay::Read()
{
    return false;
}

bool CPresentationStateOverlay::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    return PresentationState_C::ApplyToImage(image, cache);
}

odm::COverlayPRObject* CPresentationStateOverlay::GetOverlayObject() const
{
    return overlay.get();
}

bool CPresentationStateOverlay::HasBitmapShutter() const
{
    return false;
}

}
