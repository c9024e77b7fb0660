/*
 * Holds the one explicit instantiation of both feeder templates that the header declares extern,
 * and passes studies on to the single image or object feeder.
 */
#include "studies/OnDemandFeeders.h"

template class OnDemandLoad::detail::Feeder<OnDemandLoad::Image::detail::Task, OnDemandLoad::Image::detail::Provider>;
template class OnDemandLoad::detail::Feeder<OnDemandLoad::RequestHandle, OnDemandLoad::Object::detail::Provider>;

namespace OnDemandLoad {

void AddStudyToImageFeeder(const utility::intrusive_ptr<Study_C>& study) { detail::ImageFeeder::Instance().Add(study); }

void AddStudyToObjectFeeder(const utility::intrusive_ptr<Study_C>& study)
{
    detail::ObjectFeeder::Instance().Add(study);
}

}
