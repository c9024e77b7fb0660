#pragma once
// The on-demand loader's requests made for images: the pixel data of an image or of the
// placeholder that stands for one, the whole object behind an image, their blocking forms, and
// an image in loaded form in one call.
#include "objectmodel/Image.h"
#include "objectmodel/OnDemandLoader.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/ImageRequestQueue.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace OnDemandLoad {

// A pixel-data load of the image. An image whose object is still waiting is loaded through the
// placeholder of the same SOP Instance UID that its series still holds; without one the request
// becomes the whole-object load of its object. Empty for a null image, an image without object,
// and once the loader was stopped.
Image::detail::Task LoadImage(const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                              std::int32_t priority);
// A load of the image that the placeholder stands for, with the placeholder as the request's
// owner. Empty for a placeholder without series.
Image::detail::Task LoadImageOfOwner(const utility::intrusive_ptr<odm::VirtualImage_C>& owner,
                                     CompletionCallback callback, std::int32_t priority);
// A pixel-data load of every placeholder the series holds now. Empty for a null series and
// once the loader was stopped.
Image::detail::Task LoadImagesOfSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       CompletionCallback callback, std::int32_t priority);
// The whole-object load of the object behind the image; the handle names the object.
[[nodiscard]] RequestHandle LoadObjectOfImage(const utility::intrusive_ptr<odm::Image>& image,
                                              CompletionCallback callback, std::int32_t priority);

// The blocking forms return once the request's callback has run; at once when the loader
// refused the request; and as soon as the request is dropped unrun (the loader stops, or the
// placeholder's study is withdrawn). Sent messages are answered while they wait.
void LoadObjectOfImageAndWait(utility::intrusive_ptr<odm::Image> image, std::int32_t priority);
void LoadImageOfOwnerAndWait(utility::intrusive_ptr<odm::VirtualImage_C> owner, std::int32_t priority);

// The image, or the image that replaced it, loaded; null when it is not loaded afterwards. With
// `wholeObject` the whole object behind the image must be loaded (an image without object is
// returned as it is); otherwise the image's own status counts (an image without object yields
// null). A replacement that is itself still waiting is not loaded.
utility::intrusive_ptr<odm::Image> EnsureImageLoaded(utility::intrusive_ptr<odm::Image> image, bool wholeObject,
                                                     std::int32_t priority);

namespace detail {

// Makes a request through `request`, which receives a callback and a drop notice and answers
// the request's callback record (null when nothing was queued), then waits, dispatching sent
// messages, until either has run. The record is held meanwhile: the queues hold it weakly.
void RequestAndWait(const std::function<std::shared_ptr<void>(CompletionCallback, std::function<void()>)>& request);

}

}
