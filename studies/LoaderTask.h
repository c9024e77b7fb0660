#pragma once
// What a queued request keeps of its requester: the completion callback, held strongly by the
// request handle and only weakly by the queue, so that a requester that drops its handle is
// never called back.
#include "objectmodel/Image.h"
#include "objectmodel/OnDemandLoader.h"
#include "platform/threads/Synchronization.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace OnDemandLoad::detail {

// Steady-clock nanoseconds; kNoTime stands for none.
using SteadyTime = std::int64_t;
inline constexpr SteadyTime kNoTime = std::numeric_limits<SteadyTime>::min();

struct Task {
    struct Callback {
        CompletionCallback function;
        // Called instead of `function` when the queue drops the request unrun (the loader
        // stops), so that a thread blocked on the request can return.
        std::function<void()> dropped;
        // The image a whole-object request was made for; null when it was made for the object.
        // An object handle reaches its image through here, since the handle names the object.
        utility::intrusive_ptr<odm::Image> image;
    };
};

// Calls, in order, the callbacks whose requesters still hold their handles.
inline void CallLiveCallbacks(const std::vector<std::weak_ptr<Task::Callback>>& callbacks)
{
    for (const std::weak_ptr<Task::Callback>& weak : callbacks) {
        if (const std::shared_ptr<Task::Callback> callback = weak.lock(); callback != nullptr && callback->function)
            callback->function();
    }
}

}
