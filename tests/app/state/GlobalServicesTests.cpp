// What the application-wide state passes on for the study and object models: a notification
// posted about a series reaches its receiver with the series alive, also when the sender let go
// of the series before the receiver's thread ran its messages.
#include "tests/app/notify/NotifyTestSupport.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/GlobalServices.h"
#include "objectmodel/SeriesBase_C.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t kSeriesCode = 63;

// Reads the series that a notification names.
class SeriesReader : public CNotificationTarget {
public:
    const NotificationMap& GetNotificationMap() const override;
    INT_PTR OnSeries(UINT_PTR first, UINT_PTR)
    {
        uids.push_back(reinterpret_cast<odm::Series*>(first)->GetSeriesUID());
        return 1;
    }
    std::vector<std::string> uids;
};

const NotificationMapEntry kReaderEntries[] = {
    NotificationEntry<&SeriesReader::OnSeries>(kSeriesCode),
    kEndOfNotificationMap,
};
const NotificationMap kReaderMap{&CNotificationTarget::RootNotificationMap(), kReaderEntries};
const NotificationMap& SeriesReader::GetNotificationMap() const { return kReaderMap; }

TEST(GlobalServicesNotifications, APostedNotificationKeepsItsSeriesUntilDelivered)
{
    CNotificationManager& manager = NotificationManagerHolder::Get();
    ASSERT_TRUE(manager.BindCurrentThread());
    SeriesReader reader;
    manager.Register(reader);
    state::GlobalServices services;
    {
        const auto series = odm::SeriesBase_C::Create(nullptr);
        series->SetSeriesUID("1.2.826.0.1.3680043.8.498.81");
        services.SendNotification(kSeriesCode, series, 0, 1);
    }
    EXPECT_TRUE(reader.uids.empty()) << "not before this thread's messages run";
    qvtest::PumpQueued();
    EXPECT_EQ(reader.uids, std::vector<std::string>{"1.2.826.0.1.3680043.8.498.81"});

    // Sent synchronously, the caller's own reference covers the call.
    const auto kept = odm::SeriesBase_C::Create(nullptr);
    kept->SetSeriesUID("1.2.3");
    services.SendNotification(kSeriesCode, kept, 0, 0);
    EXPECT_EQ(reader.uids.size(), 2u);
    manager.Unregister(reader);
    manager.UnbindCurrentThread();
}

}  // namespace
