/*
 * Builds one shutter from a state's data set and hands the module itself, not the shutter, to the
 * images it acts on. Read decides by the state's class whether there is anything to build and
 * keeps the result; ApplyToImage then files the module with a slice image and queues the image.
 * Views reach the shapes later through the module, so it must stay alive as long as an image lists
 * it, which the counted pointer in the image's set ensures.
 */
#include "presentation/states/CPresentationStateShutter.h"

#include "objectmodel/Slice_C.h"

#include <array>
#include <mutex>
#include <string_view>
#include <utility>

namespace presentation {
namespace {

// The kind the module's notifications go under (overlays and shutters).
constexpr std::int32_t kShutterNotification = 0;

// Grayscale, color, pseudo-color and XA/XRF grayscale states; the blending class has no shutter
// for the module.
constexpr std::array<std::string_view, 4> kShutterClasses = {
    "1.2.840.10008.5.1.4.1.1.11.2", "1.2.840.10008.5.1.4.1.1.11.1", "1.2.840.10008.5.1.4.1.1.11.3",
    "1.2.840.10008.5.1.4.1.1.11.5"};

bool CarriesShutters(const std::string& sopClassUid)
{
    // Whole UIDs are compared, so one ending in "11.4" matches no entry and is refused.
    for (const std::string_view uid : kShutterClasses)
        if (sopClassUid == uid)
            return true;
    return false;
}

}

CPresentationStateShutter::CPresentationStateShutter(ObjectPtr object, std::string referencedImageUid,
                                                     std::string referencedSeriesUid, std::string sopClassUid,
                                                     std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
    : ::CPresentationStateShutter(std::move(object), std::move(referencedImageUid), std::move(referencedSeriesUid),
                                  std::move(sopClassUid), std::move(referencedFrames), itemIndex)
{
}

CPresentationStateShutter::~CPresentationStateShutter() = default;

bool CPresentationStateShutter::Read()
{
    if (!CarriesShutters(GetSOPClassUID()))
        return false;
    std::lock_guard guard(GetLock());
    // Dropped before the base read, so a failure in any later step leaves null and not the shapes
    // of an earlier read.
    shutter.reset();
    if (!PresentationState_C::Read())
        return false;
    // Built in a local and moved over only on success, so a failed build never becomes visible
    // through GetShutter.
    auto built = std::make_unique<odm::CShutter>();
    if (!built->CreateFromDataset(GetObject()))
        return false;
    shutter = std::move(built);
    return true;
}

bool CPresentationStateShutter::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (image == nullptr)
        return false;
    if (!IsReadyToApply(image)) {
        if (cache != nullptr)
            cache->Add(kShutterNotification, image);
        return false;
    }
    // The image's set is ordered by module identity and keeps each module once.
    if (auto* slice = dynamic_cast<Slice_C*>(image.get()))
        slice->InsertShutterModule(utility::intrusive_ptr<::CPresentationStateShutter>(this));
    if (cache != nullptr)
        cache->Add(kShutterNotification, image);
    static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
    return true;
}

bool CPresentationStateShutter::HasShutter() const
{
    // A shutter without shapes counts as none, so this can be false while GetShutter is not null.
    return shutter != nullptr && !shutter->GetShapes().empty();
}

}
