#pragma once
// A send cache that records what a presentation-state module queues, for tests that check which
// images a module hands on and with which notification kind.
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace presentationtest {

class QueueRecorder final : public odm::NotificationSendCache_I {
public:
    void Add(std::int32_t kind, const PresentationState_C::ImagePtr& image) override
    {
        queued.emplace_back(kind, image.get());
    }
    std::vector<std::pair<std::int32_t, const odm::Image*>> queued;
};

}
