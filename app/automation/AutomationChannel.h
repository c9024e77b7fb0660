#pragma once
// The program's automation channel: other processes of the same user reach the program's frames
// through it. Only two registered messages cross: the one that opens a command window (which then
// belongs to the asking connection) and the one that asks a window for its control name.
#include "platform/access/AutomationServer.h"

#include <string>

namespace automation {

// The channel's options for this program: its name and the two messages above.
platform::AutomationServerOptions ProgramChannelOptions();

// Starts the process's channel unless it runs; false with the reason in `error`.
bool StartAutomationChannel(std::string& error);
// Stops the channel and removes its socket; nothing when it does not run.
void StopAutomationChannel();
// The running channel's socket, empty when none runs.
std::string AutomationChannelSocket();
}
