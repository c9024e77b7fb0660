#pragma once
// Chooses the load queue of a view from the view's kind code.
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadSources.h"

#include <memory>

namespace OnDemandLoad::Queue {

// The queue class of the kind; kinds that load nothing get an EmptyQueue. The view must
// implement the interface of its kind (std::invalid_argument otherwise) and outlive the queue.
std::unique_ptr<Instance> MakeQueue(std::int32_t kindCode, LoadingView& view, LoaderAccess loader = {});
}
