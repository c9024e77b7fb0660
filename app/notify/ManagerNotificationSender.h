#pragma once
// The study model's notification sender, carried by the process's notification manager. The
// study model's text goes as the first argument (a pointer to the std::string, valid while the
// send lasts: the study model sends synchronously) and its value as the second.
#include "studies/GlobalState.h"

#include <memory>
#include <mutex>
#include <vector>

class ManagerNotificationSender final : public NotificationSender {
public:
    ManagerNotificationSender();
    ~ManagerNotificationSender() override;

    void Send(std::int32_t code, const std::string& text, std::int64_t value) override;
    // The receiver runs on the calling thread, under its notification context.
    void RegisterReceiver(std::int32_t code, Receiver receiver) override;

private:
    class FunctionReceiver;

    std::mutex m_lock;
    std::vector<std::unique_ptr<FunctionReceiver>> m_receivers; // guarded by m_lock
};

// Installs the manager as the study model's sender.
void InstallManagerNotificationSender();
