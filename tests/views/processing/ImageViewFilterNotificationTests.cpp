// Notification 32 for a filter the view takes from a processing description merged into its own,
// as its scope and its segment hand a filter to each of their views: sent once for a change while
// the view is its pane's selected view, not for a description that leaves the filter as it was,
// nor for a view its pane does not select. CT_small in the image view window tests' scene.
#include "app/notify/NotificationCode.h"
#include "imagedata/ImageProcessingType.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace imageviewfilternotificationtest {
namespace {

using ImageData::ImageProcessingType;
using Recorder = framestest::NotificationRecorder<NotificationCode::ViewFilterChanged>;

constexpr std::uint32_t kSoften = 8;
constexpr std::uint32_t kSharpen = 16;

ImageProcessingType Filter(std::uint32_t kind, std::int32_t level)
{
    ImageProcessingType processing;
    processing.SetFilter(kind, level);
    return processing;
}

class HandedInFilter : public imageviewwindowtest::ImageViewWindowScene {};

TEST_F(HandedInFilter, AChangeMergedIntoTheSelectedViewIsAnnouncedOnce)
{
    ShowCtSmall();
    struct Case {
        const char* what;
        std::uint32_t kind;
        std::int32_t level;
        std::size_t notifications;
    };
    const Case cases[] = {
        {"soften level 3", kSoften, 3, 1},
        {"the same again", kSoften, 3, 0},
        {"a level without a kind keeps soften, stronger", 0, 6, 1},
        {"sharpen level 2", kSharpen, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder announced;
        const ImageProcessingType processing = Filter(c.kind, c.level);
        view->SetProcessing(&processing, true);
        EXPECT_EQ(announced.received.size(), c.notifications);
    }
    EXPECT_EQ(view->GetProcessingType().flags & ImageProcessingType::kFilterFlags, kSharpen);
}

TEST_F(HandedInFilter, AViewItsPaneDoesNotSelectStaysSilent)
{
    ShowCtSmall();
    // The pane without cells selects no view.
    pane->SetGrid(0, 0);
    ASSERT_FALSE(view->IsSelectedInPane());
    Recorder announced;
    const ImageProcessingType processing = Filter(kSharpen, 5);
    view->SetProcessing(&processing, true);
    EXPECT_EQ(view->GetProcessingType().filterLevel, 5);
    EXPECT_TRUE(announced.received.empty());
}

}
}
