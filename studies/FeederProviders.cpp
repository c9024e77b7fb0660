#include "studies/FeederProviders.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"
#include "studies/Study_C.h"

#include <utility>

namespace OnDemandLoad::detail {

namespace {

Loader& LoaderOrProcessLoader(Loader* loader) { return loader != nullptr ? *loader : Loader::Instance(); }

utility::intrusive_ptr<odm::SeriesBase_C> FirstSeriesWithPlaceholders(Study_C& study)
{
    for (const utility::intrusive_ptr<odm::SeriesBase_C>& series : study.GetSeriesDict().GetSeriesList(false)) {
        if (series && series->HasVirtualImages())
            return series;
    }
    return nullptr;
}

}

bool HasSeriesWithPlaceholders(Study_C& study) { return FirstSeriesWithPlaceholders(study) != nullptr; }

}

namespace OnDemandLoad::Image::detail {

Task Provider::Next(std::vector<utility::intrusive_ptr<Study_C>>& studies, CompletionCallback callback)
{
    if (TestSetupActive() && IsImageBackgroundDisabled())
        return {};
    for (auto study = studies.begin(); study != studies.end();) {
        if (const auto series = OnDemandLoad::detail::FirstSeriesWithPlaceholders(**study); series != nullptr) {
            return OnDemandLoad::detail::LoaderOrProcessLoader(m_loader).LoadImage(series, nullptr, std::move(callback),
                                                                                   PriorityIdle);
        }
        study = studies.erase(study);
    }
    return {};
}

void Provider::Withdraw(Task& handle)
{
    if (handle.IsEmpty())
        return;
    OnDemandLoad::detail::LoaderOrProcessLoader(m_loader).WaitForImage(handle);
}

std::string Provider::StudyUidOf(const Task& handle)
{
    const utility::intrusive_ptr<odm::IStudy> study = handle.series ? handle.series->GetStudy() : nullptr;
    return study ? study->GetStudyInstanceUID() : std::string();
}

}

namespace OnDemandLoad::Object::detail {

RequestHandle Provider::Next(std::vector<utility::intrusive_ptr<Study_C>>& studies, CompletionCallback callback)
{
    for (auto study = studies.begin(); study != studies.end();) {
        for (const Study_C::ObjectPtr& object : (*study)->GetObjectList()) {
            if (object && object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Waiting)
                return OnDemandLoad::detail::LoaderOrProcessLoader(m_loader).LoadObject(object, std::move(callback),
                                                                                        PriorityIdle);
        }
        if (OnDemandLoad::detail::HasSeriesWithPlaceholders(**study))
            ++study;
        else
            study = studies.erase(study);
    }
    return {};
}

void Provider::Withdraw(RequestHandle& handle)
{
    if (handle.IsEmpty())
        return;
    OnDemandLoad::detail::LoaderOrProcessLoader(m_loader).WaitForObject(std::exchange(handle, RequestHandle{}));
}

std::string Provider::StudyUidOf(const RequestHandle& handle)
{
    return handle.target ? handle.target->GetStudyInstanceUID() : std::string();
}

}
