/*
 * Brings in one object's data set and records the outcome in its load status, first fetching the
 * object when it still awaits its device. Callers learn of a failure from that status, as nothing
 * is returned.
 */
#include "studies/WholeObjectRead.h"

#include "core/diagnostics/LogFile.h"
#include "studies/RemoteObjectFetch.h"

#include <string>

namespace OnDemandLoad::detail {

void ReadWholeObject(LocalStudies::IDicomObject& object, CDICOMServices* services)
{
    if (RemoteObjectFetch::AwaitsFetch(object)) {
        if (services == nullptr) {
            eventlog::TheLogger().PrintText(eventlog::kLevelWarning,
                                            "cannot load the object " + object.GetSOPInstanceUID() +
                                                ": it is on a device and nothing here can fetch it");
            object.SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
            return;
        }
        RemoteObjectFetch::Fetch(services, {utility::intrusive_ptr<LocalStudies::IDicomObject>(&object)});
        // Reading on after a failed or cancelled fetch would overwrite the Failed or waiting
        // status with the result of a read.
        if (object.GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Failed ||
            RemoteObjectFetch::AwaitsFetch(object))
            return;
    }
    std::string reason;
    // The warning below adds only this text to its prefix, so the reason must also identify the
    // object.
    if (object.LoadDatasetFor(reason)) {
        object.SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
        return;
    }
    eventlog::TheLogger().PrintText(eventlog::kLevelWarning, "cannot load the object " + reason);
    object.SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
}

}
