// The events library used by a static initialiser of another unit, before main and before the
// library's own units are initialised: the thread's domain and the handler's calls are the same
// ones main sees afterwards.
#include "core/events/Event.h"
#include "core/events/domain.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EarlySource : public events::emitter {
public:
    struct event_Ping;
    events::event<event_Ping, int> Ping;
};

using PingHandler = events::handler<decltype(EarlySource::Ping)>;

// Subscribes and delivers while the program's statics are being initialised.
struct EarlyUse {
    EarlyUse()
    {
        domain = events::detail::domain::Current();
        handler = std::make_unique<PingHandler>([this](int value) { delivered += value; });
        subscribed = source.Ping.Subscribe(*handler);
        source.Ping.Emit(1);
    }

    EarlySource source;
    std::unique_ptr<PingHandler> handler;
    utility::intrusive_ptr<events::detail::domain> domain;
    bool subscribed = false;
    int delivered = 0;
};

// Never destroyed: the thread's storage may be gone when static objects are.
EarlyUse& g_early = *new EarlyUse;

}  // namespace

TEST(EventsBeforeMain, AHandlerSubscribedByAStaticInitialiserStaysThisThreadsAndIsCalled)
{
    ASSERT_TRUE(g_early.subscribed);
    EXPECT_EQ(g_early.delivered, 1) << "delivered during the static initialiser";
    EXPECT_EQ(events::detail::domain::Current(), g_early.domain) << "the thread kept the domain made before main";
    g_early.source.Ping.Emit(2);
    EXPECT_EQ(g_early.delivered, 3);
    g_early.handler->Unsubscribe();
}
