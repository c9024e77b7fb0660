// A sending cache's notifications as an image view receives them: the view registered itself
// with the notification manager when it was made, shows the first of two copies of CT_small, and
// acts on a batch only when the set it is sent holds the image it shows.
#include "presentation/states/NotificationSendCache.h"

#include "tests/views/notifications/ImageViewNotificationScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sendcacheviewtest {

using Cache = PresentationState_C::NotificationSendCache;

class SendCacheImageViewTest : public notificationtest::ImageViewNotificationScene {};

TEST_F(SendCacheImageViewTest, TheViewActsOnExactlyTheImagesQueued)
{
    ShowFirstCopy();
    struct Case {
        std::string name;
        std::int32_t kind;
        std::vector<std::size_t> queued; // indices of the two copies; 0 is the shown one
        bool redraws;
        // Overlay batches bring the shown image's presentation state up to date.
        bool updatesShownImage;
    };
    const std::vector<Case> cases{
        {"overlays and shutters of the other copy", 0, {1}, false, false},
        {"overlays and shutters of the shown copy", 0, {0}, true, true},
        {"overlays and shutters of both", 0, {1, 0}, true, true},
        {"image overlays of the other copy", 1, {1}, false, false},
        {"window/level of the shown copy", 3, {0}, true, false},
        {"window/level of the other copy", 3, {1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.presentationUpdates.clear();
        const std::uint32_t before = PaintPending();
        {
            Cache cache(nullptr, false);
            for (const std::size_t index : c.queued)
                cache.Add(c.kind, images[index]);
        }
        EXPECT_EQ(PaintPending() != before, c.redraws);
        EXPECT_EQ(journal.presentationUpdates,
                  c.updatesShownImage ? std::vector<const void*>{images[0].get()} : std::vector<const void*>{});
    }
}

}
