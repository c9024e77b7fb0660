#pragma once
// The detector of the external study-sending application, as the studies sources see it: it
// names that application. The study browser implements and registers it.
#include <memory>
#include <string>

class ExternalSenderDetector {
public:
    virtual ~ExternalSenderDetector() = default;
    // The application's display name (UTF-8).
    virtual std::string GetDisplayName() = 0;

    // Installs the detector (null unregisters).
    static void Register(std::shared_ptr<ExternalSenderDetector> detector);
    // The installed detector, or null.
    static std::shared_ptr<ExternalSenderDetector> Get();
};
