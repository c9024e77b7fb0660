/*
 * Passes the three accessors on to a single slot, whose constinit makes the compiler reject any
 * run-time initialisation, so the start-up order of source files cannot matter.
 */
#include "views/neighbours/VideoPlayback.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

constinit app::ServiceSlot<VideoPlaybackServices, VideoPlaybackStandIn> g_videoPlaybackSlot;

}

void SetVideoPlaybackServices(std::unique_ptr<VideoPlaybackServices> services)
{
    g_videoPlaybackSlot.Set(std::move(services));
}

VideoPlaybackServices& GetVideoPlaybackServices()
{
    return g_videoPlaybackSlot.Get();
}

app::ServiceOverride<VideoPlaybackServices> OverrideVideoPlaybackServices(VideoPlaybackServices& services)
{
    return g_videoPlaybackSlot.Override(services);
}

}
