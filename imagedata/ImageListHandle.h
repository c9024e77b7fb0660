#pragma once
// What the section cache needs of a volume's image list, which belongs to the object model
// above this library: a counted reference that keeps the list alive, the list's address as its
// identity, and whether the list belongs to a study.
#include "core/events/counted_base.h"

namespace Section {

// A study as the cache is told about it: an opaque identity (the study object's address),
// only ever compared.
using StudyIdentity = const void*;

class ImageListHandle : public counted_base<ImageListHandle> {
public:
    // The list itself; keys over two handles of one list name the same volume.
    virtual const void* GetList() const noexcept = 0;
    // Whether the list's images belong to `study`. Called without any cache lock held.
    virtual bool BelongsTo(StudyIdentity study) const = 0;

protected:
    ImageListHandle() = default;
    ~ImageListHandle() override = default;
};

}
