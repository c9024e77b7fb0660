// Linked biplane views: which views of a frame follow a view whose image changed, over fake
// views that show object-model series linked as biplane partners.
#include "settings/SettingsCache.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/ui/dialogs/StoredSetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace viewfakes;

// Plane A is stepped to frame 5; "A2" shows plane A as well, "B" and "B2" plane B, "C" an
// unlinked series.
struct BiplaneCase {
    const char* what;
    int syncOn = 1;
    // Rules whether other views of the stepped view's own series follow; the partner plane's views
    // follow regardless, as the second "sync off" row shows.
    int sameSlice = 1;
    bool sourcePlaying = false;
    bool partnerPlaying = false;
    // Frame count given to both plane B views, while the views of plane A keep 10.
    int partnerFrames = 10;
    // Pinning and emptying apply to "B" alone, so "B2" shows that the rest of the plane still
    // follows.
    bool partnerPinned = false;
    bool partnerEmpty = false;
    // Expected frame numbers afterwards (all start at 0).
    int a2 = 5;
    int b = 5;
    int b2 = 5;
    bool partnerStopped = false;
};

// Values are positional in the order of the members, and those left out take their defaults. In
// the row with 4 partner frames, frame 5 does not exist in plane B, so "B" and "B2" stay at 0
// instead of going to the last frame, while "A2" with its 10 frames goes to 5.
const BiplaneCase kBiplaneCases[] = {
    {"both planes' other views follow"},
    {"sync off moves nothing", 0, 1, false, false, 10, false, false, 0, 0, 0},
    {"same-slice sync off leaves plane A's second view alone", 1, 0, false, false, 10, false, false, 0, 5, 5},
    {"a playing source syncs nothing", 1, 1, true, false, 10, false, false, 0, 0, 0},
    {"a playing partner is stopped and moved", 1, 1, false, true, 10, false, false, 5, 5, 5, true},
    {"a frame number beyond the partner's range leaves it", 1, 1, false, false, 4, false, false, 5, 0, 0},
    {"a pinned partner view never follows", 1, 1, false, false, 10, true, false, 5, 0, 5},
    {"an empty partner view never follows", 1, 1, false, false, 10, false, true, 5, 0, 5},
};

// Sets up two panes in one working area, with views of both planes spread over them, so that
// following has to cross panes. Members are destroyed in reverse order: the frame goes first,
// while the views, panes and area it works on still exist, and the fake services go last.
class BiplaneLinks : public ::testing::Test {
protected:
    BiplaneLinks()
    {
        // The link is set in both directions, so either plane finds the other as its partner.
        planeA->SetLinkedSeries(planeB);
        planeB->SetLinkedSeries(planeA);
        area.panes = {&left, &right};
        TheWorld().areas = {&area};
        // The frame is made here and not with the members, so that the area is already registered
        // when its constructor runs.
        frame.emplace();
        for (View* view : {&a, &a2, &b, &b2, &c}) {
            view->frame = &*frame;
            view->frameCount = 10;
        }
        a.name = "A";
        Show(a, planeA);
        Show(a2, planeA);
        Show(b, planeB);
        Show(b2, planeB);
        Show(c, unlinked);
        // The cell order matters to the order test: reading left pane then right gives A, B, C,
        // A2, B2.
        left.views = viewfakes::Cells({&a, &b});
        right.views = viewfakes::Cells({&c, &a2, &b2});
    }

    FakeServices fakes;
    SeriesPtr planeA = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr planeB = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr unlinked = odm::SeriesBase_C::Create(nullptr);
    View a, a2, b, b2, c;
    FakePane left, right;
    FakeWorkingArea area;
    std::optional<ViewTestFrame> frame;
};

TEST_F(BiplaneLinks, OnlyTheLinkedViewsFollowTheSteppedView)
{
    for (const BiplaneCase& test : kBiplaneCases) {
        SCOPED_TRACE(test.what);
        uitest::StoredSetting sync(L"IsBiplaneSyncOn", test.syncOn);
        uitest::StoredSetting sameSlice(L"IsBiplaneSameSliceSync", test.sameSlice);
        ASSERT_TRUE(sync.Written() && sameSlice.Written());
        // The settings were just written, so the cache is emptied for the sync to read this row's
        // values.
        Settings::ResetCache();
        // The views are shared by all rows, so whatever an earlier row moved, played or stopped is
        // put back first.
        for (View* view : {&a, &a2, &b, &b2, &c}) {
            view->frameNumber = 0;
            view->cinePlaying = false;
            view->stops.clear();
        }
        b.frameCount = test.partnerFrames;
        b2.frameCount = test.partnerFrames;
        b.pinState = test.partnerPinned ? PinState::ByUser : PinState::NotPinned;
        // Shows the series again in each row, so an emptied "B" would not carry over into a later
        // one.
        Show(b, test.partnerEmpty ? nullptr : planeB);
        a.cinePlaying = test.sourcePlaying;
        b2.cinePlaying = test.partnerPlaying;
        // Comes after the loop above, which sets the frame number of "A" to 0 as well.
        a.frameNumber = 5;

        frame->SyncLinkedViewsImage(As<IFrameImageView>(&a));

        EXPECT_EQ(a2.frameNumber, test.a2);
        EXPECT_EQ(b.frameNumber, test.b);
        EXPECT_EQ(b2.frameNumber, test.b2);
        EXPECT_EQ(c.frameNumber, 0) << "an unlinked series never follows";
        // A stopped partner goes back to its start before it takes the frame number.
        EXPECT_EQ(b2.stops, test.partnerStopped ? std::vector<bool>{true} : std::vector<bool>{});
    }
    // Leaves no value cached from the last row for a later test.
    Settings::ResetCache();
}

TEST_F(BiplaneLinks, TheLinkedViewsTakeOverTheCineOfTheView)
{
    Settings::ResetCache();
    using Calls = std::vector<std::string>;
    const struct {
        const char* what;
        bool playing;
        Calls linkedCalls;
        // While "A" plays, its partners keep frame 0, since the cine will move them; when it is
        // still, they take its frame 5.
        int linkedFrame;
    } cases[] = {
        {"a playing view lets the cine threads play its partners", true, {"copy from A", "register"}, 0},
        {"a still view suspends its partners at its own frame", false, {"copy from A", "suspend"}, 5},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        for (View* view : {&a, &a2, &b, &b2, &c}) {
            view->cineCalls.clear();
            view->frameNumber = 0;
        }
        a.cinePlaying = test.playing;
        a.frameNumber = 5;

        frame->SyncLinkedViewsDisplay(As<IFrameImageView>(&a));

        for (View* linked : {&a2, &b, &b2}) {
            SCOPED_TRACE(linked == &a2 ? "A2" : linked == &b ? "B" : "B2");
            EXPECT_EQ(linked->cineCalls, test.linkedCalls);
            EXPECT_EQ(linked->frameNumber, test.linkedFrame);
        }
        EXPECT_TRUE(a.cineCalls.empty()) << "the view itself is left as it is";
        EXPECT_TRUE(c.cineCalls.empty()) << "an unlinked series never follows";
    }
}

TEST_F(BiplaneLinks, TheLinkedViewsComeInPaneAndCellOrder)
{
    Settings::ResetCache();
    const std::vector<IFrameImageView*> linked = CGenericFrameWnd::GetLinkedViews(As<IFrameView>(&a));
    // "A" itself is left out and "C" is not linked, which leaves B from the left pane, then A2 and
    // B2 from the right. A2 counts as linked though it shows the same series as "A".
    const std::vector<IFrameImageView*> expected = {As<IFrameImageView>(&b), As<IFrameImageView>(&a2),
                                                    As<IFrameImageView>(&b2)};
    EXPECT_EQ(linked, expected);
    // The view's own series comes first and its partner second.
    const auto [same, partner] = CGenericFrameWnd::GetLinkedSeriesPair(As<IFrameView>(&a));
    EXPECT_EQ(same, planeA);
    EXPECT_EQ(partner, planeB);
    EXPECT_FALSE(CGenericFrameWnd::HasLinkedSeries(As<IFrameView>(&c)));
    EXPECT_FALSE(CGenericFrameWnd::HasLinkedSeries(nullptr));
}

}
