// The slab-on-each-slice switch: every segment hears it once per change, on the thread that made
// it, and only a segment with a slab lays itself out again.
#include "core/events/domain.h"
#include "settings/CachedGetters.h"
#include "tests/core/events/EventsTestSupport.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using workspacetest::SeriesPtr;

class RecordingSegment : public workspacetest::TestSegment {
public:
    void RefreshSlabPosition() override
    {
        {
            std::lock_guard guard(lock);
            threads.push_back(GetCurrentThreadId());
        }
        workspacetest::TestSegment::RefreshSlabPosition();
    }
    std::mutex lock; // Guards threads.
    std::vector<DWORD> threads;
};

TEST(SlabOnEachSlice, EverySegmentHearsEachChangeOnItsOwnThread)
{
    const bool before = Settings::GetSlabsSlabOnEachSlice();
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("event", 6, 1.0));
    eventstest::DomainThread threads[2];
    std::unique_ptr<RecordingSegment> segments[2];
    for (int i = 0; i < 2; ++i) {
        events::detail::Invoke(threads[i].Domain(), [&, i] {
            segments[i] = std::make_unique<RecordingSegment>();
            segments[i]->Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
            segments[i]->SetMode(SegmentDisplayMode::All);
            segments[i]->RebuildPositionTable(-1, false);
            segments[i]->SetScroll({0, 5});
        });
    }
    // Only the first has a slab.
    segments[0]->SetSlabState(1, 3.0);

    CSegment::ToggleSlabOnEachSlice();
    EXPECT_NE(Settings::GetSlabsSlabOnEachSlice(), before);
    CSegment::ToggleSlabOnEachSlice();
    EXPECT_EQ(Settings::GetSlabsSlabOnEachSlice(), before);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::lock_guard guard(segments[i]->lock);
        EXPECT_EQ(segments[i]->threads, (std::vector<DWORD>{threads[i].Id(), threads[i].Id()}));
    }
    // The segment with a slab laid itself out and scrolled to its requested cell; the other
    // stayed where it was.
    EXPECT_EQ(segments[0]->GetScrollPosition(), PackedPosition(0, 0));
    EXPECT_EQ(segments[1]->GetScrollPosition(), PackedPosition(0, 5));
    for (int i = 0; i < 2; ++i)
        events::detail::Invoke(threads[i].Domain(), [&, i] { segments[i].reset(); });
}

}
