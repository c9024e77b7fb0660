/*
 * Turns requests made for images into calls on the single loader, choosing between a pixel-data
 * load through a placeholder and a load of the whole object. The plain forms return a handle at
 * once. The blocking forms go through RequestAndWait, which ties the callback and the drop notice
 * to one event. EnsureImageLoaded builds on the blocking forms and reads the status again after
 * each wait, because a load may end with the image replaced by another.
 */
#include "studies/OnDemandImageLoad.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"

#include <utility>

namespace OnDemandLoad {
namespace {

using LocalStudies::OnDemandLoadStatus;
using Placeholder = utility::intrusive_ptr<odm::VirtualImage_C>;

constexpr std::int32_t kImageLoaded = 0;
constexpr std::int32_t kImageWaiting = 1;
constexpr std::int32_t kImageReplaced = 2;

// Either both members are set or both are null, so callers need to test only the placeholder.
struct PlaceholderRequest {
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    Placeholder placeholder;
};

// The pending placeholder of the image's SOP Instance UID in the image's series, while the
// image's object is still waiting; none otherwise.
PlaceholderRequest PlaceholderOfWaitingImage(odm::Image& image)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = image.GetDicomObject();
    if (object == nullptr || object->GetOnDemandLoadStatus() != OnDemandLoadStatus::Waiting)
        return {};
    utility::intrusive_ptr<odm::SeriesBase_C> series = utility::downcast<odm::SeriesBase_C>(image.GetSeries());
    if (series == nullptr)
        return {};
    Placeholder placeholder = series->FindVirtualImage(object->GetSOPInstanceUID());
    if (placeholder == nullptr || !placeholder->IsPending())
        return {};
    return {std::move(series), std::move(placeholder)};
}

}

Image::detail::Task LoadImage(const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                              std::int32_t priority)
{
    if (image == nullptr)
        return {};
    detail::Loader& loader = detail::Loader::Instance();
    // The callback is moved only inside this branch, so it is still intact for the whole-object
    // request below.
    if (PlaceholderRequest request = PlaceholderOfWaitingImage(*image); request.placeholder != nullptr)
        return loader.LoadImage(request.series, request.placeholder, std::move(callback), priority);
    Image::detail::Task handle;
    handle.object = loader.LoadObjectOfImage(image, std::move(callback), priority);
    return handle;
}

Image::detail::Task LoadImageOfOwner(const Placeholder& owner, CompletionCallback callback, std::int32_t priority)
{
    if (owner == nullptr)
        return {};
    return detail::Loader::Instance().LoadImage(owner->GetSeries(), owner, std::move(callback), priority);
}

Image::detail::Task LoadImagesOfSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       CompletionCallback callback, std::int32_t priority)
{
    if (series == nullptr)
        return {};
    // The null owner makes this a request for the series rather than for one placeholder.
    return detail::Loader::Instance().LoadImage(series, nullptr, std::move(callback), priority);
}

RequestHandle LoadObjectOfImage(const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                                std::int32_t priority)
{
    if (image == nullptr)
        return {};
    return detail::Loader::Instance().LoadObjectOfImage(image, std::move(callback), priority);
}

void LoadObjectOfImageAndWait(utility::intrusive_ptr<odm::Image> image, std::int32_t priority)
{
    if (image == nullptr)
        return;
    // The image is a by-value parameter, so it stays alive through the wait although the lambda
    // takes it by reference.
    detail::RequestAndWait([&](CompletionCallback done, std::function<void()> dropped) {
        return detail::Loader::Instance().LoadObjectOfImage(image, std::move(done), priority, std::move(dropped)).task;
    });
}

void LoadImageOfOwnerAndWait(Placeholder owner, std::int32_t priority)
{
    if (owner == nullptr)
        return;
    detail::RequestAndWait([&](CompletionCallback done, std::function<void()> dropped) {
        return std::shared_ptr<void>(
            detail::Loader::Instance()
                .LoadImage(owner->GetSeries(), owner, std::move(done), priority, std::move(dropped))
                .callback);
    });
}

utility::intrusive_ptr<odm::Image> EnsureImageLoaded(utility::intrusive_ptr<odm::Image> image, bool wholeObject,
                                                     std::int32_t priority)
{
    if (image == nullptr)
        return image;
    if (wholeObject) {
        utility::intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();
        if (object == nullptr || object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Loaded)
            return image;
        // The status is read afresh at each step. An object that goes from Waiting to Replaced
        // passes through both this test and the next, and is then judged by its replacement.
        if (object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting)
            LoadObjectAndWait(object, priority);
        if (object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Replaced) {
            image = image->GetLinkedImage();
            object = object->GetReplacement();
        }
        // One replacement is followed, no more: if the replacement is itself waiting or replaced,
        // the result is null.
        if (object != nullptr && object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Loaded)
            return image;
        return nullptr;
    }
    if (image->GetOnDemandLoadStatus() == kImageLoaded)
        return image;
    // For example, status 1 starts a wait; if it ends with status 2, the linked image is taken,
    // and it is returned if its own status is 0.
    if (image->GetOnDemandLoadStatus() == kImageWaiting)
        LoadObjectOfImageAndWait(image, priority);
    if (image->GetOnDemandLoadStatus() == kImageReplaced)
        image = image->GetLinkedImage();
    if (image != nullptr && image->GetOnDemandLoadStatus() == kImageLoaded)
        return image;
    return nullptr;
}

namespace detail {

void RequestAndWait(const std::function<std::shared_ptr<void>(CompletionCallback, std::function<void()>)>& request)
{
    // An auto-reset event, initially unset. It stays set until a wait takes it, so a callback that
    // runs before the wait below begins is not missed.
    const HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Captures the handle by value, because the copies of this lambda outlive the request call and
    // run on other threads.
    const auto signal = [done] { SetEvent(done); };
    std::shared_ptr<void> record = request(signal, signal);
    if (record != nullptr)
        WaitWithMessageDispatch({done});
    // Released before the event is closed, so that a queue holding the record weakly can no longer
    // reach a callback that would signal a closed handle.
    record.reset();
    CloseHandle(done);
}

}

}
