#include "presentation/states/CPresentationStateOverlay.h"

#include "objectmodel/Slice_C.h"

#include <mutex>
#include <utility>

namespace presentation {
namespace {

// The kinds the module's notifications go under: overlays and shutters, and overlays.
constexpr std::int32_t kOverlaysAndShuttersNotification = 0;
constexpr std::int32_t kOverlaysNotification = 1;

void QueueOverlayNotifications(const PresentationState_C::ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (cache == nullptr)
        return;
    cache->Add(kOverlaysAndShuttersNotification, image);
    cache->Add(kOverlaysNotification, image);
}

}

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
    if (!PresentationState_C::Read())
        return false;
    std::lock_guard guard(GetLock());
    overlay.reset();
    auto loaded = std::make_unique<odm::COverlayPRObject>(GetObject());
    if (!loaded->Load())
        return false;
    overlay = std::move(loaded);
    return true;
}

bool CPresentationStateOverlay::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (image == nullptr)
        return false;
    if (!IsReadyToApply(image)) {
        QueueOverlayNotifications(image, cache);
        return false;
    }
    // The image's set is ordered by module identity and keeps each module once; the image takes
    // its own lock to insert. The module records no image, so every pass reaches it again.
    if (auto* slice = dynamic_cast<Slice_C*>(image.get()))
        slice->InsertOverlayModule(utility::intrusive_ptr<::CPresentationStateOverlay>(this));
    QueueOverlayNotifications(image, cache);
    return true;
}

odm::COverlayPRObject* CPresentationStateOverlay::GetOverlayObject() const
{
    return overlay.get();
}

bool CPresentationStateOverlay::HasBitmapShutter() const
{
    // Planes only reach the separate sets when a bitmap shutter of the image took them.
    return overlay != nullptr && overlay->HasSeparateOverlays();
}

}
