#pragma once
// The order of the members of a grouped request: members of one studies source, store, study
// and series end up next to each other.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <string>
#include <tuple>

namespace odm {
class Image;
}

namespace OnDemandLoad::detail {

struct MemberSortKey {
    std::string sourceGuid;         // empty when the object's source is not a "{...}" GUID
    std::string sourcePath;         // the stored path, or the source text itself
    const void* store = nullptr;    // the local store that holds the object
    std::string study;              // Study Instance UID
    std::string series;             // Series Instance UID
    const void* separate = nullptr; // an object whose parts load on their own
    std::string instance;           // SOP Instance UID

    auto Tied() const { return std::tie(sourceGuid, sourcePath, store, study, series, separate, instance); }
    friend bool operator<(const MemberSortKey& left, const MemberSortKey& right) { return left.Tied() < right.Tied(); }
};

// Null objects sort with empty texts and no store.
MemberSortKey MakeMemberSortKey(LocalStudies::IDicomObject* object);
MemberSortKey MakeMemberSortKey(odm::Image* image);
}
