#pragma once
#include <mutex>

namespace frames {

// Held while any frame of the process saves or loads its docking state: the state goes through
// the application's one registry base.
std::mutex& FrameSettingsLock();
}
