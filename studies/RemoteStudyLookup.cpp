/*
 * Looks for one study across the queryable remote devices and returns the first matching record,
 * together with a trace of who was asked and who failed. The short overload of Find builds the
 * device list through QueriedDevices and passes it to the long one, which queries one device after
 * another with the same request. No state is kept between calls: what a search learns is in its
 * Result and the log.
 */
#include "studies/RemoteStudyLookup.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/DeviceName.h"
#include "dicom/net/FindRequest.h"
#include "dicom/net/WellFormedUid.h"
#include "studies/CDICOMServices.h"
#include "studies/RemoteFind.h"
#include "studies/StudiesSourceRegistry.h"

#include <algorithm>
#include <utility>

namespace {

// QueriedDevices and Find both apply this check, so a device list built by a caller is held to the
// same rule.
bool MayBeQueried(const zodcm::StudiesSource& device)
{
    return device.key.kind == zodcm::StudiesSourceKey::kRemoteDevice && !device.isGroup && device.queryRetrieveSCU;
}

}

std::vector<zodcm::StudiesSource> RemoteStudyLookup::QueriedDevices()
{
    std::vector<std::string> order;
    zodcm::StudiesSource::ReadDevicesOrder(order);
    std::vector<zodcm::StudiesSource> devices;
    // An identifier without a registry record, or whose device may not be queried, is left out, so
    // the list can be shorter than the order or empty.
    for (const std::string& identifier : order) {
        zodcm::StudiesSource device;
        // The registry's record keeps the key the device's study lists are filed under.
        if (StudiesSourceRegistry::FindSourceById(identifier, device) && MayBeQueried(device))
            devices.push_back(std::move(device));
    }
    return devices;
}

RemoteStudyLookup::Result RemoteStudyLookup::Find(CDICOMServices& services,
                                                  const std::vector<zodcm::StudiesSource>& devices,
                                                  const std::string& studyInstanceUid)
{
    Result result;
    eventlog::logger& log = eventlog::TheLogger();
    if (!zodcm::net::IsWellFormedUid(studyInstanceUid)) {
        // Only its length: the text came from the command line and may be anything.
        log.Print(eventlog::kLevelWarning,
                  "open study: the identifier (%zu characters) is no study instance UID; no device was asked",
                  studyInstanceUid.size());
        return result;
    }
    zodcm::net::FindRequest request;
    request.level = zodcm::net::QueryLevel::Study;
    request.studyInstanceUID = studyInstanceUid;
    for (const zodcm::StudiesSource& device : devices) {
        if (!MayBeQueried(device))
            continue;
        // Checked before each device, not after its answer: a study that came back while a cancel
        // was being raised is still returned as found.
        if (services.IsCancelled())
            break;
        const std::string name = zodcm::net::DescribeDevice(device);
        // Recorded before the query, so a device that fails appears here as well as in the
        // failures.
        result.asked.push_back(name);
        RemoteFind::Result found = RemoteFind::Run(services, device, request);
        const auto answer = std::find_if(found.studies.begin(), found.studies.end(), [&](const STUDY& study) {
            return study.studyInstanceUID == studyInstanceUid;
        });
        if (answer != found.studies.end()) {
            result.found = true;
            result.study = std::move(*answer);
            result.device = name;
            log.Print(eventlog::kLevelNotify, "open study: %s holds study %s", name.c_str(), studyInstanceUid.c_str());
            return result;
        }
        // A device that answered without the study and gave no reason counts as asked only. Three
        // devices asked with one reason among them are logged as 3 asked, 1 could not answer.
        if (!found.outcome.reason.empty())
            result.failures.push_back(found.outcome.reason);
    }
    // A cancelled walk may have left devices unasked, so it must not be logged as if no device
    // held the study.
    if (services.IsCancelled())
        log.Print(eventlog::kLevelWarning, "open study: the search of the devices for study %s was cancelled",
                  studyInstanceUid.c_str());
    else
        log.Print(eventlog::kLevelWarning, "open study: no device holds study %s (%zu asked, %zu could not answer)",
                  studyInstanceUid.c_str(), result.asked.size(), result.failures.size());
    return result;
}

RemoteStudyLookup::Result RemoteStudyLookup::Find(CDICOMServices& services, const std::string& studyInstanceUid)
{
    return Find(services, QueriedDevices(), studyInstanceUid);
}
