// The pixel-values event of a measurement reaches a subscriber on its own interface thread while
// the raising thread waits, and a measurement that goes leaves its subscribers unsubscribed.
#include "core/events/Event.h"
#include "platform/threads/Synchronization.h"
#include "tests/core/events/EventsTestSupport.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using measurementtest::TestMeasurementKind;
using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

TEST(MeasurementPixelValuesEvent, RunsOnTheSubscribersThreadWhileTheRaiserWaits)
{
    eventstest::DomainThread interfaceThread;
    utility::intrusive_ptr<CMeasurement> measurement = new TestMeasurementKind();
    auto* const view = reinterpret_cast<CBaseView*>(0x1234);

    std::atomic<DWORD> ranOn{0};
    std::atomic<CMeasurement*> received{nullptr};
    std::atomic<CBaseView*> receivedView{nullptr};
    PixelValuesHandler handler(
        [&](const utility::intrusive_ptr<CMeasurement>& sender, CBaseView* sentView) {
            ranOn = GetCurrentThreadId();
            received = sender.get();
            receivedView = sentView;
        },
        interfaceThread.Domain());
    ASSERT_TRUE(measurement->MeasurementPixelValuesChanged.Subscribe(handler));

    measurement->MeasurementPixelValuesChanged.Emit(measurement, view);
    // Emit returned only after the handler ran, so its results are here already.
    EXPECT_EQ(ranOn.load(), interfaceThread.Id());
    EXPECT_NE(ranOn.load(), GetCurrentThreadId());
    EXPECT_EQ(received.load(), measurement.get());
    EXPECT_EQ(receivedView.load(), view);
    handler.Unsubscribe();
}

TEST(MeasurementPixelValuesEvent, AMeasurementThatGoesUnsubscribesItsHandlers)
{
    PixelValuesHandler handler([](const utility::intrusive_ptr<CMeasurement>&, CBaseView*) {}, nullptr);
    {
        utility::intrusive_ptr<CMeasurement> measurement = new TestMeasurementKind();
        ASSERT_TRUE(measurement->MeasurementPixelValuesChanged.Subscribe(handler));
        EXPECT_TRUE(handler.IsSubscribed());
    }
    EXPECT_FALSE(handler.IsSubscribed());
}

}
