#pragma once
// Where a process's automation channel lives in the runtime folder: "automation-<pid>.sock"
// beside "automation-<pid>.lock", which the serving process keeps locked for its life. A pair
// whose lock nobody holds was left by a process that died.
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

std::string AutomationSocketName(pid_t process);
std::string AutomationLockName(pid_t process);

// The processes of the folder (descriptor `folder`) whose lock is held, in ascending order.
std::vector<pid_t> ListLiveAutomationServers(int folder);

// Removes every pair of the folder whose lock nobody holds.
void RemoveDeadAutomationEndpoints(int folder);

// The size a socket address can hold, with its terminator.
std::size_t MaxSocketPathLength();

}
