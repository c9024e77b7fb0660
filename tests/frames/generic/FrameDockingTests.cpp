// What a frame answers of its docking beside the stored state: its dock sites in edge order, the
// full-screen mode after the full-screen state was left by other means, and the broadcast that
// its settings changed.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/docking/CDockSite.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using framestest::FrameTest;

// Keeps the arguments of every notification 38 it receives.
class FrameSettingsProbe final : public CNotificationTarget {
public:
    FrameSettingsProbe() { NotificationManagerHolder::Get().Register(*this); }
    ~FrameSettingsProbe() override { NotificationManagerHolder::Get().Unregister(*this); }
    const NotificationMap& GetNotificationMap() const override;

    INT_PTR OnChanged(UINT_PTR first, UINT_PTR second)
    {
        received.emplace_back(first, second);
        return 1;
    }
    std::vector<std::pair<UINT_PTR, UINT_PTR>> received;
};

const NotificationMapEntry kFrameSettingsProbeEntries[] = {
    NotificationEntry<&FrameSettingsProbe::OnChanged>(static_cast<NotificationCode>(38)), kEndOfNotificationMap};
const NotificationMap kFrameSettingsProbeMap{nullptr, kFrameSettingsProbeEntries};
const NotificationMap& FrameSettingsProbe::GetNotificationMap() const
{
    return kFrameSettingsProbeMap;
}

class FrameDocking : public FrameTest {};

TEST_F(FrameDocking, TheDockSitesAreTheOuterOnesOfTopBottomLeftAndRight)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    std::vector<DWORD> edges;
    for (CDockSite* site : frame->GetDockSites()) {
        ASSERT_NE(site, nullptr);
        edges.push_back(site->GetCurrentAlignment());
    }
    // The generic frame has no main toolbar, so no further site follows.
    EXPECT_EQ(edges, (std::vector<DWORD>{CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}));
}

TEST_F(FrameDocking, AFullScreenStateLeftByOtherMeansForgetsTheMode)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetFullScreenMode(2);
    auto& state = const_cast<framestest::FakeFullScreenState&>(
        dynamic_cast<const framestest::FakeFullScreenState&>(frame->GetFullScreenState()));
    ASSERT_TRUE(state.on);
    EXPECT_EQ(frame->GetFullScreenMode(), 2);
    // The state ends without the frame being asked, as a change of the display does.
    state.on = false;
    EXPECT_EQ(frame->GetFullScreenMode(), 0);
    // So the same mode switches full screen on again instead of being taken as current.
    frame->SetFullScreenMode(2);
    EXPECT_TRUE(state.on);
    EXPECT_EQ(state.switches, (std::vector<bool>{true, true}));
}

TEST_F(FrameDocking, ChangedFrameSettingsAreBroadcastWithoutArguments)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    FrameSettingsProbe probe;
    frame->NotifyFrameSettingsChanged();
    qvtest::DrainQueue();
    EXPECT_EQ(probe.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));
}

}
