#pragma once
// The application's container of DICOM signatures as the object model feeds it. The signature
// subsystem registers its container at start-up; until then objects handed to it are refused.
#include "core/events/intrusive_ptr.h"

#include <memory>
#include <string>
#include <vector>

namespace sig {
class DatasetAdapter;

class Container {
public:
    virtual ~Container() = default;
    // Reads the object's data set through the adapter and enters its signatures; false when it
    // did not.
    [[nodiscard]] virtual bool AddObject(utility::intrusive_ptr<DatasetAdapter> adapter) = 0;
    // Reads the signatures of the listed objects again.
    virtual void UpdateObjects(const std::vector<utility::intrusive_ptr<DatasetAdapter>>& adapters,
                               const std::string& reference) = 0;
    // Drops what the container holds for one object of a study (the object left the study).
    // A container that keeps nothing per object does nothing.
    virtual void DropObject(const std::string& /*studyInstanceUid*/, const std::string& /*sopInstanceUid*/) {}

    // Installs the application's container (null unregisters).
    static void Register(std::shared_ptr<Container> container);
    // The installed container, or null.
    static std::shared_ptr<Container> GetApplicationContainer();
};

}
