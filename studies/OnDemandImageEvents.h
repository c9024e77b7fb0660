#pragma once
// The process-wide announcement of new images: whoever shows series of any open study (the
// frames) hears here, once per image, which series just grew, without following every study's
// own event. The study raises it with the new image's series right after its own new-image
// event; each subscriber is called on the thread that subscribed it, and the study waits until
// every subscriber has run.
#include "core/events/Event.h"
#include "core/events/intrusive_ptr.h"

namespace odm {
class SeriesBase_C;
}

namespace OnDemandLoad::Image {

struct event_NewImageAdded;
inline events::event<event_NewImageAdded, utility::intrusive_ptr<odm::SeriesBase_C>> NewImageAdded;

}
