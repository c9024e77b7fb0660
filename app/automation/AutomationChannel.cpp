/*
 * Keeps at most one automation server for the process, with its pointer guarded by one lock.
 * Starting again while it runs succeeds without effect, and it can be started anew after a stop.
 */
#include "app/automation/AutomationChannel.h"

#include "app/tables/RegisteredMessageNames.h"

#include <memory>
#include <mutex>

namespace automation {

namespace {

std::mutex g_channelLock;
std::unique_ptr<platform::AutomationServer> g_channel;   // under g_channelLock

}

platform::AutomationServerOptions ProgramChannelOptions()
{
    platform::AutomationServerOptions options;
    options.program = "QuenryVada";
    options.policy = {
        {kAutomationMessageName, platform::AutomationMessageKind::OpensWindow},
        {kControlNameMessageName, platform::AutomationMessageKind::FillsBuffer},
    };
    return options;
}

bool StartAutomationChannel(std::string& error)
{
    std::lock_guard guard(g_channelLock);
    if (g_channel != nullptr)
        return true;
    // The server is published only once it has started; after a failure it is destroyed here and a
    // later call can try again.
    auto channel = std::make_unique<platform::AutomationServer>(ProgramChannelOptions());
    if (!channel->Start(error))
        return false;
    g_channel = std::move(channel);
    return true;
}

void StopAutomationChannel()
{
    // Taken out under the lock but stopped outside it, so other callers do not wait for Stop.
    std::unique_ptr<platform::AutomationServer> channel;
    {
        std::lock_guard guard(g_channelLock);
        channel = std::move(g_channel);
    }
    if (channel != nullptr)
        channel->Stop();
}

std::string AutomationChannelSocket()
{
    std::lock_guard guard(g_channelLock);
    return g_channel != nullptr ? g_channel->SocketPath() : std::string();
}

}
