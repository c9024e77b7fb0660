#include "studies/WholeObjectRead.h"

#include "core/diagnostics/LogFile.h"

#include <string>

namespace OnDemandLoad::detail {

void ReadWholeObject(LocalStudies::IDicomObject& object)
{
    std::string reason;
    if (object.LoadDatasetFor(reason)) {
        object.SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
        return;
    }
    eventlog::TheLogger().PrintText(eventlog::kLevelWarning, "cannot load the object " + reason);
    object.SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
}

}
