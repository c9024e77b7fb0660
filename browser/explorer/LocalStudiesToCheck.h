#pragma once
// Whether the local study store opens before the explorer is shown, and the user's warning when
// it does not.
#include <string>

// What the check asks of the store.
class LocalStudiesToCheck {
public:
    virtual ~LocalStudiesToCheck() = default;
    // True when the store is open; otherwise `status` tells why (the store's failure statuses).
    virtual bool Open(int* status) = 0;
    // The text the instance holding the store wrote into its lock file; empty when unreadable.
    virtual std::string GetLockHolderText() = 0;
};

// The application's local study store (none: it never opens).
class ApplicationLocalStudies final : public LocalStudiesToCheck {
public:
    bool Open(int* status) override;
    std::string GetLockHolderText() override;
};

// True when the store opens; otherwise the reason is shown in the application's message box with
// a warning icon.
bool CheckLocalStudies(LocalStudiesToCheck& store);
