#pragma once
// What the DICOM services interface needs of the local study store, which is built on this
// library: its stored objects, their data sets and the store itself. The store implements them.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <string>

namespace LocalStudies {

// The loaded (stripped) data set of a stored object.
class IDataset : public counted_base<IDataset> {
public:
    ~IDataset() override = default;
};

class IDicomObject : public counted_base<IDicomObject> {
public:
    ~IDicomObject() override = default;

    // True for a record of the local store (a stored DICOM object); load jobs are built only
    // for those, and only those answer the record operations below.
    [[nodiscard]] virtual bool IsStoredObject() const = 0;
    // Drops the object's open file handle and its loaded data (data set, thumbnails).
    virtual void Reset() = 0;

    virtual void AdjustDatasetHold(bool add) = 0;
    // The current data set, without reading the store when `load` is false; may be none.
    [[nodiscard]] virtual utility::intrusive_ptr<IDataset> GetDataset(bool load) = 0;
    // Whether the object belongs to a study of the local store (taken under the object's lock).
    [[nodiscard]] virtual bool HasStoredStudy() = 0;
    virtual void SetReplacement(utility::intrusive_ptr<IDicomObject> replacement) = 0;

    // Texts of the record, under the object's lock.
    [[nodiscard]] virtual std::string GetStudySourceGUID() = 0;
    [[nodiscard]] virtual std::string GetAccessUri() = 0;
    [[nodiscard]] virtual std::string GetTunnelTokenPath() = 0;
    virtual void SetStudySourceGUID(const std::string& text) = 0;
    virtual void SetAccessUri(const std::string& text) = 0;
    virtual void SetTunnelTokenPath(const std::string& text) = 0;
};

class IStudies : public counted_base<IStudies> {
public:
    ~IStudies() override = default;
    // Stores the object, creating its study records. `mode` 1 comes from a load job.
    [[nodiscard]] virtual bool AddObject(utility::intrusive_ptr<IDicomObject> object, int mode, int storeFlag) = 0;
};

}
