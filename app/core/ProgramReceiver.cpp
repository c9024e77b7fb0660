#include "app/core/ProgramReceiver.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/StorageReceiver.h"
#include "localstudies/Studies.h"
#include "studies/CDICOMServices.h"

#include <string>

ProgramReceiver::ProgramReceiver() = default;

ProgramReceiver::~ProgramReceiver()
{
    Stop();
}

bool ProgramReceiver::Start(LocalStudies::Studies& store)
{
    Stop();
    const zodcm::net::ReceiverConfiguration configuration = zodcm::net::ReceiverConfiguration::FromSettings();
    if (configuration.plainPort == 0 && configuration.tlsPort == 0)
        return false;
    // Received objects are filed at once: without an open store every one would be refused.
    int status = 0;
    if (!store.Open(&status)) {
        eventlog::TheLogger().Print(eventlog::kLevelError,
                                    "DICOM receiver: not started, the local studies cannot be opened (status %d)\n",
                                    status);
        return false;
    }
    m_services = std::make_unique<CDICOMServices>(nullptr, nullptr);
    m_receiver = std::make_unique<zodcm::net::StorageReceiver>(*m_services);
    // A port that cannot listen was logged by the receiver, which keeps the other one.
    const zodcm::net::NetworkResult started = m_receiver->Start(configuration);
    std::string reason;
    if (!zodcm::net::StorageReceiver::IsReceiving(reason)) {
        m_receiver.reset();
        m_services.reset();
        return false;
    }
    return started.Succeeded();
}

void ProgramReceiver::Stop()
{
    if (m_receiver) {
        m_receiver->Stop();
        m_receiver.reset();
    }
    if (m_services) {
        m_services->WaitForLoads();
        m_services.reset();
    }
}
