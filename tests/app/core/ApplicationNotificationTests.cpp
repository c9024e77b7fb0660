// The application's two ways of notifying: a send calls the receivers of the calling thread at
// once, a post only queues to them, so the receiver runs after the poster returned.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "tests/MessageQueue.h"
#include "tests/app/core/AppTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PostedNotificationProbe final : public CNotificationTarget {
public:
    static constexpr std::uint32_t kCode = 121;

    PostedNotificationProbe() { NotificationManagerHolder::Get().Register(*this); }
    ~PostedNotificationProbe() override { NotificationManagerHolder::Get().Unregister(*this); }
    const NotificationMap& GetNotificationMap() const override { return kMap; }

    std::vector<std::pair<UINT_PTR, UINT_PTR>> received;

private:
    void OnCode(UINT_PTR first, UINT_PTR second) { received.emplace_back(first, second); }
    static constexpr NotificationMapEntry kEntries[] = {NotificationEntry<&PostedNotificationProbe::OnCode>(kCode),
                                                        kEndOfNotificationMap};
    static inline const NotificationMap kMap{&CNotificationTarget::RootNotificationMap(), kEntries};
};

TEST(ApplicationNotifications, APostReachesAReceiverOfTheCallingThreadOnlyAfterItReturned)
{
    CQuenryApp& app = apptest::TheApplication();
    app.GetNotificationManager().BindCurrentThread();
    qvtest::DrainQueue();
    PostedNotificationProbe probe;

    app.PostNotification(PostedNotificationProbe::kCode, 7, 8);
    EXPECT_TRUE(probe.received.empty()) << "queued, not called";
    qvtest::DrainQueue();
    ASSERT_EQ(probe.received.size(), 1U);
    EXPECT_EQ(probe.received[0], std::make_pair(UINT_PTR{7}, UINT_PTR{8}));

    // The send, by contrast, has called it before it returns.
    app.SendNotification(PostedNotificationProbe::kCode, 9, 10);
    ASSERT_EQ(probe.received.size(), 2U);
    EXPECT_EQ(probe.received[1], std::make_pair(UINT_PTR{9}, UINT_PTR{10}));
    qvtest::DrainQueue();
    EXPECT_EQ(probe.received.size(), 2U) << "nothing left queued";
}

}
