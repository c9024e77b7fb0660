#pragma once
// Loading a set of images behind a progress window: the images of a range that still wait for
// their data go to the loader as one grouped request of top priority, followed on a worker
// thread while a modal progress window shows how far it got and lets the user cancel. The loop
// that follows a grouped request also serves grouped loads of stored objects.
#include "platform/base/Types.h"
#include "studies/GroupedRequestQueue.h"

#include <functional>
#include <span>

class CWorkerThread;

namespace OnDemandLoad {

using ImageRange = std::span<const utility::intrusive_ptr<odm::Image>>;
using ObjectRange = std::span<const utility::intrusive_ptr<LocalStudies::IDicomObject>>;

// On the interface thread. True when the range is empty or every image of it ends loaded;
// false when the user or the load cancelled, or when an image is still waiting or has failed
// (then after the message with text `messageId` and the error icon).
bool LoadImagesWithProgress(ImageRange images, UINT messageId);

// On the worker's thread: one grouped request of the range, followed every 100 ms until it is
// done (its progress added to the worker's) or the worker is cancelled (the request withdrawn
// and a running content waited for). True when the range is empty or the request finished
// without being cancelled.
bool LoadGroupedAndTrack(ImageRange images, CWorkerThread& worker);
bool LoadGroupedObjectsAndTrack(ObjectRange objects, CWorkerThread& worker);

namespace detail {

// What following a grouped request takes of the loader, and the pause between two looks.
struct GroupedTracking {
    std::function<Grouped::detail::Handle(Grouped::detail::Content::Images)> loadImages;
    std::function<Grouped::detail::Handle(Grouped::detail::Content::Objects)> loadObjects;
    // Withdraws the request, cancels a running content and waits for it.
    std::function<void(const Grouped::detail::Handle&)> wait;
    std::function<void()> pause;
};

// The process loader's grouped requests (built on first use) and a pause of 100 ms.
GroupedTracking ProcessGroupedTracking();

bool LoadImagesWithProgress(ImageRange images, UINT messageId, const GroupedTracking& tracking);
bool LoadGroupedAndTrack(Grouped::detail::Content::Images images, CWorkerThread& worker,
                         const GroupedTracking& tracking);
bool LoadGroupedObjectsAndTrack(Grouped::detail::Content::Objects objects, CWorkerThread& worker,
                                const GroupedTracking& tracking);

}

}
