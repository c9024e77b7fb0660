// The status of the on-demand loader and its feeders, as automated tests read it.
#include "studies/OnDemandFeeders.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"

namespace OnDemandLoad {

namespace detail {

Json::Value Loader::GetStatus()
{
    std::lock_guard guard(m_mutex);
    Json::Value status(Json::objectValue);
    status["objects"] = m_objects.StatusJson();
    status["images"] = m_images.GetStatusJson();
    status["grouped"] = m_grouped.StatusJson();
    return status;
}

}

Json::Value& GetStatusJson(Json::Value& status)
{
    // The queues under the loader's mutex, then each feeder under its own lock, never together.
    status = detail::Loader::Instance().GetStatus();
    status["objects"]["feeder"] = detail::ObjectFeeder::Instance().GetStatusJson();
    status["images"]["feeder"] = detail::ImageFeeder::Instance().GetStatusJson();
    return status;
}

}
