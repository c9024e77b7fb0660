#pragma once
// Runs work on a helper thread of its own while the calling thread keeps delivering the messages
// sent to it: work that sends to the calling thread's windows (the import announcing new images)
// would otherwise wait for a thread that waits for it.
#include <functional>

namespace OnDemandLoad::detail {

// Runs `work` on a new thread and returns once it has ended, delivering the messages sent to the
// calling thread meanwhile; posted messages stay queued. False when no thread could be started
// or `work` threw (the exception ends there); true when it ran to its end.
bool RunOnHelperThread(const std::function<void()>& work);

}
