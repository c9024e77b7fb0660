#pragma once
// The process's notification manager, made by whoever needs it first (sending, registering,
// binding a thread) and kept here until the application object takes it over and deletes it
// when the program shuts down.
#include "app/notify/CNotificationManager.h"

#include <memory>

namespace NotificationManagerHolder {

// The manager, made on first use from any thread.
CNotificationManager& Get();
// The manager when it exists; never makes one.
CNotificationManager* Existing() noexcept;
// Hands the manager over (null when none was made); the next Get makes a new one.
std::unique_ptr<CNotificationManager> Take() noexcept;
}
