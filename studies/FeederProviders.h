#pragma once
// What the two feeders of open studies ask the on-demand loader for. The image provider asks for
// a whole-series load of the first series that still has placeholders; the object provider for
// the whole-object load of the first object still waiting for one. Both ask at "idle", look at
// the studies from the first listed one on, and drop the studies they find nothing left in.
#include "objectmodel/OnDemandLoader.h"
#include "studies/ImageRequestQueue.h"

#include <string>
#include <vector>

class Study_C;

namespace OnDemandLoad::detail {
class Loader;
// Whether one of the study's series (or the series it delegates to) still has placeholders.
bool HasSeriesWithPlaceholders(Study_C& study);
}

namespace OnDemandLoad::Image::detail {

class Provider {
public:
    // Requests go to `loader`; null: to the process's loader.
    explicit Provider(OnDemandLoad::detail::Loader* loader) : m_loader(loader) {}

    // Nothing while the test setup switches background image loads off ("disableInBackground");
    // the studies then stay listed.
    Task Next(std::vector<utility::intrusive_ptr<Study_C>>& studies, CompletionCallback callback);
    // Withdraws the request, waiting while it calls back; leaves the handle empty.
    void Withdraw(Task& handle);
    // The Study Instance UID of the study that owns the request's series.
    static std::string StudyUidOf(const Task& handle);

private:
    OnDemandLoad::detail::Loader* m_loader;
};

}

namespace OnDemandLoad::Object::detail {

class Provider {
public:
    explicit Provider(OnDemandLoad::detail::Loader* loader) : m_loader(loader) {}

    // A study stays listed while it has objects waiting for a load or series with placeholders.
    [[nodiscard]] RequestHandle Next(std::vector<utility::intrusive_ptr<Study_C>>& studies,
                                     CompletionCallback callback);
    void Withdraw(RequestHandle& handle);
    // The Study Instance UID of the request's object (its data set is read when the UID is not
    // known yet; empty when that fails).
    static std::string StudyUidOf(const RequestHandle& handle);

private:
    OnDemandLoad::detail::Loader* m_loader;
};

}
