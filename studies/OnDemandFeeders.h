#pragma once
// The two process-wide feeders of open studies: the image feeder, which the study loader hands
// every study it has opened, and the object feeder, which a study is handed when it finishes
// loading and its images are to be prefetched.
#include "core/events/intrusive_ptr.h"
#include "studies/Feeder.h"
#include "studies/FeederProviders.h"

class Study_C;

namespace OnDemandLoad {

namespace detail {
using ImageFeeder = Feeder<Image::detail::Task, Image::detail::Provider>;
using ObjectFeeder = Feeder<RequestHandle, Object::detail::Provider>;
}

// Each builds its feeder on first use, then lists the study there.
void AddStudyToImageFeeder(const utility::intrusive_ptr<Study_C>& study);
void AddStudyToObjectFeeder(const utility::intrusive_ptr<Study_C>& study);

}

extern template class OnDemandLoad::detail::Feeder<OnDemandLoad::Image::detail::Task,
                                                   OnDemandLoad::Image::detail::Provider>;
extern template class OnDemandLoad::detail::Feeder<OnDemandLoad::RequestHandle, OnDemandLoad::Object::detail::Provider>;
