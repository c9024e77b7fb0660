#pragma once
// The program's storage receiver in the application: started once the local study store is
// open, on "StoreSCPPort" and "StoreSCPTLSPort", with services of its own; stopped before the
// store closes. A port it cannot listen on gives a log line, and the program goes on: a move
// then reads why from zodcm::net::StorageReceiver::IsReceiving.
#include <memory>

class CDICOMServices;

namespace LocalStudies {
class Studies;
}

namespace zodcm::net {
class StorageReceiver;
}

class ProgramReceiver {
public:
    ProgramReceiver();
    ~ProgramReceiver();
    ProgramReceiver(const ProgramReceiver&) = delete;
    ProgramReceiver& operator=(const ProgramReceiver&) = delete;

    // Without a configured port nothing happens. Otherwise opens the store (its own check of
    // the user's store stays with the explorer) and starts listening; false, with a log line,
    // when the store cannot be opened or no port listens.
    bool Start(LocalStudies::Studies& store);
    // Cuts the running associations and ends the listeners, then waits for the imports the
    // receiver queued; nothing when not started.
    void Stop();
    bool IsStarted() const { return m_receiver != nullptr; }

private:
    std::unique_ptr<CDICOMServices> m_services;
    std::unique_ptr<zodcm::net::StorageReceiver> m_receiver;
};
