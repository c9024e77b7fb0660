#pragma once
// What the views use of the video playback: the video of the image a view shows, played in the
// external player. The stand-in answers until video/ registers its services: no video plays.
#include "app/core/ServiceSlot.h"

#include <memory>

class CBaseView;

namespace views {

class VideoPlaybackServices {
public:
    virtual ~VideoPlaybackServices() = default;

    // The video of the image the view shows plays in the external player.
    virtual void PlayVideoExternally(CBaseView& view) = 0;
};

class VideoPlaybackStandIn : public VideoPlaybackServices {
public:
    void PlayVideoExternally(CBaseView&) override {}
};

// Null returns to the stand-in.
void SetVideoPlaybackServices(std::unique_ptr<VideoPlaybackServices> services);
VideoPlaybackServices& GetVideoPlaybackServices();
// A test's answers while the override lives.
app::ServiceOverride<VideoPlaybackServices> OverrideVideoPlaybackServices(VideoPlaybackServices& services);
}
